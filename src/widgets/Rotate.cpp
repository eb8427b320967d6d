/*
 * Start reads the object's rotation once and Spin then adds to that stored angle and writes it
 * back each frame, so any other change to the rotation is overwritten while the routine runs.
 */
#include "src/widgets/Rotate.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Quarn {

ENGINE_COMPONENT(Rotate);

void Rotate::Start() {
    angle = transform()->eulerAngles();
    RotateSelf();
}

void Rotate::OnDisable() {
    StopAllRoutines();
}

void Rotate::RotateSelf() {
    StartRoutine(Spin());
}

Engine::Routine Rotate::Spin() {
    for (;;) {
        angle.y += Engine::Time::deltaTime() * 100;
        transform()->SetRotation(Engine::Quaternion::Euler(angle));
        co_await Engine::NextFrame{};
    }
}

}  // namespace Quarn
