/*
 * Delivers a press to one object's handlers in two passes: the enabled ones are gathered as
 * handles, then each is called under GuardScript.
 */
#include "engine/ui/ColliderPress.h"

#include "engine/core/GameObject.h"
#include "engine/core/ScriptErrorLog.h"

#include <fmt/format.h>

#include <vector>

namespace Engine {

bool ColliderPress::Send(GameObject* pressed) {
    if (!pressed || pressed->IsDestroyed() || !pressed->activeInHierarchy()) return false;
    std::vector<Ref<Component>> targets;
    for (auto& c : pressed->components())
        if (dynamic_cast<IColliderPressHandler*>(c.get()) && c->isActiveAndEnabled()) targets.emplace_back(c);
    for (auto& r : targets) {
        Component* c = r.Get();
        // An earlier handler may have destroyed or disabled this one since it was gathered.
        if (!c || !c->isActiveAndEnabled()) continue;
        GuardScript([c] { return fmt::format("{} on \"{}\": its collider press", c->TypeName(), c->name()); },
                    [c] { dynamic_cast<IColliderPressHandler*>(c)->OnColliderPress(); });
    }
    return !targets.empty();
}

}  // namespace Engine
