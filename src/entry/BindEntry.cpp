#include "src/entry/BindEntry.h"

#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/script/ScriptConvert.h"
#include "engine/ui/Image.h"
#include "src/base/ScriptNames.h"
#include "src/boot/DownloadManager.h"
#include "src/core/DataManager.h"
#include "src/core/EasySaveManager.h"
#include "src/core/EventManager.h"
#include "src/core/FsmBase.h"
#include "src/core/FsmManager.h"
#include "src/core/GameObjManager.h"
#include "src/core/SettingManager.h"
#include "src/core/TaskManager.h"
#include "src/core/TimeManager.h"
#include "src/data/LocalizationManager.h"
#include "src/data/tables/DataTableManager.h"
#include "src/entry/GameEntry.h"
#include "src/entry/IUpdateComponent.h"
#include "src/entry/ProcedureChangeScene.h"
#include "src/entry/ProcedureCheckVersion.h"
#include "src/entry/ProcedureEnterGame.h"
#include "src/entry/ProcedureGameLevel.h"
#include "src/entry/ProcedureLaunch.h"
#include "src/entry/ProcedureLogin.h"
#include "src/entry/ProcedureManager.h"
#include "src/entry/ProcedurePreload.h"
#include "src/entry/ProcedureSelectRole.h"
#include "src/entry/ProcedureWorldMap.h"
#include "src/entry/QuarnBaseComponent.h"
#include "src/net/HttpManager.h"
#include "src/net/SocketManager.h"
#include "src/resources/AddressableManager.h"
#include "src/resources/PoolManager.h"
#include "src/resources/QuarnSceneManager.h"
#include "src/script/LuaComponent.h"
#include "src/script/LuaManager.h"
#include "src/ui/CommonFunc.h"
#include "src/ui/FontManager.h"
#include "src/ui/QuarnUIManager.h"
#include "src/ui/UIEffectManager.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace Quarn::Script {

// The script names of the classes bound here: scripts reach each as CS.<name>.
// clang-format off
template <> inline constexpr std::string_view ScriptName<GameEntry> = "Quarn.GameEntry";
template <> inline constexpr std::string_view ScriptName<QuarnBaseComponent> = "Quarn.QuarnBaseComponent";
template <> inline constexpr std::string_view ScriptName<IUpdateComponent> = "Quarn.IUpdateComponent";
template <> inline constexpr std::string_view ScriptName<ProcedureBase> = "Quarn.ProcedureBase";
template <> inline constexpr std::string_view ScriptName<ProcedureLaunch> = "Quarn.ProcedureLaunch";
template <> inline constexpr std::string_view ScriptName<ProcedureCheckVersion> = "Quarn.ProcedureCheckVersion";
template <> inline constexpr std::string_view ScriptName<ProcedurePreload> = "Quarn.ProcedurePreload";
template <> inline constexpr std::string_view ScriptName<ProcedureChangeScene> = "Quarn.ProcedureChangeScene";
template <> inline constexpr std::string_view ScriptName<ProcedureLogin> = "Quarn.ProcedureLogin";
template <> inline constexpr std::string_view ScriptName<ProcedureSelectRole> = "Quarn.ProcedureSelectRole";
template <> inline constexpr std::string_view ScriptName<ProcedureEnterGame> = "Quarn.ProcedureEnterGame";
template <> inline constexpr std::string_view ScriptName<ProcedureWorldMap> = "Quarn.ProcedureWorldMap";
template <> inline constexpr std::string_view ScriptName<ProcedureGameLevel> = "Quarn.ProcedureGameLevel";
template <> inline constexpr std::string_view ScriptName<ProcedureManager> = "Quarn.ProcedureManager";
// clang-format on

namespace {

// The phases and the manager's view of them. The machine itself is generic: scripts see it as
// its non-generic base.
void BindProcedures(Engine::ScriptRegistry& reg) {
    using PM = ProcedureManager;
    BindClass<PM>(reg)
        .Base<ManagerBase>()
        .Property(
            "CurrProcedureState", +[](const PM& m) { return static_cast<int32_t>(m.CurrProcedureState()); })
        .Property<&PM::CurrProcedure>("CurrProcedure")
        .Property(
            "CuurFsm", +[](const PM& m) -> std::shared_ptr<FsmBase> { return m.CuurFsm(); });
    using PB = ProcedureBase;
    BindClass<PB>(reg)
        .Method<&PB::OnEnter>("OnEnter")
        .Method<&PB::OnUpdate>("OnUpdate")
        .Method<&PB::OnLeave>("OnLeave")
        .Method<&PB::OnDestroy>("OnDestroy")
        .Property(
            "CurrFsm", +[](const PB& p) -> std::shared_ptr<FsmBase> { return p.CurrFsm.lock(); });
    BindClass<ProcedureLaunch>(reg).Base<PB>().Method<&ProcedureLaunch::GetCallBack>("GetCallBack");
    BindClass<ProcedureCheckVersion>(reg).Base<PB>();
    using PP = ProcedurePreload;
    BindClass<PP>(reg)
        .Base<PB>()
        .Field("m_TargetProgress", &PP::m_TargetProgress)
        .Field("m_CurrProgress", &PP::m_CurrProgress)
        .Field("m_PreloadParams", &PP::m_PreloadParams)
        .Field("PreLoadJsonNum", &PP::PreLoadJsonNum);
    BindClass<ProcedureChangeScene>(reg).Base<PB>();
    BindClass<ProcedureLogin>(reg).Base<PB>();
    BindClass<ProcedureSelectRole>(reg).Base<PB>();
    BindClass<ProcedureEnterGame>(reg).Base<PB>();
    BindClass<ProcedureWorldMap>(reg).Base<PB>();
    BindClass<ProcedureGameLevel>(reg).Base<PB>();
}

}  // namespace

void BindEntry(Engine::ScriptRegistry& reg) {
    BindClass<ProcedureManager>(reg).Method(
        "ChangeState", static_cast<void (ProcedureManager::*)(int64_t)>(&ProcedureManager::ChangeState));
    BindProcedures(reg);
    BindClass<QuarnBaseComponent>(reg).Base<QuarnComponent>().Method<&QuarnBaseComponent::Shutdown>("Shutdown");
    BindClass<IUpdateComponent>(reg)
        .Method<&IUpdateComponent::OnUpdate>("OnUpdate")
        .Property<&IUpdateComponent::InstanceID>("InstanceID");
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
        .StaticField("Download", &G::Download)
        .StaticField("EasySave", &G::EasySave)
        .StaticField("FontManager", &G::FontManager)
        .StaticField("UIEffectManager", &G::UIEffectManager)
        .Method<&G::ReplaceImageFormLocal>("ReplaceImageFormLocal")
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
