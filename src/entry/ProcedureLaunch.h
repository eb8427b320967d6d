#pragma once
// The first phase: saves "SocketType" 0 and passes straight on to CheckVersion.

#include "src/entry/ProcedureBase.h"
#include "src/net/HttpCallBackArgs.h"

#include <memory>

namespace Quarn {

class ProcedureLaunch : public ProcedureBase {
public:
    void OnEnter() override;
    void OnLeave() override;
    // A reply handler with no caller; does nothing.
    void GetCallBack(std::shared_ptr<HttpCallBackArgs>) {}
};

}  // namespace Quarn
