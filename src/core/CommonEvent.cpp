#include "src/core/CommonEvent.h"

#include "engine/core/Console.h"
#include "engine/core/MainThread.h"
#include "engine/core/ScriptErrorLog.h"

namespace Quarn {

namespace {
const std::any kNoPayload;
}

void CommonEvent::AddEventListener(uint16_t key, OnActionHandler handler) {
    m_Dic.Add(key, std::move(handler));
}

void CommonEvent::RemoveEventListener(uint16_t key, const OnActionHandler& handler) {
    m_Dic.Remove(key, handler);
}

void CommonEvent::Dispatch(uint16_t key, const std::any& userData) {
    Engine::AssertMainThread();
    m_Dic.Walk(key, [&](OnActionHandler& h) {
        Engine::GuardScript([key] { return fmt::format("CommonEvent: a handler of event {}", key); },
                            [&] { h(userData); });
    });
}

void CommonEvent::Dispatch(uint16_t key) {
    Dispatch(key, kNoPayload);
}

void CommonEvent::Dispose() {
    m_Dic.Clear();
    Engine::Console::Log("释放字典");
}

}  // namespace Quarn
