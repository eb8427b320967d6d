/*
 * Turns pointer events into two flags and works out the state from them on request, so no stored
 * state can go stale.
 */
#include "engine/ui/Selectable.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEventData.h"

namespace Engine::UI {

ENGINE_COMPONENT(Selectable, ENGINE_PROPERTY("interactable", interactable, SetInteractable),
                 ENGINE_FIELD(targetGraphic));

bool Selectable::IsInteractable() const {
    return m_Interactable && gameObject() && CanvasGroup::AllowsInteraction(*gameObject());
}

Selectable::State Selectable::currentState() const {
    // The order of the tests is the priority: a pressed control that stops being interactable
    // reads Disabled, and one whose pointer has moved off stays Pressed until the left button is
    // released.
    if (!IsInteractable()) return State::Disabled;
    if (m_PointerDown) return State::Pressed;
    if (m_PointerInside) return State::Highlighted;
    return State::Normal;
}

void Selectable::OnPointerDown(PointerEventData& data) {
    if (data.button == PointerButton::Left) m_PointerDown = true;
}

void Selectable::OnPointerUp(PointerEventData& data) {
    if (data.button == PointerButton::Left) m_PointerDown = false;
}

void Selectable::OnPointerEnter(PointerEventData&) {
    m_PointerInside = true;
}

void Selectable::OnPointerExit(PointerEventData&) {
    m_PointerInside = false;
}

void Selectable::OnDisable() {
    // Clears both flags so that an old hover or press does not show when the control is enabled
    // again.
    m_PointerInside = false;
    m_PointerDown = false;
}

}  // namespace Engine::UI
