#include "src/entry/BindEntry.h"

#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/script/ScriptConvert.h"
#include "engine/ui/Image.h"
#include "src/data/LocalizationManager.h"
#include "src/data/tables/DataTableManager.h"
#include "src/entry/GameEntry.h"
#include "src/entry/ProcedureManager.h"
#include "src/net/HttpManager.h"
#include "src/net/SocketManager.h"
#include "src/core/DataManager.h"
#include "src/core/EasySaveManager.h"
#include "src/core/FsmManager.h"
#include "src/core/GameObjManager.h"
#include "src/core/SettingManager.h"
#include "src/resources/AddressableManager.h"
#include "src/resources/PoolManager.h"
#include "src/resources/QuarnSceneManager.h"
#include "src/ui/CommonFunc.h"
#include "src/ui/FontManager.h"
#include "src/ui/UIEffectManager.h"
#include "src/ui/QuarnUIManager.h"
#include "src/core/EventManager.h"
#include "src/core/TaskManager.h"
#include "src/core/TimeManager.h"
#include "src/script/LuaComponent.h"
#include "src/script/LuaManager.h"
#include "src/base/ScriptNames.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace Quarn::Script {

void BindEntry(Engine::ScriptRegistry& reg) {
    BindClass<ProcedureManager>(reg).Method(
        "ChangeState", static_cast<void (ProcedureManager::*)(int64_t)>(&ProcedureManager::ChangeState));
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
        .StaticField("Http", &G::Http)
        .StaticField("Socket", &G::Socket)
        .StaticField("Fsm", &G::Fsm)
        .StaticField("Data", &G::Data)
        .StaticField("Pool", &G::Pool)
        .StaticField("Scene", &G::Scene)
        .StaticField("Setting", &G::Setting)
        .StaticField("GameObj", &G::GameObj)
        .StaticField("Resource", &G::Resource)
        .StaticField("EasySave", &G::EasySave)
        .StaticField("FontManager", &G::FontManager)
        .StaticField("UIEffectManager", &G::UIEffectManager)
        .Method("ReplaceImageFormLocal", &G::ReplaceImageFormLocal)
        .Method("ReleaseReplaceImage", static_cast<void (G::*)(int32_t)>(&G::ReleaseReplaceImage))
        // Scripts cannot hold a routine: OpenImage starts it on the entry component at once.
        .Method(
            "OpenImage",
            +[](G& entry, const std::string& localPath, Engine::Component* image) {
                auto* target = dynamic_cast<Engine::UI::Image*>(image);
                if (!target) throw std::invalid_argument("OpenImage: the second argument is not an image");
                Engine::StartRoutine(Engine::Ref<Engine::Object>(&entry),
                                     entry.OpenImage(localPath, Engine::Ref<Engine::UI::Image>(target)));
            })
        // The claims of the host are texts, so scripts give texts.
        .Static(
            "GetJWTToken",
            +[](const std::vector<std::string>& names, const std::vector<std::string>& values, const std::string& key) {
                return G::GetJWTToken(names, std::vector<Engine::JwtClaimValue>(values.begin(), values.end()), key);
            });
}


}  // namespace Quarn::Script
