#pragma once
// Screen points and UI rectangles. Screen points are pixels from the screen's lower-left corner.
// cam is the canvas's event camera (Canvas::eventCamera): null for overlay canvases, whose
// screen points map into the root canvas's rect (see Canvas.h); with a camera the point becomes
// a ray through the camera, met with the rectangle's plane.
//
// Edges: a point on a rectangle's edge is inside it (RectContainsPoint). In the rectangle's local
// space the point hits when xMin - e <= x <= xMax + e and likewise for y, where e, 1e-5 of the
// rectangle's larger side (at least 1e-5 of a unit), absorbs the rounding of a point carried
// through a camera and the transforms; Graphic::ContainsLocalPoint, and so the raycaster, keep
// the same rule, so two rectangles that share an edge are both hit on it.

#include "engine/core/MathTypes.h"

#include <algorithm>
#include <cmath>

namespace Engine {

class Camera;
class RectTransform;

class RectTransformUtility {
public:
    static bool RectContainsPoint(const Rect& r, Vector2 p) {
        const float e = 1e-5f * std::max({std::fabs(r.width), std::fabs(r.height), 1.0f});
        return p.x >= r.xMin() - e && p.x <= r.xMax() + e && p.y >= r.yMin() - e && p.y <= r.yMax() + e;
    }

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
