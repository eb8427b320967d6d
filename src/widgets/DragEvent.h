#pragma once
// DragEvent: hands an object's begin-drag, drag and end-drag events to script callbacks.
// AddDragListener adds a new event trigger to the object on every call, with three entries in
// this order: begin drag, drag, end drag; each passes the event data to its callback when there
// is one. Earlier triggers stay, so an object registered twice calls both registrations.
// A callback that raises is logged with the object and the event type.

#include "engine/ui/PointerEventData.h"
#include "src/base/BaseAction.h"

namespace Engine {
class GameObject;
}

namespace Quarn {

class DragEvent {
public:
    using LuaFuncWithPointerEventDataDelegate = BaseAction<const Engine::PointerEventData&>;

    static void AddDragListener(Engine::GameObject* obj, LuaFuncWithPointerEventDataDelegate beginDragCallback,
                                LuaFuncWithPointerEventDataDelegate dragCallback,
                                LuaFuncWithPointerEventDataDelegate endDragCallback);
};

}  // namespace Quarn
