#pragma once
// EventManager (GameEntry::Event): owner of the two buses. Disposed first of all managers at the
// entry component's destruction: the socket bus, then the framework bus.

#include "src/core/CommonEvent.h"
#include "src/core/ManagerBase.h"
#include "src/core/SocketEvent.h"

namespace Quarn {

class EventManager : public ManagerBase {
public:
    Quarn::SocketEvent SocketEvent;
    Quarn::CommonEvent CommonEvent;

    void Init() override {}
    void Dispose() {
        SocketEvent.Dispose();
        CommonEvent.Dispose();
    }
};

}  // namespace Quarn
