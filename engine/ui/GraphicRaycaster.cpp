#include "engine/ui/GraphicRaycaster.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>

namespace Engine {
namespace {
std::vector<GraphicRaycaster*>& Live() {
    static std::vector<GraphicRaycaster*> list;
    return list;
}

struct Walk {
    Vector2 screen;
    std::vector<RaycastResult>& out;
    int depth = 0;

    void Visit(GameObject& go, GraphicRaycaster* raycaster, const Canvas* canvas, const Canvas* sortCanvas) {
        if (!go.activeInHierarchy()) return;
        if (auto* c = go.GetComponent<Canvas>()) {
            if (!c->enabled()) return;  // a disabled canvas hides everything below it
            canvas = c;
            if (!sortCanvas || c->overrideSorting()) sortCanvas = c;
            auto* rc = go.GetComponent<GraphicRaycaster>();
            if (rc && rc->enabled()) raycaster = rc;
        }
        for (auto& comp : go.components()) {
            auto* g = dynamic_cast<UI::Graphic*>(comp.get());
            if (!g) continue;
            int d = depth++;
            if (!raycaster || !canvas || !g->enabled() || !g->raycastTarget()) continue;
            if (!CanvasGroup::AllowsRaycasts(go)) continue;
            const Camera* cam = canvas->eventCamera();
            if (raycaster->ignoreReversedGraphics && canvas->rootCanvas()->renderMode() == RenderMode::WorldSpace &&
                cam) {
                Vector3 fwd = go.transform()->rotation() * Vector3(0, 0, 1);
                Vector3 camFwd = cam->transform()->rotation() * Vector3(0, 0, 1);
                if (Vector3::Dot(fwd, camFwd) <= 0) continue;
            }
            if (!g->Raycast(screen, cam)) continue;
            RaycastResult r;
            r.gameObject = Ref<GameObject>(&go);
            r.graphic = Ref<UI::Graphic>(g);
            r.module = Ref<GraphicRaycaster>(raycaster);
            const Canvas* root = canvas->rootCanvas();
            r.overlay = root->renderMode() == RenderMode::ScreenSpaceOverlay ||
                        (root->renderMode() == RenderMode::ScreenSpaceCamera && !root->worldCamera());
            r.sortingLayer = sortCanvas->renderLayerValue();
            r.sortingOrder = sortCanvas->renderOrder();
            r.depth = d;
            r.screenPosition = screen;
            if (cam) r.distance = (go.transform()->position() - cam->transform()->position()).magnitude();
            r.worldPosition = go.transform()->position();
            out.push_back(std::move(r));
        }
        for (auto& child : go.transform()->children()) Visit(*child, raycaster, canvas, sortCanvas);
    }
};
}  // namespace

bool RaycastResult::DrawsAbove(const RaycastResult& a, const RaycastResult& b) {
    if (a.overlay != b.overlay) return a.overlay;
    if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.distance < b.distance;
}

void GraphicRaycaster::OnEnable() {
    Live().push_back(this);
}

void GraphicRaycaster::OnDisable() {
    auto& l = Live();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

const std::vector<GraphicRaycaster*>& GraphicRaycaster::all() {
    return Live();
}

void GraphicRaycaster::RaycastAll(Vector2 screen, std::vector<RaycastResult>& out) {
    out.clear();
    // Each root canvas once, in a fixed order. The scratch list keeps its storage between calls.
    static std::vector<const Canvas*> roots;
    roots.clear();
    for (GraphicRaycaster* rc : Live()) {
        auto* c = rc->GetComponent<Canvas>();
        if (!c) continue;
        const Canvas* root = c->rootCanvas();
        if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
    }
    std::sort(roots.begin(), roots.end(),
              [](const Canvas* a, const Canvas* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    Walk walk{screen, out};
    for (const Canvas* root : roots) walk.Visit(*root->gameObject(), nullptr, nullptr, nullptr);
    std::stable_sort(out.begin(), out.end(), RaycastResult::DrawsAbove);
}

}  // namespace Engine
