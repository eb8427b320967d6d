#pragma once
// Sending an event to the handlers of an object. A handler counts while its component is
// enabled and its object active in hierarchy. An exception from a handler is logged with the
// event's name and the other handlers still run.
//
//   ExecuteEvents::Execute<IPointerClickHandler>(go, data, &IPointerClickHandler::OnPointerClick);

#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/ScriptErrorLog.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/PointerEventData.h"

#include <fmt/format.h>

#include <vector>

namespace Engine {

class ExecuteEvents {
public:
    template <class H>
    static bool CanHandle(const GameObject* go) {
        if (!go || go->IsDestroyed() || !go->activeInHierarchy()) return false;
        for (auto& c : go->components())
            if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return true;
        return false;
    }

    // The nearest object from go up through its parents that handles H, or null.
    template <class H>
    static GameObject* GetEventHandler(GameObject* go) {
        for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
            if (CanHandle<H>(t->gameObject())) return t->gameObject();
        return nullptr;
    }

    // Calls the handlers of go itself; true when there was one.
    template <class H>
    static bool Execute(GameObject* go, PointerEventData& data, void (H::*fn)(PointerEventData&)) {
        if (!CanHandle<H>(go)) return false;
        // Handlers may add or destroy components: call through handles taken first.
        std::vector<Ref<Component>> targets;
        for (auto& c : go->components())
            if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) targets.emplace_back(c);
        for (auto& r : targets) {
            Component* c = r.Get();
            if (!c || !c->isActiveAndEnabled()) continue;
            GuardScript([c] { return fmt::format("Pointer event handler {}", c->TypeName()); },
                        [&] { (dynamic_cast<H*>(c)->*fn)(data); });
        }
        return true;
    }

    // Sends to the nearest handler from go upwards; returns the object that handled it.
    template <class H>
    static GameObject* ExecuteHierarchy(GameObject* go, PointerEventData& data, void (H::*fn)(PointerEventData&)) {
        GameObject* handler = GetEventHandler<H>(go);
        if (handler) Execute<H>(handler, data, fn);
        return handler;
    }
};

}  // namespace Engine
