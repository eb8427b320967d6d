#pragma once
// DrawOrder: what the cameras and the screen draw, back to front: the graphics of visible
// canvases and the world renderers. The rule:
//
//   1. Everything a camera shows (renderers, and graphics of ScreenSpaceCamera canvases with a
//      camera and of WorldSpace canvases) draws first, then overlay canvases on top of it
//      (ScreenSpaceOverlay, and ScreenSpaceCamera without a camera).
//   2. Within each of the two, by sorting layer (its value in the SortingLayer table), then by
//      sorting order, lower first. A graphic takes the layer and order of its sorting canvas
//      (Canvas::sortingCanvas: nested canvases without overrideSorting sort with the canvas
//      above them); a renderer its own, even under a canvas.
//   3. Ties keep hierarchy order: scenes in load order, roots in order, depth first.
//
// A graphic draws while enabled on an active object under no disabled canvas; a renderer while
// enabled on an active object.

#include "engine/core/Component.h"

#include <vector>

namespace Engine {

struct DrawEntry {
    Component* component = nullptr;  // a UI::Graphic or a Renderer; valid during the call
    bool overlay = false;
    int layer = 0;     // the sorting layer's value
    int order = 0;     // the sorting order
    int sequence = 0;  // position in the hierarchy walk
};

class DrawOrder {
public:
    // Every visible graphic and renderer, back to front. out is cleared first.
    static void Collect(std::vector<DrawEntry>& out);
};

}  // namespace Engine
