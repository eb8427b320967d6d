/*
 * Routes left clicks and clicks made from code through one gate before the button's listeners run.
 */
#include "engine/ui/Button.h"

#include "engine/ui/PointerEventData.h"

namespace Engine::UI {

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& data) {
    if (data.button != PointerButton::Left) return;
    Press();
}

}  // namespace Engine::UI
