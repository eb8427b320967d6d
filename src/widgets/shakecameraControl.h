#pragma once
// shakecameraControl: asks for camera shaking (SC_shakeCamera) every frame from StartTime
// seconds after its start for shakeTime seconds, then never again.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"

namespace Quarn {

class shakecameraControl : public Engine::Component {
public:
    float time = 0;
    float StartTime = 2;
    float Time0 = 0;
    float shakeTime = 2;
    bool end = false;

protected:
    void Update() override;
};
ENGINE_DECLARE_COMPONENT(shakecameraControl);

}  // namespace Quarn
