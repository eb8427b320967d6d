/*
 * Requests the next phase as the last step of its own entry, so that change runs nested inside
 * OnEnter.
 */
#include "src/entry/ProcedureCheckVersion.h"

#include "engine/core/Console.h"

namespace Quarn {

void ProcedureCheckVersion::OnEnter() {
    ProcedureBase::OnEnter();
    Engine::Console::Log("OnEnter ProcedureCheckVersion");
    ChangeTo(ProcedureState::Login);
}

void ProcedureCheckVersion::OnLeave() {
    ProcedureBase::OnLeave();
    Engine::Console::Log("OnLeave ProcedureCheckVersion");
}

}  // namespace Quarn
