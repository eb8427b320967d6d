#pragma once
// GraphicRaycaster: makes the graphics of its canvas hit by pointer rays. It covers the graphics
// below its canvas down to nested canvases that have a raycaster of their own. A graphic is hit
// when it is a raycast target, enabled on an active object, under no disabled canvas, under no
// canvas group that stops rays, not refused by a raycast filter on it or above it
// (RaycastFilter.h), and the screen point falls in its rectangle as seen by the
// canvas's event camera. The EventSystem gathers the hits of every raycaster and orders them
// (RaycastResult::DrawsAbove).

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"
#include "engine/ui/RaycastResult.h"

#include <vector>

namespace Engine {

class PointerEventData;

class GraphicRaycaster : public Component {
public:
    bool ignoreReversedGraphics = true;

    // Every enabled raycaster, in order of enabling.
    static const std::vector<GraphicRaycaster*>& all();

    // The hits at the screen point over every root canvas that has a raycaster, topmost first.
    // out is cleared first; its storage is reused.
    static void RaycastAll(Vector2 screen, std::vector<RaycastResult>& out);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

ENGINE_DECLARE_COMPONENT(GraphicRaycaster);

}  // namespace Engine
