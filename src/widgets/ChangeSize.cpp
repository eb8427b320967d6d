/*
 * Replays a delayed scale animation on every enable. OnEnable resets the scale and schedules Play,
 * which starts the actual tween.
 */
#include "src/widgets/ChangeSize.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/tween/Shortcuts.h"
#include "src/widgets/WidgetTweens.h"

namespace Quarn {

ENGINE_COMPONENT(ChangeSize, ENGINE_FIELD(startSize), ENGINE_FIELD(endSize), ENGINE_FIELD(delayTime),
                 ENGINE_FIELD(duration), ENGINE_FIELD(curve));

void ChangeSize::OnEnable() {
    transform()->SetLocalScale(startSize);
    // Both are stopped because either the wait or the scaling may still be running from the
    // previous enable, and would disturb the new run.
    WidgetTweens::Stop(t);
    WidgetTweens::Stop(t2);
    Engine::Ref<ChangeSize> self(this);
    t = WidgetTweens::Delay(delayTime, self, [self] {
        if (ChangeSize* c = self.Get()) c->Play();
    });
}

void ChangeSize::Play() {
    t2 = Engine::Tweening::Shortcuts::ScaleTo(transform(), endSize, duration);
    if (t2) t2->SetEase(curve);
}

}  // namespace Quarn
