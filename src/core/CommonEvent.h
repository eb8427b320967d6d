#pragma once
// CommonEvent: the framework bus. Handlers are kept per 16-bit id in registration order and
// receive one payload object (empty when there is none). The same handler added twice is held
// and called twice. Handlers run synchronously inside Dispatch; a handler may add, remove or
// dispatch (see HandlerLists and WalkList for the walk rules). A handler that raises is logged
// with the event id ("CommonEvent: a handler of event 1204 raised: ...") and the dispatch goes on
// with the next handler. Main thread only (debug builds check it). Dispatch is inline, so that a
// dispatch costs little more than its handlers' calls.
//
//   auto h = CommonEvent::OnActionHandler::Bind<&ProcedureLogin::OnPreloadBegin>(self);
//   GameEntry::Event->CommonEvent.AddEventListener(SysEventId::PreloadBegin, h);
//   GameEntry::Event->CommonEvent.Dispatch(SysEventId::PreloadBegin);

#include "engine/core/MainThread.h"
#include "src/base/BaseAction.h"
#include "src/core/HandlerLists.h"

#include <any>
#include <cstdint>

namespace Quarn {

class CommonEvent {
public:
    using OnActionHandler = BaseAction<const std::any&>;

    void AddEventListener(uint16_t key, OnActionHandler handler);
    void RemoveEventListener(uint16_t key, const OnActionHandler& handler);
    void Dispatch(uint16_t key, const std::any& userData) {
        Engine::AssertMainThread();
        // Nothing leaves a handler's call, so the walk needs no unwinding path.
        m_Dic.Walk(key, [&userData, key](OnActionHandler& h) noexcept {
            try {
                h.CallUnheld(userData);
            } catch (...) {
                ReportRaised(key);
            }
        });
    }
    void Dispatch(uint16_t key);
    // Drops every handler list and writes "释放字典".
    void Dispose();

    // Probes for tests and scripts.
    bool HasListener(uint16_t key) const { return m_Dic.Has(key); }
    size_t ListenerCount(uint16_t key) const { return m_Dic.Count(key); }

private:
    // Inside the catch handler of a handler's call. A failure of the report itself (no memory
    // for the line) is dropped: the dispatch goes on.
    [[gnu::noinline, gnu::cold]] static void ReportRaised(uint16_t key) noexcept;

    HandlerLists<OnActionHandler> m_Dic;
};

}  // namespace Quarn
