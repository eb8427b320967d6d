#include "src/entry/BindEntry.h"

#include "engine/script/ScriptConvert.h"
#include "src/data/LocalizationManager.h"
#include "src/data/tables/DataTableManager.h"
#include "src/entry/GameEntry.h"
#include "src/entry/ProcedureManager.h"
#include "src/net/HttpManager.h"
#include "src/ui/CommonFunc.h"
#include "src/ui/QuarnUIManager.h"
#include "src/core/EventManager.h"
#include "src/core/TaskManager.h"
#include "src/core/TimeManager.h"
#include "src/script/LuaComponent.h"
#include "src/script/LuaManager.h"
#include "src/base/ScriptNames.h"

namespace Quarn::Script {

void BindEntry(Engine::ScriptRegistry& reg) {
    BindClass<ProcedureManager>(reg).Method(
        "ChangeState", static_cast<void (ProcedureManager::*)(int)>(&ProcedureManager::ChangeState));
    using G = GameEntry;
    BindClass<G>(reg)
        .Base<Engine::Component>()
        .StaticField("Instance", &G::Instance)
        .StaticField("Event", &G::Event)
        .StaticField("Time", &G::Time)
        .StaticField("Task", &G::Task)
        .StaticField("Localization", &G::Localization)
        .StaticField("Procedure", &G::Procedure)
        .StaticField("Lua", &G::Lua)
        .StaticField("LuaComponent", &G::LuaComponent)
        .StaticField("DataTable", &G::DataTable)
        .StaticField("LuaTransform", &G::LuaTransform)
        .StaticField("UI", &G::UI)
        .StaticField("CommonFunc", &G::CommonFunc)
        .StaticField("Http", &G::Http);
}


}  // namespace Quarn::Script
