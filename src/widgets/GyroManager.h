#pragma once
// GyroManager: publishes the device's gravity for tilting UI. At creation it becomes
// GyroManager::gyroManager (the last one created); at start it switches the gyroscope on. Every
// frame while enabled, x and z are the gravity's x and z; while disabled they keep their last
// values. A reading that is not a finite number reads 0, so a device without a gyroscope never
// feeds NaN into layout.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"
#include "engine/core/Input.h"
#include "engine/core/Ref.h"

namespace Quarn {

class GyroManager : public Engine::Component {
public:
    static inline Engine::Ref<GyroManager> gyroManager;

    float x = 0;
    float z = 0;

    // Acts only when the value differs from the current one.
    void SetGyroEnable(bool isEnable);
    bool isEnabled() const { return mIsEnable; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    Engine::Gyroscope* mGyro = nullptr;
    bool mIsEnable = false;
};

ENGINE_DECLARE_COMPONENT(GyroManager);

}  // namespace Quarn
