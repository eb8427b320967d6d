#pragma once
// InputField: a Selectable holding a line of text the player edits. The host only reads and sets
// the text (the sign-in screen keeps its account texts in two of them); textComponent, when set,
// shows the text and follows every change. Files give the starting text as "text".

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <string>

namespace Engine::UI {

class InputField : public Selectable {
public:
    Ref<Text> textComponent;

    const std::string& text() const { return m_Text; }
    void SetText(std::string text);

private:
    std::string m_Text;
};

ENGINE_DECLARE_COMPONENT(InputField);

}  // namespace Engine::UI
