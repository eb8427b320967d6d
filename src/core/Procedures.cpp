// Hooks of the phases that do host work at launch.
#include "engine/core/Console.h"
#include "src/core/EasySaveManager.h"
#include "src/core/EventManager.h"
#include "src/core/GameEntry.h"
#include "src/core/ProcedureCheckVersion.h"
#include "src/core/ProcedureLaunch.h"
#include "src/core/ProcedureLogin.h"
#include "src/core/ProcedureManager.h"
#include "src/core/ProcedureState.h"
#include "src/core/SysEventId.h"
#include "src/script/LuaManager.h"
#include "src/ui/QuarnUIManager.h"

namespace Quarn {

namespace {
// The state holds its machine weakly, so the lock can fail once the machine is gone; the change is
// then dropped without a message.
void ChangeTo(const std::weak_ptr<Fsm<ProcedureManager>>& fsm, ProcedureState state) {
    if (auto m = fsm.lock()) m->ChangeState(static_cast<int>(state));
}
}  // namespace

void ProcedureLaunch::OnEnter() {
    ProcedureBase::OnEnter();
    Engine::Console::Log("OnEnter ProcedureLaunch");
    EasySaveManager::SetIntData("SocketType", 0);
    // Asked for last, so the stored SocketType is already 0 when the next phase is entered.
    ChangeTo(CurrFsm, ProcedureState::CheckVersion);
}

void ProcedureLaunch::OnLeave() {
    ProcedureBase::OnLeave();
    Engine::Console::Log("OnLeave ProcedureLaunch");
}

void ProcedureCheckVersion::OnEnter() {
    ProcedureBase::OnEnter();
    Engine::Console::Log("OnEnter ProcedureCheckVersion");
    // No check is made here: the phase passes straight on to Login.
    ChangeTo(CurrFsm, ProcedureState::Login);
}

void ProcedureCheckVersion::OnLeave() {
    ProcedureBase::OnLeave();
    Engine::Console::Log("OnLeave ProcedureCheckVersion");
}

// Adding and removing both build their handler here, from the same object and method, so that the
// removal can match what was registered. shared_from_this needs the procedure to be owned by a
// shared_ptr.
CommonEvent::OnActionHandler ProcedureLogin::PreloadBeginHandler() {
    auto self = std::static_pointer_cast<ProcedureLogin>(shared_from_this());
    return CommonEvent::OnActionHandler::Bind(self, &ProcedureLogin::OnPreloadBegin);
}

void ProcedureLogin::OnEnter() {
    ProcedureBase::OnEnter();
    Engine::Console::Log("OnEnter ProcedureLogin");
    // Lua is initialised before the form is opened and the listener added. Each manager is tested
    // on its own, so a missing one skips only its own step.
    if (GameEntry::Lua) GameEntry::Lua->Init();
    if (GameEntry::UI) GameEntry::UI->OpenUIForm(10, std::any(), "0", nullptr);
    if (GameEntry::Event)
        GameEntry::Event->CommonEvent.AddEventListener(SysEventId::PreloadBegin, PreloadBeginHandler());
}

void ProcedureLogin::OnLeave() {
    ProcedureBase::OnLeave();
    Engine::Console::Log("OnLeave ProcedureLogin");
    // Without this a PreloadBegin sent after login could ask for the Preload phase again.
    if (GameEntry::Event)
        GameEntry::Event->CommonEvent.RemoveEventListener(SysEventId::PreloadBegin, PreloadBeginHandler());
}

// Login waits for this event to move on; its argument is not used.
void ProcedureLogin::OnPreloadBegin(const std::any&) {
    ChangeTo(CurrFsm, ProcedureState::Preload);
}

}  // namespace Quarn
