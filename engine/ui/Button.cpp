/*
 * Gives clicks by pointer and by code one path: OnPointerClick drops other mouse buttons, then
 * Press checks the button's state and runs the listeners.
 */
#include "engine/ui/Button.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"

#include <fmt/format.h>

namespace Engine::UI {

ENGINE_COMPONENT(Button, ENGINE_BASE(Selectable));

void Button::Press() {
    // Tested here, so calls from code obey it too.
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.InvokeAs([this] { return fmt::format("Button \"{}\": an onClick listener", gameObject()->name()); });
}

void Button::OnPointerClick(PointerEventData& data) {
    if (data.button != PointerButton::Left) return;
    Press();
}

}  // namespace Engine::UI
