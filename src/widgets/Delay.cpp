/*
 * Hides an object at Start and shows it again from a tween callback, which the object's own
 * inactivity does not hold up.
 */
#include "src/widgets/Delay.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "src/widgets/WidgetTweens.h"

namespace Quarn {

ENGINE_COMPONENT(Delay, ENGINE_FIELD(delayTime));

namespace {
// Reaches direct children only; deeper descendants keep their own active flags.
void SetChildrenActive(Engine::Transform* t, bool active) {
    for (int i = 0; i < t->childCount(); ++i) t->GetChild(i)->gameObject()->SetActive(active);
}
}  // namespace

void Delay::Start() {
    SetChildrenActive(transform(), false);
    gameObject()->SetActive(false);
    Engine::Ref<Delay> self(this);
    m_Wait = WidgetTweens::Delay(delayTime, self, [self] {
        if (Delay* d = self.Get()) d->ShowAll();
    });
}

void Delay::ShowAll() {
    // The children are switched on before the object itself.
    SetChildrenActive(transform(), true);
    gameObject()->SetActive(true);
}

}  // namespace Quarn
