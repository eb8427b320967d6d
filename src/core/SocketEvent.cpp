/*
 * Passes listener changes on to the handler map and wraps each handler's call in a dispatch, so
 * that an exception ends in the console and not in the walk. Dispatch is for the main thread only.
 */
#include "src/core/SocketEvent.h"

#include "engine/core/Console.h"
#include "engine/core/MainThread.h"
#include "engine/script/ScriptError.h"

#include <algorithm>

namespace Quarn {

void SocketEvent::AddEventListener(uint16_t key, OnActionHandler handler) {
    m_Dic.Add(key, std::move(handler));
}

void SocketEvent::RemoveEventListener(uint16_t key, const OnActionHandler& handler) {
    m_Dic.Remove(key, handler);
}

void SocketEvent::Dispatch(uint16_t key, Body body) {
    Engine::AssertMainThread();
    m_Dic.Walk(key, [&](OnActionHandler& h) {
        try {
            h.CallUnheld(body);
        } catch (const Engine::ScriptError& e) {
            Engine::Console::Error("SocketEvent: a handler of message {} raised: {}", key, e.Traceback());
        } catch (const std::exception& e) {
            Engine::Console::Error("SocketEvent: a handler of message {} raised: {}", key, e.what());
        } catch (...) {
            Engine::Console::Error("SocketEvent: a handler of message {} raised an unknown exception", key);
        }
        // Runs after a handler that raised too, and once per handler: with NetIdList {7, 9, 7},
        // two handlers of 7 leave {9}. An id without handlers stays listed.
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
