/*
 * Stores the socket setting before requesting the next phase, because that change runs nested
 * inside OnEnter and later phases start before it returns.
 */
#include "src/entry/ProcedureLaunch.h"

#include "engine/core/Console.h"
#include "src/core/EasySaveManager.h"

namespace Quarn {

void ProcedureLaunch::OnEnter() {
    ProcedureBase::OnEnter();
    Engine::Console::Log("OnEnter ProcedureLaunch");
    EasySaveManager::SetIntData("SocketType", 0);
    ChangeTo(ProcedureState::CheckVersion);
}

void ProcedureLaunch::OnLeave() {
    ProcedureBase::OnLeave();
    Engine::Console::Log("OnLeave ProcedureLaunch");
}

}  // namespace Quarn
