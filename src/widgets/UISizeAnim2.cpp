/*
 * Cycles a scale through grow, stay and shrink as a small state machine polled at each update. An
 * update starts a step and lowers isOver; the step's completion sets the next state and raises it
 * again.
 */
#include "src/widgets/UISizeAnim2.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "src/ui/QuarnUIManager.h"
#include "src/ui/UISlots.h"
#include "src/widgets/WidgetTweens.h"

namespace Quarn {

ENGINE_COMPONENT(UISizeAnim2, ENGINE_BASE(UIAnimBase), ENGINE_FIELD(startSize), ENGINE_FIELD(endSize),
                 ENGINE_FIELD(duration), ENGINE_FIELD(stayTime));

namespace W = WidgetTweens;

void UISizeAnim2::OnInit() {
    state = 0;
    isOver = true;
}

void UISizeAnim2::OnUpdate() {
    // Loading holds back the next step, not one already running.
    if (UserInterface.UI && UserInterface.UI->LoadingActive) return;
    if (!isOver) return;
    Engine::Ref<UISizeAnim2> self(this);
    auto next = [self](int32_t to) {
        return [self, to] {
            // The tween or delay may finish after the component is gone.
            if (UISizeAnim2* a = self.Get()) {
                a->state = to;
                a->isOver = true;
            }
        };
    };
    // Lowered before the step starts, so a completion that came at once would not be overwritten
    // and stall the cycle.
    isOver = false;
    if (state == 0) {
        W::ScaleTo(*transform(), Engine::Vector3::one() * endSize, duration)->OnComplete(next(1));
    } else if (state == 1) {
        Delay(stayTime, Engine::Ref<Engine::Object>(self), next(2));
    } else if (state == 2) {
        W::ScaleTo(*transform(), Engine::Vector3::one() * startSize, duration)->OnComplete(next(0));
    } else {
        isOver = true;
    }
}

}  // namespace Quarn
