/*
 * Keeps one list of the enabled colliders and answers point queries by walking it. OnEnable and
 * OnDisable maintain that list, so its order is the order of enabling, and it holds plain pointers
 * that rely on OnDisable running before a collider goes away. Each shape supplies its own
 * world-point test; a screen query reduces to that same test by meeting the camera's ray with each
 * collider's z plane.
 */
#include "engine/ui/Collider2D.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Camera.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine {

ENGINE_ABSTRACT_COMPONENT(Collider2D, ENGINE_FIELD(offset));
ENGINE_COMPONENT(BoxCollider2D, ENGINE_BASE(Collider2D), ENGINE_FIELD(size));
ENGINE_COMPONENT(CircleCollider2D, ENGINE_BASE(Collider2D), ENGINE_FIELD(radius));

namespace {
// Built at first use, so it does not depend on the order in which static objects of different
// files are set up.
std::vector<Collider2D*>& Live() {
    static std::vector<Collider2D*> list;
    return list;
}

// The range test must come before the shift, since shifting by a negative amount or by 32 and more
// is undefined. Layer 5 passes a mask of 0x20.
bool InMask(const Collider2D& c, uint32_t mask) {
    const int layer = c.gameObject()->layer();
    return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0;
}
}  // namespace

void Collider2D::OnEnable() {
    Live().push_back(this);
}

void Collider2D::OnDisable() {
    auto& l = Live();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

bool BoxCollider2D::OverlapPoint(Vector2 world) const {
    const Transform* t = transform();
    const Vector3 local = t->InverseTransformPoint({world.x, world.y, t->position().z});
    // A negative size counts as its absolute value: size.x of -4 gives a half width of 2.
    const float hw = std::fabs(size.x) * 0.5f;
    const float hh = std::fabs(size.y) * 0.5f;
    return std::fabs(local.x - offset.x) <= hw && std::fabs(local.y - offset.y) <= hh;
}

bool CircleCollider2D::OverlapPoint(Vector2 world) const {
    const Transform* t = transform();
    const Vector3 centre = t->TransformPoint({offset.x, offset.y, 0});
    const Vector3 scale = t->lossyScale();
    // Radius 0.5 under world scales (2, -3) becomes 1.5.
    const float r = radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
    const float dx = world.x - centre.x;
    const float dy = world.y - centre.y;
    return dx * dx + dy * dy <= r * r;
}

Collider2D* Collider2D::OverlapPointAt(Vector2 world, uint32_t layerMask) {
    for (Collider2D* c : Live())
        if (InMask(*c, layerMask) && c->OverlapPoint(world)) return c;
    return nullptr;
}

void Collider2D::OverlapPointAll(Vector2 world, std::vector<Collider2D*>& out, uint32_t layerMask) {
    out.clear();
    for (Collider2D* c : Live())
        if (InMask(*c, layerMask) && c->OverlapPoint(world)) out.push_back(c);
}

void Collider2D::ScreenPointHits(const Camera& cam, Vector2 screen, std::vector<Collider2D*>& out, uint32_t layerMask) {
    out.clear();
    const Transform* ct = cam.transform();
    Vector3 origin, dir;
    if (cam.orthographic) {
        origin = cam.ScreenToWorldPoint({screen.x, screen.y, 0});
        dir = ct->rotation() * Vector3(0, 0, 1);
    } else {
        // Perspective rays all leave the camera's position. The direction is not normalised, which
        // does no harm to the sort: every t is measured along the same dir.
        origin = ct->position();
        dir = cam.ScreenToWorldPoint({screen.x, screen.y, 1}) - origin;
    }
    if (std::fabs(dir.z) < 1e-6f) return;  // the ray runs along the plane of every collider
    std::vector<std::pair<float, Collider2D*>> hits;
    for (Collider2D* c : Live()) {
        if (!InMask(*c, layerMask & cam.cullingMask)) continue;
        // With the origin at z -10 and dir.z 1, a collider at z 5 is met at t = 15.
        const float t = (c->transform()->position().z - origin.z) / dir.z;
        if (t < 0 && !cam.orthographic) continue;  // behind the camera
        const Vector3 p = origin + dir * t;
        if (c->OverlapPoint({p.x, p.y})) hits.emplace_back(t, c);
    }
    // Stable, so colliders met at the same t stay in the order they were enabled.
    std::stable_sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& h : hits) out.push_back(h.second);
}

}  // namespace Engine
