/*
 * Publishes gravity as two plain floats that other components can poll, and passes on/off requests
 * to the engine's gyroscope only when they change the stored state.
 */
#include "src/widgets/GyroManager.h"

#include "engine/content/ComponentRegistry.h"

#include <cmath>

namespace Quarn {

ENGINE_COMPONENT(GyroManager, ENGINE_FIELD(x), ENGINE_FIELD(z));

void GyroManager::Awake() {
    gyroManager = Engine::Ref<GyroManager>(this);
}

void GyroManager::Start() {
    mGyro = &Engine::Input::gyro();
    SetGyroEnable(true);
}

void GyroManager::SetGyroEnable(bool isEnable) {
    if (isEnable == mIsEnable) return;
    mIsEnable = isEnable;
    Engine::Input::gyro().SetEnabled(isEnable);
}

void GyroManager::Update() {
    // SetGyroEnable can be called before Start, so the flag may be true while mGyro is still null.
    if (!mIsEnable || !mGyro) return;
    const Engine::Vector3 g = mGyro->gravity();
    x = std::isfinite(g.x) ? g.x : 0;
    z = std::isfinite(g.z) ? g.z : 0;
}

}  // namespace Quarn
