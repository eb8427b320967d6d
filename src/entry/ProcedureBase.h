#pragma once
// ProcedureBase: base of the app's phases, the states of the procedure manager's machine.
// Every procedure calls the base hook first in each hook it overrides.

#include "src/core/FsmState.h"
#include "src/entry/ProcedureState.h"

namespace Quarn {

class ProcedureManager;

class ProcedureBase : public FsmState<ProcedureManager> {
public:
    void OnEnter() override { FsmState::OnEnter(); }
    void OnUpdate() override { FsmState::OnUpdate(); }
    void OnLeave() override { FsmState::OnLeave(); }
    void OnDestroy() override { FsmState::OnDestroy(); }

protected:
    // Moves the machine this phase belongs to on to state (nothing once the machine is gone).
    void ChangeTo(ProcedureState state) const;
};

}  // namespace Quarn
