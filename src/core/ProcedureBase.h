#pragma once
// ProcedureBase: base of the app's phases, the states of the procedure manager's machine.
// Every procedure calls the base hook first in each hook it overrides.

#include "src/core/FsmState.h"

namespace Quarn {

class ProcedureManager;

class ProcedureBase : public FsmState<ProcedureManager> {
public:
    void OnEnter() override { FsmState::OnEnter(); }
    void OnUpdate() override { FsmState::OnUpdate(); }
    void OnLeave() override { FsmState::OnLeave(); }
    void OnDestroy() override { FsmState::OnDestroy(); }
};

}  // namespace Quarn
