/*
 * Runs a two-step move on each enable, where the completion of the delay tween t starts the eased
 * tween t2.
 */
#include "src/widgets/LineMove.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/tween/Shortcuts.h"
#include "src/widgets/WidgetTweens.h"

namespace Quarn {

ENGINE_COMPONENT(LineMove, ENGINE_FIELD(startPos), ENGINE_FIELD(endPos), ENGINE_FIELD(delayTime),
                 ENGINE_FIELD(duration), ENGINE_FIELD(curve));

void LineMove::OnEnable() {
    transform()->SetLocalPosition(startPos);
    WidgetTweens::Stop(t);
    WidgetTweens::Stop(t2);
    Engine::Ref<LineMove> self(this);
    // The callback runs later, so it goes through a Ref and does nothing if the component is gone.
    t = WidgetTweens::Delay(delayTime, self, [self] {
        if (LineMove* m = self.Get()) m->Play();
    });
}

void LineMove::Play() {
    t2 = Engine::Tweening::Shortcuts::LocalMoveTo(transform(), endPos, duration, false);
    if (t2) t2->SetEase(curve);
}

}  // namespace Quarn
