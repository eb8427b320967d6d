/*
 * Converts between screen pixels and points on a UI rectangle, in both directions. Under a
 * screen-space root canvas this is plain arithmetic with the canvas's rect and scale factor, and
 * the camera is left out of it. Otherwise a camera ray is intersected with the rectangle's plane.
 * The local-point and containment queries build on the world-point query, so a failure there
 * reaches the caller as false.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace Engine {
namespace {
// The root screen-space canvas above rect, or null.
const Canvas* ScreenCanvas(const RectTransform* rect) {
    const Canvas* c = rect ? rect->GetComponentInParent<Canvas>() : nullptr;
    if (!c) return nullptr;
    c = c->rootCanvas();
    return c->renderMode() == RenderMode::WorldSpace ? nullptr : c;
}

// Dividing by the scale factor turns pixels into canvas units, and adding the rect's lower-left
// corner moves the origin to the pivot. With scale 2 and a 540x960 canvas pivoted at its centre,
// pixel (540, 960) gives (270 - 270, 480 - 480), the pivot itself.
Vector3 ScreenToCanvasWorld(const Canvas& root, Vector2 screen) {
    float f = root.scaleFactor();
    // Written as a negation so that NaN falls back to 1 along with zero and negative factors.
    if (!(f > 0)) f = 1;
    auto* rt = static_cast<const RectTransform*>(root.transform());
    Rect r = rt->rect();
    return rt->TransformPoint({screen.x / f + r.x, screen.y / f + r.y, 0});
}
}  // namespace

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screen,
                                                              const Camera* cam, Vector3& world) {
    if (!rect) return false;
    const Canvas* screenCanvas = ScreenCanvas(rect);
    if (screenCanvas && (!cam || screenCanvas->renderMode() == RenderMode::ScreenSpaceOverlay ||
                         screenCanvas->renderMode() == RenderMode::ScreenSpaceCamera)) {
        // A screen-space canvas fills the screen whatever camera shows it.
        Vector3 onCanvas = ScreenToCanvasWorld(*screenCanvas, screen);
        Vector3 local = rect->InverseTransformPoint(onCanvas);
        // Dropping the local z puts the point on the rectangle's own plane, which matters when the
        // rectangle is tilted or offset from the canvas.
        world = rect->TransformPoint({local.x, local.y, 0});
        return true;
    }
    if (!cam) return false;
    Vector3 origin, dir;
    const Transform* ct = cam->transform();
    if (cam->orthographic) {
        origin = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
        dir = ct->rotation() * Vector3(0, 0, 1);
    } else {
        origin = ct->position();
        // Not normalised: t below is measured in lengths of this vector, so origin + dir * t still
        // lands on the plane.
        dir = cam->ScreenToWorldPoint({screen.x, screen.y, 1}) - origin;
    }
    Vector3 normal = rect->rotation() * Vector3(0, 0, 1);
    float denom = Vector3::Dot(dir, normal);
    // The ray runs almost parallel to the plane, and the division below would blow up.
    if (std::fabs(denom) < 1e-6f) return false;
    float t = Vector3::Dot(rect->position() - origin, normal) / denom;
    // A negative t puts the plane behind a perspective camera. An orthographic camera accepts it.
    if (t < 0 && !cam->orthographic) return false;
    world = origin + dir * t;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screen,
                                                              const Camera* cam, Vector2& local) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screen, cam, world)) return false;
    // On failure local keeps the caller's value, since it is written only from here on.
    Vector3 l = rect->InverseTransformPoint(world);
    local = Vector2(l.x, l.y);
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screen, const Camera* cam) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screen, cam, local)) return false;
    return RectContainsPoint(rect->rect(), local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* cam, Vector3 world, const RectTransform* under) {
    const Canvas* screenCanvas = ScreenCanvas(under);
    if (screenCanvas && (!cam || screenCanvas->renderMode() != RenderMode::WorldSpace)) {
        auto* rt = static_cast<const RectTransform*>(screenCanvas->transform());
        Vector3 l = rt->InverseTransformPoint(world);
        Rect r = rt->rect();
        float f = screenCanvas->scaleFactor();
        if (!(f > 0)) f = 1;
        // Reverses ScreenToCanvasWorld: subtract the lower-left corner first, then scale up to
        // pixels.
        return {(l.x - r.x) * f, (l.y - r.y) * f};
    }
    if (cam) {
        Vector3 s = cam->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // With neither a screen canvas nor a camera, world x and y are taken as pixels unchanged.
    return {world.x, world.y};
}

}  // namespace Engine
