#pragma once
// ColliderClickEvent: runs a script callback when the pointer presses on its object's collider.
// AddEvent replaces the callback; without one a press does nothing. A callback that raises is
// logged with the object's name.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"
#include "engine/ui/ColliderPress.h"
#include "src/base/BaseAction.h"

namespace Quarn {

class ColliderClickEvent : public Engine::Component, public Engine::IColliderPressHandler {
public:
    void AddEvent(BaseAction<> clickEvent) { m_ClickEvent = std::move(clickEvent); }
    void OnColliderPress() override;

private:
    BaseAction<> m_ClickEvent;
};

ENGINE_DECLARE_COMPONENT(ColliderClickEvent);

}  // namespace Quarn
