/*
 * Registers the pointer listener components with the engine and implements the call they share:
 * each handler passes its event to OnFunc, which runs the script function under a guard.
 */
#include "src/ui/BaseEventListener.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/ScriptErrorLog.h"
#include "engine/script/ScriptConvert.h"
#include "engine/ui/PointerEventData.h"

#include <fmt/format.h>

namespace Quarn {

ENGINE_COMPONENT(BaseEventListener);
ENGINE_COMPONENT(OnDownFunc, ENGINE_BASE(BaseEventListener));
ENGINE_COMPONENT(OnUpFunc, ENGINE_BASE(BaseEventListener));
ENGINE_COMPONENT(OnDragFunc, ENGINE_BASE(BaseEventListener));
ENGINE_COMPONENT(OnBeginDragFunc, ENGINE_BASE(BaseEventListener));
ENGINE_COMPONENT(OnEndDragFunc, ENGINE_BASE(BaseEventListener));
ENGINE_COMPONENT(OnEnterFunc, ENGINE_BASE(BaseEventListener));
ENGINE_COMPONENT(OnExitFunc, ENGINE_BASE(BaseEventListener));
ENGINE_COMPONENT(PointerEventListenerIL);

void BaseEventListener::OnFunc(Engine::PointerEventData& eventData) {
    if (!func) return;
    Engine::LuaFunction fn = func;  // the function may replace itself
    // The first lambda builds the label for the error log, such as OnDownFunc on "Play": its
    // script function. The second makes the call through the local copy fn, so assigning func
    // during the call does not disturb it.
    Engine::GuardScript([this] { return fmt::format("{} on \"{}\": its script function", TypeName(), name()); },
                        [&] { fn.Call(transform(), static_cast<const Engine::PointerEventData&>(eventData)); });
}

}  // namespace Quarn
