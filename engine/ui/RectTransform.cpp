/*
 * Computes a rectangle and its local position from anchors, pivot, anchored position and size
 * delta, relative to the parent's rectangle. Nothing derived is cached: rect() asks the parent for
 * its own, up to a root canvas sized by the screen or a parent that is no RectTransform. The
 * setters change the stored values and then call OnTransformChanged.
 */
#include "engine/ui/RectTransform.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"

namespace Engine {

// localPosition is left out of the inherited fields because its x and y are derived here from the
// anchors and the anchored position.
ENGINE_COMPONENT(RectTransform, ::Engine::BaseFieldsExcept<ThisType, Transform>({"localPosition"}),
                 ENGINE_PROPERTY("anchorMin", anchorMin, SetAnchorMin),
                 ENGINE_PROPERTY("anchorMax", anchorMax, SetAnchorMax), ENGINE_PROPERTY("pivot", pivot, SetPivot),
                 ENGINE_PROPERTY("anchoredPosition", anchoredPosition, SetAnchoredPosition),
                 ENGINE_PROPERTY("sizeDelta", sizeDelta, SetSizeDelta));
namespace {
// Not clamped, so a pivot outside 0..1 gives a point beyond the anchors.
float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
}  // namespace

void RectTransform::SetAnchorMin(Vector2 v) {
    m_AnchorMin = v;
    OnTransformChanged();
}
void RectTransform::SetAnchorMax(Vector2 v) {
    m_AnchorMax = v;
    OnTransformChanged();
}
void RectTransform::SetPivot(Vector2 v) {
    m_Pivot = v;
    OnTransformChanged();
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
    m_AnchoredPosition = v;
    OnTransformChanged();
}
void RectTransform::SetAnchoredPosition3D(Vector3 v) {
    m_AnchoredPosition = Vector2(v.x, v.y);
    m_LocalPosition.z = v.z;
    OnTransformChanged();
}
void RectTransform::SetSizeDelta(Vector2 v) {
    m_SizeDelta = v;
    OnTransformChanged();
}

// Lower-left corner measured from the lower-left anchor; the parent's size cancels out.
Vector2 RectTransform::offsetMin() const {
    return m_AnchoredPosition - Vector2::Scale(m_SizeDelta, m_Pivot);
}

// Moves the lower-left corner and leaves the upper-right one in place. On one axis with size delta
// 100, pivot 0.5 and position 0, going from -50 to -30 gives size delta 80 and position 10, so
// offsetMax stays 50.
void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 offset = v - offsetMin();
    m_SizeDelta -= offset;
    m_AnchoredPosition += Vector2::Scale(offset, Vector2::one() - m_Pivot);
    OnTransformChanged();
}

Vector2 RectTransform::offsetMax() const {
    return m_AnchoredPosition + Vector2::Scale(m_SizeDelta, Vector2::one() - m_Pivot);
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 offset = v - offsetMax();
    m_SizeDelta += offset;
    // The mirror case: the position shifts by the pivot's share of the growth, which holds
    // offsetMin still.
    m_AnchoredPosition += Vector2::Scale(offset, m_Pivot);
    OnTransformChanged();
}

Rect RectTransform::parentRect() const {
    auto* p = dynamic_cast<const RectTransform*>(parent());
    return p ? p->rect() : Rect();
}

Rect RectTransform::rect() const {
    const Canvas* canvas = gameObject() ? gameObject()->GetComponent<Canvas>() : nullptr;
    // A root canvas outside world space ignores its anchors and size delta. At a screen width of
    // 1920 and scale 1.5 it is 1280 wide, and with pivot 0.5 its x starts at -640.
    if (canvas && canvas->isRootCanvas() && canvas->renderMode() != RenderMode::WorldSpace) {
        float f = canvas->scaleFactor();
        // Written as a negation so that NaN, like zero and negative scales, falls back to 1 before
        // the division.
        if (!(f > 0)) f = 1;
        Vector2 size(static_cast<float>(Screen::width()) / f, static_cast<float>(Screen::height()) / f);
        return Rect(-m_Pivot.x * size.x, -m_Pivot.y * size.y, size.x, size.y);
    }
    return RectInParent(parentRect());
}

