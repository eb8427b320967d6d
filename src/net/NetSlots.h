#pragma once
// NetSlots: the slots of the socket and HTTP managers. Socket routines join GameEntry::Socket's
// list and HTTP routines read GameEntry::Http's retry settings; both are these very slots, so the
// network code reaches its managers without knowing the entry component. Tests that stand up the
// managers alone fill them and put them back with `Net = {};`.

#include <memory>

class HttpManager;

namespace Quarn {

class SocketManager;

struct NetSlots {
    std::shared_ptr<SocketManager> Socket;
    std::shared_ptr<::HttpManager> Http;
};

// The one set of network slots of the process.
inline NetSlots Net;

}  // namespace Quarn
