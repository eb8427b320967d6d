#pragma once
// Scrollbar: a value from 0 to 1 along a direction, the position a scroll view shows. Setting
// value clamps it and runs onValueChanged when it changed; SetValueWithoutNotify is the same
// without the listeners (the scroll view uses it to follow its content).
//
// The handle (handleRect, a child of the track: the handle's parent rectangle, or the
// scrollbar's own when it has none) spans `size` of the track at `value` along the direction:
// its anchors are set whenever the value is. Dragging the scrollbar or its handle with the left
// button, while interactable, moves the value with the pointer so that the handle follows it:
// the pointer's travel along the track since it was pressed (no drag threshold), over the track length the handle
// can travel (length x (1 - size)), added to the value the drag began at (subtracted for
// RightToLeft and TopToBottom). A handle as long as the track does not move.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace Engine::UI {

class Scrollbar : public Selectable,
                  public IInitializePotentialDragHandler,
                  public IBeginDragHandler,
                  public IDragHandler {
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    Direction direction = Direction::BottomToTop;
    float size = 0.2f;  // the handle's share of the track, 0 to 1
    UIEvent<float> onValueChanged;
    Ref<RectTransform> handleRect;

    float value() const { return m_Value; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

private:
    RectTransform* Track() const;
    bool Vertical() const { return direction == Direction::BottomToTop || direction == Direction::TopToBottom; }
    bool Reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
    void UpdateVisuals();

    float m_Value = 0;
    bool m_Dragging = false;
    float m_DragStartValue = 0;
    Vector2 m_DragStartLocal;
};

ENGINE_DECLARE_COMPONENT(Scrollbar);

}  // namespace Engine::UI
