#pragma once
// CameraSize: every frame, currentCamera's orthographic size becomes parentCamera's.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"
#include "engine/ui/Camera.h"

namespace Quarn {

class CameraSize : public Engine::Component {
public:
    Engine::Ref<Engine::Camera> currentCamera;
    Engine::Ref<Engine::Camera> parentCamera;

protected:
    void Update() override;
};
ENGINE_DECLARE_COMPONENT(CameraSize);

}  // namespace Quarn
