#pragma once
// Passes straight on to Login (the version check itself happens in the boot scene).

#include "src/entry/ProcedureBase.h"

namespace Quarn {

class ProcedureCheckVersion : public ProcedureBase {
public:
    void OnEnter() override;
    void OnLeave() override;
};

}  // namespace Quarn
