/*
 * Copies one camera's orthographic size onto the other in Update, skipping frames where either
 * reference is empty.
 */
#include "src/ui/CameraSize.h"

#include "engine/content/ComponentRegistry.h"

namespace Quarn {

ENGINE_COMPONENT(CameraSize, ENGINE_FIELD(currentCamera), ENGINE_FIELD(parentCamera));

void CameraSize::Update() {
    if (currentCamera.Get() && parentCamera.Get()) currentCamera->orthographicSize = parentCamera->orthographicSize;
}

}  // namespace Quarn
