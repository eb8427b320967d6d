#pragma once
// SocketEvent: the bus of received server messages, keyed by the low 16 bits of the message id.
// Handlers receive the body bytes (null when dispatched without a buffer); the pointer is valid
// during the call only. NetIdList holds the ids of replies the scripts await: after each handler
// call for an id that it lists, its first occurrence is removed with a console line.

#include "src/base/BaseAction.h"
#include "src/core/HandlerLists.h"

#include <cstdint>
#include <vector>

namespace Quarn {

class SocketEvent {
public:
    using Buffer = std::vector<uint8_t>;
    using OnActionHandler = BaseAction<const Buffer*>;

    std::vector<uint16_t> NetIdList;

    void AddEventListener(uint16_t key, OnActionHandler handler);
    void RemoveEventListener(uint16_t key, const OnActionHandler& handler);
    void Dispatch(uint16_t key, const Buffer* buffer);
    void Dispatch(uint16_t key, const Buffer& buffer) { Dispatch(key, &buffer); }
    void Dispatch(uint16_t key) { Dispatch(key, nullptr); }
    // Drops every handler list; NetIdList keeps its ids.
    void Dispose();

    bool HasListener(uint16_t key) const { return m_Dic.Has(key); }
    size_t ListenerCount(uint16_t key) const { return m_Dic.Count(key); }

private:
    HandlerLists<OnActionHandler> m_Dic;
};

}  // namespace Quarn
