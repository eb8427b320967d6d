/*
 * Listener changes pass straight to m_Dic, and a dispatch without a payload joins the header's
 * inline Dispatch, whose catch path ends in ReportRaised.
 */
#include "src/core/CommonEvent.h"

#include "engine/core/Console.h"
#include "engine/core/ScriptErrorLog.h"

namespace Quarn {

namespace {
// Handlers of a payload-free dispatch get this object: has_value() is false, and any_cast to a
// value throws.
const std::any kNoPayload;
}  // namespace

void CommonEvent::ReportRaised(uint16_t key) noexcept {
    try {
        Engine::ScriptErrorLog::ReportCurrent(fmt::format("CommonEvent: a handler of event {}", key));
    } catch (...) {
    }
}

void CommonEvent::AddEventListener(uint16_t key, OnActionHandler handler) {
    m_Dic.Add(key, std::move(handler));
}

void CommonEvent::RemoveEventListener(uint16_t key, const OnActionHandler& handler) {
    m_Dic.Remove(key, handler);
}

void CommonEvent::Dispatch(uint16_t key) {
    Dispatch(key, kNoPayload);
}

void CommonEvent::Dispose() {
    m_Dic.Clear();
    Engine::Console::Log("释放字典");
}

}  // namespace Quarn
