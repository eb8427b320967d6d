#pragma once
// Screen points and UI rectangles. Screen points are pixels from the screen's lower-left corner.
// cam is the canvas's event camera (Canvas::eventCamera): null for overlay canvases, whose
// screen points map into the root canvas's rect (see Canvas.h); with a camera the point becomes
// a ray through the camera, met with the rectangle's plane.

#include "engine/core/MathTypes.h"

namespace Engine {

class Camera;
class RectTransform;

class RectTransformUtility {
public:
    // The point in rect's local space (the space of rect->rect()). False when the ray misses
    // the plane or rect is not under a canvas.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screen, const Camera* cam,
                                                   Vector2& local);
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screen, const Camera* cam,
                                                   Vector3& world);
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screen, const Camera* cam);
    // Where a world point of a UI tree shows on the screen; the inverse of the above.
    static Vector2 WorldToScreenPoint(const Camera* cam, Vector3 world, const RectTransform* under = nullptr);
};

}  // namespace Engine
