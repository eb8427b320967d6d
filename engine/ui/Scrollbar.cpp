/*
 * Keeps a value from 0 to 1 in step with the anchors of a handle, and turns a left-button drag
 * into that value. Both setters end by moving the handle, but only SetValue runs the listeners.
 * OnBeginDrag records the starting value and pointer position, and OnDrag works from that pair, so
 * it does nothing until a begin has succeeded.
 */
#include "engine/ui/Scrollbar.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransformUtility.h"

#include <fmt/format.h>

#include <algorithm>

namespace Engine::UI {

ENGINE_COMPONENT(Scrollbar, ENGINE_BASE(Selectable), ENGINE_FIELD(size), ENGINE_FIELD(handleRect));

void Scrollbar::SetValue(float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    // Stops an equal value here, so a listener that sets the same value again does not recurse.
    if (v == m_Value) return;
    m_Value = v;
    UpdateVisuals();
    onValueChanged.InvokeAs(
        [this] { return fmt::format("Scrollbar \"{}\": an onValueChanged listener", gameObject()->name()); }, v);
}

void Scrollbar::SetValueWithoutNotify(float v) {
    m_Value = std::clamp(v, 0.0f, 1.0f);
    UpdateVisuals();
}

RectTransform* Scrollbar::Track() const {
    if (RectTransform* handle = handleRect.Get())
        if (auto* parent = dynamic_cast<RectTransform*>(handle->parent())) return parent;
    return dynamic_cast<RectTransform*>(transform());
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handleRect.Get();
    if (!handle) return;
    const float share = std::clamp(size, 0.0f, 1.0f);
    // With size 0.2, value 0.5 spans 0.4 to 0.6 and value 1 spans 0.8 to 1, so the handle stays
    // inside the track.
    float from = m_Value * (1 - share);
    if (Reversed()) from = 1 - from - share;
    const int axis = Vertical() ? 1 : 0;
    Vector2 min = handle->anchorMin();
    Vector2 max = handle->anchorMax();
    (axis ? min.y : min.x) = from;
    (axis ? max.y : max.x) = from + share;
    handle->SetAnchorMin(min);
    handle->SetAnchorMax(max);
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& data) {
    data.useDragThreshold = false;
}

void Scrollbar::OnBeginDrag(PointerEventData& data) {
    m_Dragging = false;
    RectTransform* track = Track();
    if (data.button != PointerButton::Left || !IsInteractable() || !track) return;
    Vector2 local;
    // Starts from the press position, so movement made before this call still counts in the first
    // OnDrag.
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(track, data.pressPosition, data.pressEventCamera(),
                                                                  local))
        return;
    m_Dragging = true;
    m_DragStartValue = m_Value;
    m_DragStartLocal = local;
}

void Scrollbar::OnDrag(PointerEventData& data) {
    RectTransform* track = Track();
    if (!m_Dragging || data.button != PointerButton::Left || !IsInteractable() || !track) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(track, data.position, data.pressEventCamera(), local))
        return;
    const Rect r = track->rect();
    const float travel = (Vertical() ? r.height : r.width) * (1 - std::clamp(size, 0.0f, 1.0f));
    // A handle as long as the track, or a track of no length, would divide by zero below.
    if (!(travel > 0)) return;
    float moved = Vertical() ? local.y - m_DragStartLocal.y : local.x - m_DragStartLocal.x;
    if (Reversed()) moved = -moved;
    // On a 100-unit track with size 0.2 the travel is 80, so moving 40 from value 0.25 gives 0.75.
    SetValue(m_DragStartValue + moved / travel);
}

}  // namespace Engine::UI
