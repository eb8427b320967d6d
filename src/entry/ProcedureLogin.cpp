/*
 * Ties the login phase to the event bus: entering adds one handler, leaving removes it, and the
 * event itself ends the phase. Each GameEntry service is tested first, so a missing one skips only
 * its own step.
 */
#include "src/entry/ProcedureLogin.h"

#include "engine/core/Console.h"
#include "src/core/EventManager.h"
#include "src/core/SysEventId.h"
#include "src/entry/GameEntry.h"
#include "src/script/LuaManager.h"
#include "src/ui/QuarnUIManager.h"

namespace Quarn {

// Adding and removing both take their handler from here, so they name the same method and object.
// shared_from_this needs the procedure to be owned by a shared_ptr already.
CommonEvent::OnActionHandler ProcedureLogin::PreloadBeginHandler() {
    auto self = std::static_pointer_cast<ProcedureLogin>(shared_from_this());
    return CommonEvent::OnActionHandler::Bind<&ProcedureLogin::OnPreloadBegin>(self);
}

void ProcedureLogin::OnEnter() {
    ProcedureBase::OnEnter();
    Engine::Console::Log("OnEnter ProcedureLogin");
    if (GameEntry::Lua) GameEntry::Lua->Init();
    if (GameEntry::UI) GameEntry::UI->OpenUIForm(10, std::any(), "0", nullptr);
    if (GameEntry::Event)
        GameEntry::Event->CommonEvent.AddEventListener(SysEventId::PreloadBegin, PreloadBeginHandler());
}

void ProcedureLogin::OnLeave() {
    ProcedureBase::OnLeave();
    Engine::Console::Log("OnLeave ProcedureLogin");
    if (GameEntry::Event)
        GameEntry::Event->CommonEvent.RemoveEventListener(SysEventId::PreloadBegin, PreloadBeginHandler());
}

void ProcedureLogin::OnPreloadBegin(const std::any&) {
    ChangeTo(ProcedureState::Preload);
}

}  // namespace Quarn
