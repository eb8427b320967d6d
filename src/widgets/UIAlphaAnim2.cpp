/*
 * Runs a repeating alpha cycle from the per-frame step: state picks the fade or pause to start,
 * and isOver tells whether it may start now. OnUpdate clears isOver and starts one step; that
 * step's completion stores the next state and sets isOver again, so the frames in between start
 * nothing. The states go 0, 1, 2 and back to 0.
 */
#include "src/widgets/UIAlphaAnim2.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "src/ui/QuarnUIManager.h"
#include "src/ui/UISlots.h"
#include "src/widgets/WidgetTweens.h"

namespace Quarn {

ENGINE_COMPONENT(UIAlphaAnim2, ENGINE_BASE(UIAnimBase), ENGINE_FIELD(startAlpha), ENGINE_FIELD(endAlpha),
                 ENGINE_FIELD(duration), ENGINE_FIELD(stayTime));

namespace W = WidgetTweens;

void UIAlphaAnim2::Restart() {
    group = Engine::Ref<Engine::CanvasGroup>(GetComponent<Engine::CanvasGroup>());
    state = 0;
    isOver = true;
}

void UIAlphaAnim2::OnInit() {
    Restart();
}

void UIAlphaAnim2::OnOpen() {
    if (!group) Restart();
}

void UIAlphaAnim2::OnUpdate() {
    if (UserInterface.UI && UserInterface.UI->LoadingActive) return;
    if (!isOver) return;
    if (!group) group = Engine::Ref<Engine::CanvasGroup>(GetComponent<Engine::CanvasGroup>());
    if (!group) return;
    Engine::Ref<UIAlphaAnim2> self(this);
    auto next = [self](int32_t to) {
        return [self, to] {
            if (UIAlphaAnim2* a = self.Get()) {
                a->state = to;
                a->isOver = true;
            }
        };
    };
    // Cleared before the step is started: if a completion ran at once, clearing it afterwards
    // would overwrite its true and halt the cycle.
    isOver = false;
    if (state == 0) {
        W::Fade(*group.Get(), endAlpha, duration)->OnComplete(next(1));
    } else if (state == 1) {
        Delay(stayTime, Engine::Ref<Engine::Object>(self), next(2));
    } else if (state == 2) {
        W::Fade(*group.Get(), startAlpha, duration)->OnComplete(next(0));
    } else {
        isOver = true;
    }
}

}  // namespace Quarn
