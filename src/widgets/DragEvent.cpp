/*
 * Attaches three drag callbacks to an object through a freshly added event trigger. The callbacks
 * are moved into the trigger's entries, so the class itself keeps no state and offers no way to
 * remove a registration.
 */
#include "src/widgets/DragEvent.h"

#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventTrigger.h"

namespace Quarn {

void DragEvent::AddDragListener(Engine::GameObject* obj, LuaFuncWithPointerEventDataDelegate beginDragCallback,
                                LuaFuncWithPointerEventDataDelegate dragCallback,
                                LuaFuncWithPointerEventDataDelegate endDragCallback) {
    // The null test has to come first, as IsDestroyed is called through the pointer.
    if (!obj || obj->IsDestroyed()) {
        Engine::Console::Error("DragEvent.AddDragListener: no object");
        return;
    }
    auto* trigger = obj->AddComponent<Engine::EventTrigger>();
    trigger->triggers.clear();
    // An empty callback still gets its entry, which then does nothing when the event arrives.
    auto entry = [](Engine::EventTriggerType type, LuaFuncWithPointerEventDataDelegate cb) {
        return Engine::EventTrigger::Entry{type, [cb = std::move(cb)](Engine::PointerEventData& data) {
                                               if (cb) cb(data);
                                           }};
    };
    trigger->triggers.push_back(entry(Engine::EventTriggerType::BeginDrag, std::move(beginDragCallback)));
    trigger->triggers.push_back(entry(Engine::EventTriggerType::Drag, std::move(dragCallback)));
    trigger->triggers.push_back(entry(Engine::EventTriggerType::EndDrag, std::move(endDragCallback)));
}

}  // namespace Quarn
