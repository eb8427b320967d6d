#pragma once
// Button: a Selectable that runs its click listeners when clicked with the left button while
// active and interactable. Press() is the same click from code.

#include "engine/content/ComponentDeclare.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace Engine::UI {

class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<> onClick;

    // Runs the listeners when the button is active, enabled and interactable; else nothing.
    void Press();
    void OnPointerClick(PointerEventData& data) override;
};

ENGINE_DECLARE_COMPONENT(Button);

}  // namespace Engine::UI
