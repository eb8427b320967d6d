#pragma once
// The first phase: saves "SocketType" 0 and passes straight on to CheckVersion.

#include "src/entry/ProcedureBase.h"

namespace Quarn {

class ProcedureLaunch : public ProcedureBase {
public:
    void OnEnter() override;
    void OnLeave() override;
};

}  // namespace Quarn
