/*
 * Adds a fixed z turn to the local rotation per update: speed 6 completes a circle in 60 updates.
 */
#include "src/widgets/UIRotate.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace Quarn {

ENGINE_COMPONENT(UIRotate, ENGINE_FIELD(speed));

void UIRotate::Update() {
    Engine::Transform* t = transform();
    t->SetLocalRotation(t->localRotation() * Engine::Quaternion::Euler(0, 0, speed));
}

}  // namespace Quarn
