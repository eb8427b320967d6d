/*
 * Passes each pointer event to the callbacks listed for its type. The handler overrides all lead
 * to Run, which walks a copy of the list and calls each match under GuardScript.
 */
#include "engine/ui/EventTrigger.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/ScriptErrorLog.h"

#include <fmt/format.h>

namespace Engine {

ENGINE_COMPONENT(EventTrigger);

// The views point at string literals, so callers may keep them.
std::string_view EventTriggerTypeName(EventTriggerType type) {
    switch (type) {
        case EventTriggerType::PointerEnter:
            return "PointerEnter";
        case EventTriggerType::PointerExit:
            return "PointerExit";
        case EventTriggerType::PointerDown:
            return "PointerDown";
        case EventTriggerType::PointerUp:
            return "PointerUp";
        case EventTriggerType::PointerClick:
            return "PointerClick";
        case EventTriggerType::Drag:
            return "Drag";
        case EventTriggerType::Drop:
            return "Drop";
        case EventTriggerType::Scroll:
            return "Scroll";
        case EventTriggerType::BeginDrag:
            return "BeginDrag";
        case EventTriggerType::EndDrag:
            return "EndDrag";
    }
    // Reached only by a value outside the enum's names, such as 9, which falls in the gap between
    // Scroll and BeginDrag.
    return "?";
}

void EventTrigger::Run(EventTriggerType type, PointerEventData& data) {
    // The copy also keeps a callback alive while it runs, even if it removes its own entry.
    const std::vector<Entry> entries = triggers;  // callbacks may change the list
    for (const Entry& e : entries) {
        // Calling an empty std::function would throw, so entries without a callback are passed
        // over.
        if (e.eventID != type || !e.callback) continue;
        GuardScript(
            [&] { return fmt::format("EventTrigger on \"{}\": its {} callback", name(), EventTriggerTypeName(type)); },
            [&] { e.callback(data); });
    }
}

}  // namespace Engine
