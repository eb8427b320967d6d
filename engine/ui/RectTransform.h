#pragma once
// RectTransform: the Transform of UI objects. A rectangle placed against its parent's rectangle
// by anchors (fractions of the parent's size), a pivot (fraction of its own size), the pivot's
// offset from the anchor reference point (anchoredPosition) and the size beyond the anchors'
// span (sizeDelta). rect is computed on demand from the parents, so it always reads the current
// screen and scaler; a root canvas's rectangle is the screen size divided by its scale factor.
// The local position is derived: (x, y) is the anchor reference point in the parent's rect plus
// anchoredPosition; setting it sets anchoredPosition. Files hold anchoredPosition, not localPosition.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Transform.h"

namespace Engine {

class RectTransform : public Transform {
public:
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };

    Vector2 anchorMin() const { return m_AnchorMin; }
    void SetAnchorMin(Vector2 v);
    Vector2 anchorMax() const { return m_AnchorMax; }
    void SetAnchorMax(Vector2 v);
    Vector2 pivot() const { return m_Pivot; }
    void SetPivot(Vector2 v);
    Vector2 anchoredPosition() const { return m_AnchoredPosition; }
    void SetAnchoredPosition(Vector2 v);
    // anchoredPosition with the local z.
    Vector3 anchoredPosition3D() const { return {m_AnchoredPosition.x, m_AnchoredPosition.y, m_LocalPosition.z}; }
    void SetAnchoredPosition3D(Vector3 v);
    Vector2 sizeDelta() const { return m_SizeDelta; }
    void SetSizeDelta(Vector2 v);

    // The lower-left and upper-right corners relative to the anchors.
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 v);

    // In local space: position is the lower-left corner relative to the pivot.
    Rect rect() const;

    // Anchors both ends of the axis to one parent edge, inset from it, with the given size.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // Keeps the anchors; sets sizeDelta so that the rect's size on axis is size.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The four corners in world space: lower-left, upper-left, upper-right, lower-right.
    void GetWorldCorners(Vector3 corners[4]) const;

    // The parent's rectangle (zero when the parent is not a RectTransform).
    Rect parentRect() const;
    // rect() and localPosition() for a parent rectangle already known (walks down a tree; a
    // root canvas's own rectangle is the screen's, see rect()).
    Rect RectInParent(Rect parentRect) const;
    Vector3 LocalPositionInParent(Rect parentRect) const;

    Vector3 localPosition() const override;
    void SetLocalPosition(Vector3 p) override;

protected:
    void CopyPlacementFrom(const Transform& other) override;

private:
    Vector2 AnchorReference(Rect parentRect) const;

    Vector2 m_AnchorMin{0.5f, 0.5f};
    Vector2 m_AnchorMax{0.5f, 0.5f};
    Vector2 m_Pivot{0.5f, 0.5f};
    Vector2 m_AnchoredPosition;
    Vector2 m_SizeDelta{100, 100};
};

ENGINE_DECLARE_COMPONENT(RectTransform);

}  // namespace Engine