// The result is relative to the pivot, which lies at (0, 0). Parent width 400, anchors 0.25 to
// 0.75 and size delta 20 give width 220, starting at -110 for pivot 0.5.
Rect RectTransform::RectInParent(Rect pr) const {
    Vector2 size = Vector2::Scale(pr.size(), m_AnchorMax - m_AnchorMin) + m_SizeDelta;
    return Rect(-m_Pivot.x * size.x, -m_Pivot.y * size.y, size.x, size.y);
}

// The point in the parent's space that anchoredPosition is measured from: the pivot's fraction of
// the way between the anchors.
Vector2 RectTransform::AnchorReference(Rect pr) const {
    return {pr.x + pr.width * Lerp(m_AnchorMin.x, m_AnchorMax.x, m_Pivot.x),
            pr.y + pr.height * Lerp(m_AnchorMin.y, m_AnchorMax.y, m_Pivot.y)};
}

Vector3 RectTransform::localPosition() const {
    return LocalPositionInParent(parentRect());
}

Vector3 RectTransform::LocalPositionInParent(Rect pr) const {
    Vector2 p = AnchorReference(pr) + m_AnchoredPosition;
    // Of the stored m_LocalPosition, z alone is used.
    return {p.x, p.y, m_LocalPosition.z};
}

// Inverse of LocalPositionInParent: the result depends on the present anchors, pivot and parent,
// so set those first.
void RectTransform::SetLocalPosition(Vector3 p) {
    m_AnchoredPosition = Vector2(p.x, p.y) - AnchorReference(parentRect());
    m_LocalPosition.z = p.z;
    OnTransformChanged();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool end = edge == Edge::Top || edge == Edge::Right;
    float anchor = end ? 1.0f : 0.0f;
    // References let one formula serve both axes and write straight into the members, with a
    // single change notice at the end.
    float& amin = axis == 0 ? m_AnchorMin.x : m_AnchorMin.y;
    float& amax = axis == 0 ? m_AnchorMax.x : m_AnchorMax.y;
    float& sd = axis == 0 ? m_SizeDelta.x : m_SizeDelta.y;
    float& ap = axis == 0 ? m_AnchoredPosition.x : m_AnchoredPosition.y;
    float pv = axis == 0 ? m_Pivot.x : m_Pivot.y;
    amin = anchor;
    amax = anchor;
    sd = size;
    // Measured from the chosen edge to the pivot: Top with inset 10, size 40 and pivot 0.5 gives
    // -30, which puts the upper side 10 below the parent's top.
    ap = end ? -inset - size * (1 - pv) : inset + size * pv;
    OnTransformChanged();
}

// Solves RectInParent for the size delta: a 400 wide parent with anchors 0 to 1 needs -100 for a
// width of 300. The anchored position is untouched, so the rectangle resizes around its pivot.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Rect pr = parentRect();
    if (axis == Axis::Horizontal)
        m_SizeDelta.x = size - pr.width * (m_AnchorMax.x - m_AnchorMin.x);
    else
        m_SizeDelta.y = size - pr.height * (m_AnchorMax.y - m_AnchorMin.y);
    OnTransformChanged();
}

// Order is lower-left, upper-left, upper-right, lower-right in the rectangle's own axes.
void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    Rect r = rect();
    corners[0] = TransformPoint({r.xMin(), r.yMin(), 0});
    corners[1] = TransformPoint({r.xMin(), r.yMax(), 0});
    corners[2] = TransformPoint({r.xMax(), r.yMax(), 0});
    corners[3] = TransformPoint({r.xMax(), r.yMin(), 0});
}

void RectTransform::CopyPlacementFrom(const Transform& other) {
    if (auto* o = dynamic_cast<const RectTransform*>(&other)) {
        // Copies the layout values rather than the resulting position, so under a parent of
        // another size the rectangle may land elsewhere.
        m_AnchorMin = o->m_AnchorMin;
        m_AnchorMax = o->m_AnchorMax;
        m_Pivot = o->m_Pivot;
        m_AnchoredPosition = o->m_AnchoredPosition;
        m_SizeDelta = o->m_SizeDelta;
        SetLocalRotation(o->localRotation());
        SetLocalScale(o->localScale());
        m_LocalPosition.z = o->m_LocalPosition.z;
        return;
    }
    // From a plain Transform: keep its local values; (x, y) becomes the anchored position.
    SetLocalRotation(other.localRotation());
    SetLocalScale(other.localScale());
    SetLocalPosition(other.localPosition());
}

}  // namespace Engine
