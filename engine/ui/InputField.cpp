#include "engine/ui/InputField.h"

namespace Engine::UI {

void InputField::SetText(std::string text) {
    m_Text = std::move(text);
    if (auto* shown = textComponent.Get()) shown->SetText(m_Text);
}

}  // namespace Engine::UI
