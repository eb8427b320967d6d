#include "engine/ui/InputField.h"

#include "engine/content/ComponentRegistry.h"

namespace Engine::UI {

ENGINE_COMPONENT(InputField, ENGINE_BASE(Selectable), ENGINE_FIELD(textComponent),
                 ENGINE_PROPERTY("text", text, SetText));

void InputField::SetText(std::string text) {
    m_Text = std::move(text);
    if (auto* shown = textComponent.Get()) shown->SetText(m_Text);
}

}  // namespace Engine::UI
