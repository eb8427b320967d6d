#pragma once
// CopyText: when it starts, wires copyBtn's click to put copyText's text, as shown at the click,
// on the system clipboard. Only the text is copied; nothing is read back.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine::UI {
class Text;
class Button;
}  // namespace Engine::UI

namespace Quarn {

class CopyText : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Text> copyText;
    Engine::Ref<Engine::UI::Button> copyBtn;

protected:
    void Start() override;
};

ENGINE_DECLARE_COMPONENT(CopyText);

}  // namespace Quarn
