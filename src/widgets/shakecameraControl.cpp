/*
 * Adds up frame time and requests a shake on each update from StartTime until shakeTime is used
 * up.
 */
#include "src/widgets/shakecameraControl.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "src/widgets/SC_shakeCamera.h"

namespace Quarn {

ENGINE_COMPONENT(shakecameraControl, ENGINE_FIELD(time), ENGINE_FIELD(StartTime), ENGINE_FIELD(Time0),
                 ENGINE_FIELD(shakeTime), ENGINE_FIELD(end));

void shakecameraControl::Update() {
    if (end) return;
    const float dt = Engine::Time::deltaTime();
    time += dt;
    if (time < StartTime) return;
    // The frame that reaches StartTime counts in full: at 0.5 s steps and the default values,
    // updates 4 to 7 shake.
    Time0 += dt;
    SC_shakeCamera::shakeCamera();
    if (Time0 >= shakeTime) end = true;
}

}  // namespace Quarn
