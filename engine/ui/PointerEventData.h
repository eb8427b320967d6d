#pragma once
// What an event handler learns about the pointer. Positions are screen pixels from the lower-
// left corner. Pointer ids: -1 is the mouse (it hovers without a press), 0 and up are touches
// (they enter at the press and exit at the release).

#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/ui/RaycastResult.h"

#include <vector>

namespace Engine {

class GameObject;
class EventSystem;
class Camera;

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

class PointerEventData {
public:
    int pointerId = 0;
    PointerButton button = PointerButton::Left;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    Vector2 scrollDelta;
    int clickCount = 0;
    float clickTime = 0;  // unscaled time of the last press
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    bool used = false;  // a handler may mark the event as taken

    Ref<GameObject> pointerEnter;     // the object under the pointer that got the enter
    Ref<GameObject> pointerPress;     // the handler that got the down (or the click handler)
    Ref<GameObject> rawPointerPress;  // the object hit at the press
    Ref<GameObject> lastPress;
    Ref<GameObject> pointerDrag;  // the drag handler of the press
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<Ref<GameObject>> hovered;  // every object that got an enter and no exit yet

    // The event camera of the canvas hit at the press / under the pointer (null for overlay
    // canvases and for no hit).
    Camera* pressEventCamera() const;
    Camera* enterEventCamera() const;

    bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
    bool IsScrolling() const { return scrollDelta.x != 0 || scrollDelta.y != 0; }
    void Use() { used = true; }
};

}  // namespace Engine
