/*
 * Passes received messages to the handlers registered for their id, on the main thread, and
 * strikes awaited ids off NetIdList as handlers run.
 */
#include "src/core/SocketEvent.h"

#include "engine/core/Console.h"
#include "engine/core/MainThread.h"

#include <algorithm>

namespace Quarn {

void SocketEvent::AddEventListener(uint16_t key, OnActionHandler handler) {
    m_Dic.Add(key, std::move(handler));
}

void SocketEvent::RemoveEventListener(uint16_t key, const OnActionHandler& handler) {
    m_Dic.Remove(key, handler);
}

void SocketEvent::Dispatch(uint16_t key, const Buffer* buffer) {
    Engine::AssertMainThread();
    m_Dic.Walk(key, [&](OnActionHandler& h) {
        h(buffer);
        // Searched afresh after each handler, which may have changed the list. An id listed twice
        // loses both entries when two handlers run, and none when no handler is registered.
        auto it = std::find(NetIdList.begin(), NetIdList.end(), key);
        if (it != NetIdList.end()) {
            NetIdList.erase(it);
            Engine::Console::Log("派发消息ID{}的消息，将该ID从列表移除", key);
        }
    });
}

void SocketEvent::Dispose() {
    m_Dic.Clear();
}

}  // namespace Quarn
