/*
 * Finds the event camera for the press hit and the current hit through one shared helper.
 */
#include "engine/ui/PointerEventData.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"

namespace Engine {

namespace {
// Goes from the hit's raycaster to the Canvas on the same object; a missing raycaster or canvas
// gives null.
Camera* EventCameraOf(const RaycastResult& hit) {
    GraphicRaycaster* module = hit.module.Get();
    if (!module) return nullptr;
    Canvas* canvas = module->gameObject()->GetComponent<Canvas>();
    return canvas ? canvas->eventCamera() : nullptr;
}
}  // namespace

Camera* PointerEventData::pressEventCamera() const {
    return EventCameraOf(pointerPressRaycast);
}
Camera* PointerEventData::enterEventCamera() const {
    return EventCameraOf(pointerCurrentRaycast);
}

}  // namespace Engine
