#pragma once
// ScrollRect: a view that moves its content under a viewport by drags and the wheel.
//
// Geometry: the content is a child of the viewport (or of the scroll view itself when there is
// no viewport); both rectangles are compared in the viewport's space, scale ignored.
//   drag       the content follows the pointer on the enabled axes (left button only); past an
//              end it moves less and less (Elastic), stops at the end (Clamped) or goes on
//              (Unrestricted)
//   LateUpdate on the frame clock's unscaled delta: after a release, an elastic content springs
//              back to its ends within about `elasticity` seconds; with inertia the release
//              velocity decays by decelerationRate per second and stops under 1 px/s
//   values     normalizedPosition is (0, 0) with the content's lower-left corner at the
//              viewport's, (1, 1) with the upper-right corners together; an axis whose content
//              is no larger than the viewport reads 0 or 1 by which side sticks out
//   signals    onValueChanged(normalizedPosition) once in the frame's late step whenever the
//              content moved or the bounds changed; the scrollbars follow the value, and a
//              scrollbar moved by the user moves the content
// Wheel: scrollDelta.y > 0 shows what lies above; a view scrolling on one axis takes the larger
// wheel axis as its own.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIEvent.h"

namespace Engine {
class RectTransform;
}

namespace Engine::UI {

class Scrollbar;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1;
    UIEvent<Vector2> onValueChanged;

    Vector2 velocity() const { return m_Velocity; }
    void SetVelocity(Vector2 v) { m_Velocity = v; }
    void StopMovement() { m_Velocity = {}; }
    bool dragging() const { return m_Dragging; }

    Scrollbar* horizontalScrollbar() const;
    void SetHorizontalScrollbar(Scrollbar* bar);
    Scrollbar* verticalScrollbar() const;
    void SetVerticalScrollbar(Scrollbar* bar);

    Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vector2 v);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }

    // The viewport's rectangle (the scroll view's own without a viewport).
    RectTransform* viewRect() const;

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

protected:
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

    // The content's anchored position changed by the view; a recycled list lays out its cells here.
    virtual void SetContentAnchoredPosition(Vector2 position);

private:
    struct Bounds {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
    };
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;
    // How far the content must move (by delta more) to sit inside the view's ends.
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetNormalizedPosition(float value, int axis);
    bool LocalPointer(const PointerEventData& data, Vector2& local) const;
    void UpdateScrollbars();
    void Unlink(Scrollbar* bar);

    Vector2 m_Velocity;
    bool m_Dragging = false;
    Vector2 m_PointerStartLocal;
    Vector2 m_ContentStartPosition;
    Vector2 m_PrevPosition;
    Bounds m_PrevContentBounds;
    Bounds m_PrevViewBounds;
    bool m_HasPrev = false;
    Ref<Scrollbar> m_HorizontalScrollbar;
    Ref<Scrollbar> m_VerticalScrollbar;
};

ENGINE_DECLARE_COMPONENT(ScrollRect);

}  // namespace Engine::UI
