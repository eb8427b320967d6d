#pragma once
// SocketEvent: the bus of received server messages, keyed by the low 16 bits of the message id.
// Handlers receive a view of the body bytes (empty when dispatched without a buffer); the bytes
// belong to the caller and stay valid during the call only: a handler that keeps them copies
// them (a script handler gets its own string). NetIdList holds the ids of replies the scripts
// await: after each handler call for an id that it lists, its first occurrence is removed with a
// console line.
//
// A handler that raises is logged with the message id, and the dispatch goes on with the next
// handler.

#include "src/base/BaseAction.h"
#include "src/core/HandlerLists.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Quarn {

class SocketEvent {
public:
    using Body = std::span<const uint8_t>;
    using OnActionHandler = BaseAction<Body>;

    std::vector<uint16_t> NetIdList;

    void AddEventListener(uint16_t key, OnActionHandler handler);
    void RemoveEventListener(uint16_t key, const OnActionHandler& handler);
    void Dispatch(uint16_t key, Body body);
    void Dispatch(uint16_t key) { Dispatch(key, Body()); }
    // Drops every handler list; NetIdList keeps its ids.
    void Dispose();

    bool HasListener(uint16_t key) const { return m_Dic.Has(key); }
    size_t ListenerCount(uint16_t key) const { return m_Dic.Count(key); }

private:
    HandlerLists<OnActionHandler> m_Dic;
};

}  // namespace Quarn
