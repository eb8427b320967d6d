/*
 * Turns a phase's request for the next phase into an index change on its own machine.
 */
#include "src/entry/ProcedureBase.h"

#include "src/core/Fsm.h"
#include "src/entry/ProcedureManager.h"

namespace Quarn {

void ProcedureBase::ChangeTo(ProcedureState state) const {
    if (auto m = CurrFsm.lock()) m->ChangeState(static_cast<int>(state));
}

}  // namespace Quarn
