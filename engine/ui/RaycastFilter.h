#pragma once
// A component that decides whether UI rays may hit its object's graphics and those of every
// object below it: while IsRaycastLocationValid answers false for a screen point, none of them
// is hit there (a dragged item lets the drop find what lies under it). cam is the canvas's event
// camera (null for overlay canvases). Honoured while the component is enabled on an active object.

#include "engine/core/MathTypes.h"

namespace Engine {

class Camera;

class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vector2 screen, const Camera* cam) = 0;
};

}  // namespace Engine
