#pragma once
// One hit of a pointer ray: the object hit and what orders it among the others.

#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

namespace Engine {

class GameObject;
class GraphicRaycaster;
namespace UI {
class Graphic;
}

struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<UI::Graphic> graphic;
    Ref<GraphicRaycaster> module;
    bool overlay = false;  // on a screen-space overlay canvas (drawn above the others)
    int sortingLayer = 0;  // the sorting layer's value (its place in the table)
    int sortingOrder = 0;  // the order of the canvas the graphic sorts by
    int depth = 0;         // place in hierarchy order (larger draws later, on top)
    float distance = 0;    // from the event camera, world canvases only
    Vector2 screenPosition;
    Vector3 worldPosition;  // of the object hit (world canvases)

    bool isValid() const { return gameObject.Get() != nullptr; }

    // True when a draws on top of b: overlay first, then layer, order, depth, nearer distance.
    static bool DrawsAbove(const RaycastResult& a, const RaycastResult& b);
};

}  // namespace Engine
