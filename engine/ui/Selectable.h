#pragma once
// Selectable: the base of controls that react to the pointer. It tracks whether the pointer is
// over it and pressing it, and is interactable while its own flag is on and every canvas group
// above it allows interaction.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"

namespace Engine::UI {

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class State { Normal = 0, Highlighted = 1, Pressed = 2, Disabled = 3 };

    bool interactable() const { return m_Interactable; }
    void SetInteractable(bool v) { m_Interactable = v; }
    Ref<Graphic> targetGraphic;

    bool IsInteractable() const;
    State currentState() const;
    bool isPointerInside() const { return m_PointerInside; }
    bool isPointerDown() const { return m_PointerDown; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;

protected:
    void OnDisable() override;

private:
    bool m_Interactable = true;
    bool m_PointerInside = false;
    bool m_PointerDown = false;
};

ENGINE_DECLARE_COMPONENT(Selectable);

}  // namespace Engine::UI
