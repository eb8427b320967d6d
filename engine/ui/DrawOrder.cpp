/*
 * Walks every scene depth first, carrying the canvas state down the tree, and appends an entry for
 * each visible renderer and graphic. The finished list is then sorted by overlay, layer, order and
 * place in the walk.
 */
#include "engine/ui/DrawOrder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Renderer.h"
#include "engine/ui/SortingLayer.h"

#include <algorithm>

namespace Engine {
namespace {

// Passed by value through Visit, so what a canvas changes reaches its descendants but not its
// siblings.
struct CanvasSort {
    bool hidden = false;  // under a disabled canvas: its graphics do not draw, renderers still do
    bool inCanvas = false;
    bool overlay = false;
    int layer = 0;
    int order = 0;
};

bool IsOverlay(const Canvas& root) {
    return root.renderMode() == RenderMode::ScreenSpaceOverlay ||
           (root.renderMode() == RenderMode::ScreenSpaceCamera && !root.worldCamera());
}

void Visit(const GameObject& go, CanvasSort sort, std::vector<DrawEntry>& out) {
    if (!go.activeInHierarchy()) return;
    if (auto* canvas = go.GetComponent<Canvas>()) {
        // Set here and never cleared: an enabled canvas nested under a disabled one stays hidden.
        if (!canvas->enabled()) sort.hidden = true;
        // The outermost canvas alone decides overlay; a nested one can change only layer and
        // order.
        if (!sort.inCanvas) {
            sort = {sort.hidden, true, IsOverlay(*canvas), SortingLayer::GetLayerValueFromID(canvas->sortingLayerID()),
                    canvas->sortingOrder()};
        } else if (canvas->overrideSorting()) {
            sort.layer = SortingLayer::GetLayerValueFromID(canvas->sortingLayerID());
            sort.order = canvas->sortingOrder();
        }
    }
    for (auto& comp : go.components()) {
        Component* c = comp.get();
        if (auto* r = dynamic_cast<Renderer*>(c)) {
            // Renderers ignore the hidden flag and are never overlay entries, even under an
            // overlay canvas.
            if (r->enabled())
                out.push_back({c, false, SortingLayer::GetLayerValueFromID(r->sortingLayerID()), r->sortingOrder(),
                               static_cast<int>(out.size())});
        } else if (auto* g = dynamic_cast<UI::Graphic*>(c)) {
            if (g->enabled() && sort.inCanvas && !sort.hidden)
                out.push_back({c, sort.overlay, sort.layer, sort.order, static_cast<int>(out.size())});
        }
    }
    for (auto& child : go.transform()->children()) Visit(*child, sort, out);
}

}  // namespace

void DrawOrder::Collect(std::vector<DrawEntry>& out) {
    out.clear();
    for (Scene* scene : SceneManager::AllScenes())
        for (auto& root : scene->roots()) Visit(*root, CanvasSort{}, out);
    std::stable_sort(out.begin(), out.end(), [](const DrawEntry& a, const DrawEntry& b) {
        // False sorts before true, so camera content comes ahead of overlay content whatever the
        // layers say.
        if (a.overlay != b.overlay) return b.overlay;
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        // Each entry has its own sequence, the list's size before it was added, so no two entries
        // compare equal.
        return a.sequence < b.sequence;
    });
}

}  // namespace Engine
