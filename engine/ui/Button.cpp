#include "engine/ui/Button.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/PointerEventData.h"

namespace Engine::UI {

ENGINE_COMPONENT(Button, ENGINE_BASE(Selectable));

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& data) {
    if (data.button != PointerButton::Left) return;
    Press();
}

}  // namespace Engine::UI
