/*
 * Finds the graphics under a screen point and lists them topmost first. RaycastAll gathers the
 * root canvases of the enabled raycasters, and one Walk goes down each tree, parents before
 * children. On the way down it carries the local point, rectangle, group and filter state, current
 * canvas, raycaster and sort key, so nothing has to be looked up the tree again for each graphic.
 * Hits are sorted at the end by DrawsAbove.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RaycastFilter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/SortingLayer.h"

#include <algorithm>
#include <cstdint>
#include <typeinfo>
#include <utility>

namespace Engine {

ENGINE_COMPONENT(GraphicRaycaster, ENGINE_FIELD(ignoreReversedGraphics));
namespace {
std::vector<GraphicRaycaster*>& Live() {
    static std::vector<GraphicRaycaster*> list;
    return list;
}

// Separate bits, because one component can be several of these, such as a graphic that is also a
// raycast filter.
enum : uint8_t { kGraphic = 1, kCanvas = 2, kRaycaster = 4, kGroup = 8, kRect = 16, kFilter = 32 };

// What a component is to the raycaster, cached by its dynamic type: the walk meets thousands
// of components a frame, and casting each of them is most of its cost.
uint8_t KindOf(const Component& c) {
    // Compares type_info addresses, which is cheaper than casting. Should a type have two
    // type_info objects, it would merely get two entries with the same bits.
    static std::vector<std::pair<const std::type_info*, uint8_t>> cache;
    const std::type_info* type = &typeid(c);
    for (const auto& [t, kind] : cache)
        if (t == type) return kind;
    uint8_t kind =
        (dynamic_cast<const UI::Graphic*>(&c) ? kGraphic : 0) | (dynamic_cast<const Canvas*>(&c) ? kCanvas : 0) |
        (dynamic_cast<const GraphicRaycaster*>(&c) ? kRaycaster : 0) |
        (dynamic_cast<const CanvasGroup*>(&c) ? kGroup : 0) | (dynamic_cast<const RectTransform*>(&c) ? kRect : 0) |
        (dynamic_cast<const ICanvasRaycastFilter*>(&c) ? kFilter : 0);
    cache.emplace_back(type, kind);
    return kind;
}

float Div(float a, float b) {
    // A scale of 0 on an axis puts the point at 0 there instead of at infinity or NaN.
    return b != 0 ? a / b : 0;
}

// The state handed down the tree: the screen point in the object's local space (screen-space
// roots; world-space ones ask each graphic), the object's rectangle, and whether the canvas
// groups so far let rays through.
struct NodeState {
    Vector3 point;
    Rect rect;
    bool raysAllowed = true;
    bool filtered = false;  // a raycast filter on the object or above it refused the point
};

// The sort of the canvas the graphics below sort by, worked out once per canvas.
struct SortKey {
    bool overlay = false;
    int layer = 0;
    int order = 0;
};

struct Walk {
    Vector2 screen;
    std::vector<RaycastResult>& out;
    // Runs on across all the roots of one RaycastAll, so each graphic met in a call has its own
    // number.
    int depth = 0;
    bool screenSpace = true;
    bool overlay = false;

    void VisitRoot(const Canvas& root) {
        GameObject& go = *root.gameObject();
        NodeState s;
        auto* rt = dynamic_cast<const RectTransform*>(root.transform());
        screenSpace = root.renderMode() != RenderMode::WorldSpace && rt;
        if (rt) {
            s.rect = rt->rect();
            float f = root.scaleFactor();
            // Written as a negation so that NaN also falls back to 1.
            if (!(f > 0)) f = 1;
            // Screen pixels become canvas units counted from the rectangle's lower corner. With
            // screen.x 960, factor 2 and rect.x -400, the local x is 480 - 400 = 80.
            s.point = Vector3(screen.x / f + s.rect.x, screen.y / f + s.rect.y, 0);
        }
        // Visit reads canvas groups only when it steps to a child, so the root's own state has to
        // be set here.
        s.raysAllowed = CanvasGroup::AllowsRaycasts(go);
        // A camera canvas with no camera set sorts as an overlay.
        overlay = root.renderMode() == RenderMode::ScreenSpaceOverlay ||
                  (root.renderMode() == RenderMode::ScreenSpaceCamera && !root.worldCamera());
        Visit(go, s, nullptr, nullptr, SortKey{});
    }

    // Raycaster, canvas and sort are passed by value: what a nested canvas changes holds for its
    // subtree and leaves its siblings alone.
    void Visit(GameObject& go, const NodeState& parentState, GraphicRaycaster* raycaster, const Canvas* canvas,
               SortKey sort) {
        if (!go.activeInHierarchy()) return;
        NodeState s = parentState;
        const Canvas* ownCanvas = nullptr;
        GraphicRaycaster* ownRaycaster = nullptr;
        bool hasFilter = false;
        for (auto& comp : go.components()) {
            uint8_t kind = KindOf(*comp);
            if ((kind & kCanvas) && !ownCanvas) ownCanvas = static_cast<const Canvas*>(comp.get());
            if ((kind & kRaycaster) && !ownRaycaster) ownRaycaster = static_cast<GraphicRaycaster*>(comp.get());
            hasFilter = hasFilter || (kind & kFilter);
        }
        if (ownCanvas) {
            if (!ownCanvas->enabled()) return;  // a disabled canvas hides everything below it
            // A nested canvas without overrideSorting keeps the sort of the canvas above it, so
            // its graphics are ordered among that canvas's by depth.
            if (!canvas || ownCanvas->overrideSorting())
                sort = {overlay, SortingLayer::GetLayerValueFromID(ownCanvas->sortingLayerID()),
                        ownCanvas->sortingOrder()};
            canvas = ownCanvas;
            // A raycaster takes effect only beside a canvas. A nested canvas without an enabled
            // one stays with the raycaster inherited from above.
            if (ownRaycaster && ownRaycaster->enabled()) raycaster = ownRaycaster;
        }
        if (hasFilter && !s.filtered) {
            const Camera* filterCam = screenSpace || !canvas ? nullptr : canvas->eventCamera();
            for (auto& comp : go.components()) {
                if (!(KindOf(*comp) & kFilter) || !comp->isActiveAndEnabled()) continue;
                if (!dynamic_cast<ICanvasRaycastFilter*>(comp.get())->IsRaycastLocationValid(screen, filterCam)) {
                    // The refusal is handed on to the children as well. The walk still goes on
                    // below, so depth keeps counting.
                    s.filtered = true;
                    break;
                }
            }
        }
        const bool isRect = KindOf(*go.transform()) & kRect;
        for (auto& comp : go.components()) {
            if (!(KindOf(*comp) & kGraphic)) continue;
            auto* g = static_cast<UI::Graphic*>(comp.get());
            // Counted before the checks, so a graphic that cannot be hit still takes a number and
            // the others' depths do not depend on who is a raycast target.
            int d = depth++;
            if (!raycaster || !canvas || !s.raysAllowed || s.filtered || !g->enabled() || !g->raycastTarget()) continue;
            const Camera* cam = screenSpace ? nullptr : canvas->eventCamera();
            bool hit = false;
            if (screenSpace) {
                // In screen space the point and rectangle are already local to this object, which
                // spares each graphic a conversion of its own.
                hit = isRect && g->ContainsLocalPoint({s.point.x, s.point.y}, s.rect);
            } else {
                if (raycaster->ignoreReversedGraphics && cam) {
                    Vector3 fwd = go.transform()->rotation() * Vector3(0, 0, 1);
                    Vector3 camFwd = cam->transform()->rotation() * Vector3(0, 0, 1);
                    // Skips graphics turned away from the camera's direction: forward (0, 0, 1)
                    // against a camera looking along (0, 0, -1) gives -1. An edge-on graphic gives
                    // 0 and is skipped too.
                    if (Vector3::Dot(fwd, camFwd) <= 0) continue;
                }
                hit = g->Raycast(screen, cam);
            }
            if (!hit) continue;
            RaycastResult r;
            r.gameObject = Ref<GameObject>(&go);
            r.graphic = Ref<UI::Graphic>(g);
            r.module = Ref<GraphicRaycaster>(raycaster);
            r.overlay = sort.overlay;
            r.sortingLayer = sort.layer;
            r.sortingOrder = sort.order;
            r.depth = d;
            r.screenPosition = screen;
            // cam is null for screen-space canvases, whose results keep the default worldPosition
            // and distance.
            if (cam) {
                r.worldPosition = go.transform()->position();
                r.distance = (r.worldPosition - cam->transform()->position()).magnitude();
            }
            out.push_back(std::move(r));
        }
        for (auto& child : go.transform()->children()) {
            if (!child->activeInHierarchy()) continue;
            NodeState cs;
            cs.raysAllowed = s.raysAllowed;
            cs.filtered = s.filtered;
            for (auto& comp : child->components()) {
                if (!(KindOf(*comp) & kGroup)) continue;
                auto* group = static_cast<const CanvasGroup*>(comp.get());
                if (group->isActiveAndEnabled())
                    cs.raysAllowed = (group->ignoreParentGroups || cs.raysAllowed) && group->blocksRaycasts;
            }
            if (screenSpace) {
                const Transform* t = child->transform();
                auto* rt = (KindOf(*t) & kRect) ? static_cast<const RectTransform*>(t) : nullptr;
                Vector3 lp = rt ? rt->LocalPositionInParent(s.rect) : t->localPosition();
                // Undoes the child's transform in reverse order: position, then rotation, then
                // scale. Without rotation, a parent x of 100 with the child at 40 and scale 2
                // gives (100 - 40) / 2 = 30.
                Vector3 r = Quaternion::Inverse(t->localRotation()) * (s.point - lp);
                Vector3 scale = t->localScale();
                cs.point = {Div(r.x, scale.x), Div(r.y, scale.y), Div(r.z, scale.z)};
                // Worked out from the parent's rectangle already at hand. A plain Transform passes
                // an empty one on to its children.
                cs.rect = rt ? rt->RectInParent(s.rect) : Rect();
            }
            Visit(*child, cs, raycaster, canvas, sort);
        }
    }
};
}  // namespace

// The first key that differs decides: overlay, layer, order, then the later graphic in the walk.
// Depths are unique within one RaycastAll, so distance can matter only between results of
// different calls.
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
        // Several raycasters can share a root; walking it once keeps a graphic from being reported
        // twice.
        if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
    }
    // Depth runs on from root to root, so sorting by instance ID keeps it independent of the order
    // in which raycasters were enabled.
    std::sort(roots.begin(), roots.end(),
              [](const Canvas* a, const Canvas* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    Walk walk{screen, out};
    for (const Canvas* root : roots) walk.VisitRoot(*root);
    std::stable_sort(out.begin(), out.end(), RaycastResult::DrawsAbove);
}

}  // namespace Engine
