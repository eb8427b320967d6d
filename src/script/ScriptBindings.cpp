/*
 * Builds the registry of C++ classes that Lua scripts reach, and binds the script host's own
 * classes into it. The first call of HostScriptRegistry runs a fixed list of binder functions,
 * then the binders collected by AddHostBinder, then the tables of undefined enums, and finalizes
 * the result; later calls return the same object. The list of added binders and the flag that
 * closes it are one shared static, read by both AddHostBinder and HostScriptRegistry. A binder
 * from elsewhere therefore has to be added before anything asks for the registry.
 */
#include "src/script/ScriptBindings.h"

#include "engine/core/Console.h"
#include "engine/script/EngineBindings.h"
#include "src/audio/BindAudio.h"
#include "src/boot/BindBoot.h"
#include "src/core/BindCore.h"
#include "src/data/BindData.h"
#include "src/net/BindNet.h"
#include "src/resources/BindResources.h"
#include "src/script/LuaComponent.h"
#include "src/script/LuaForm.h"
#include "src/script/LuaManager.h"
#include "src/ui/BindEngineUI.h"
#include "src/ui/BindSkeleton.h"
#include "src/ui/BindTween.h"
#include "src/ui/BindUI.h"
#include "src/widgets/BindWidgets.h"
#include "src/widgets/BindWidgetsBattle.h"
#include "src/widgets/BindWidgetsLists.h"
#include "src/widgets/BindWidgetsNumbers.h"
#include "src/widgets/BindWidgetsTouch.h"
#include "src/widgets/BindWidgetsTweens.h"

#include <vector>
#include "src/base/ScriptNames.h"

#include <fmt/format.h>

namespace Quarn {

namespace Script {

// The script names of the classes bound here: scripts reach each as CS.<name>.
// clang-format off
template <> inline constexpr std::string_view ScriptName<LuaManager> = "Quarn.LuaManager";
// BindClass is given just a type and the registry, so the script path comes from these
// specializations: LuaComponent is reached as CS.Quarn.LuaComponent. They have to stand above
// BindScript, because a template may not be specialized after its first use for that type.
template <> inline constexpr std::string_view ScriptName<LuaComponent> = "Quarn.LuaComponent";
template <> inline constexpr std::string_view ScriptName<JsonData> = "Quarn.JsonData";
template <> inline constexpr std::string_view ScriptName<RetValue> = "Quarn.RetValue";
template <> inline constexpr std::string_view ScriptName<LuaForm> = "Quarn.LuaForm";
template <> inline constexpr std::string_view ScriptName<LuaCom> = "Quarn.LuaCom";
template <> inline constexpr std::string_view ScriptName<LuaComGroup> = "Quarn.LuaComGroup";
// clang-format on

void BindScript(Engine::ScriptRegistry& reg) {
    // The chain registers methods alone, with no constructor, so a script can call a manager it is
    // handed but gets no way here to create one.
    BindClass<LuaManager>(reg)
        .Method<&LuaManager::DoString>("DoString")
        .Method<&LuaManager::PreLoadLuaTable>("PreLoadLuaTable")
        .Method<&LuaManager::CheckLanguage>("CheckLanguage")
        .Method<&LuaManager::RemoveAddressable>("RemoveAddressable")
        .Method<&LuaManager::OnUpdate>("OnUpdate")
        .Method<&LuaManager::GetRetValue>("GetRetValue")
        .Method<&LuaManager::GetJsonData>("GetJsonData")
        .Method<&LuaManager::GetJsonDataValue>("GetJsonDataValue")
        .Method<&LuaManager::GetPBBuffer>("GetPBBuffer")
        .Method<&LuaManager::LoadProtoBufFile>("LoadProtoBufFile")
        .Method<&LuaManager::SendHttpData>("SendHttpData");
    using J = JsonData;
    // Get is overloaded in C++, so each cast picks one version: a string key for objects, an
    // int32_t index for arrays. Both go under the same script name, and both return a shared_ptr
    // to the child node.
    BindClass<J>(reg)
        .Method("Get", static_cast<std::shared_ptr<J> (J::*)(const std::string&) const>(&J::Get))
        .Method("Get", static_cast<std::shared_ptr<J> (J::*)(int32_t) const>(&J::Get))
        .Property<&J::Count>("Count")
        .Property<&J::Keys>("Keys")
        .Property<&J::IsObject>("IsObject")
        .Property<&J::IsArray>("IsArray")
        .Property<&J::IsString>("IsString")
        .Property<&J::IsInt>("IsInt")
        .Property<&J::IsLong>("IsLong")
        .Property<&J::IsDouble>("IsDouble")
        .Property<&J::IsBoolean>("IsBoolean")
        .Property<&J::IsNull>("IsNull")
        .Method<&J::GetString>("GetString")
        .Method<&J::GetInt>("GetInt")
        .Method<&J::GetLong>("GetLong")
        .Method<&J::GetDouble>("GetDouble")
        .Method<&J::GetBoolean>("GetBoolean")
        .Method<&J::ToJson>("ToJson");
    // Scripts can create a RetValue themselves and fill its three fields, since a constructor is
    // registered and the fields are writable.
    BindClass<RetValue>(reg)
        .Constructor<>()
        .Field("HasError", &RetValue::HasError)
        .Field("ErrorMsg", &RetValue::ErrorMsg)
        .Field("Value", &RetValue::Value);
    BindClass<LuaComponent>(reg)
        .Base<ManagerBase>()
        .Method<&LuaComponent::Shutdown>("Shutdown")
        .ReadOnlyField("LoadDataTableMS", &LuaComponent::LoadDataTableMS)
        .Method<&LuaComponent::LoadDataTable>("LoadDataTable");
    // The chunk's address as text ("" for none).
    BindClass<LuaForm>(reg)
        .Base<UIFormBase>()
        .Field("m_LuaComGroups", &LuaForm::m_LuaComGroups)
        .Property(
            "luaScript", +[](const LuaForm& f) { return f.luaScript.address; },
            +[](LuaForm& f, const std::string& address) { f.luaScript.address = address; });
    BindClass<LuaComGroup>(reg).ValueType().Field("Name", &LuaComGroup::Name).Field("LuaComs", &LuaComGroup::LuaComs);
    BindClass<LuaCom>(reg)
        .ValueType()
        .Field("Name", &LuaCom::Name)
        .Field("Type", &LuaCom::Type)
        .Field("ComObj", &LuaCom::ComObj)
        .Field("m_InstanceId", &LuaCom::m_InstanceId)
        .Method<&LuaCom::OnComObjChange>("OnComObjChange")
        .Method<&LuaCom::OnTypeChange>("OnTypeChange");
}

// Each name gets a table of its own and a message with that name in it, so the warning for
// ZoomType begins "the enum ZoomType has no values". An enum that gains a real binding should
// leave this list.
void BindUndefinedEnums(Engine::ScriptRegistry& reg) {
    for (const char* name : {"LoadingType", "DialogFormType", "UIFormShowMode", "TouchDirection", "ZoomType"})
        reg.Table(name).WarnOnFirstRead(
            fmt::format("the enum {} has no values in this host; its members read as nil", name));
}

namespace {

// Binders waiting to run, in the order they were added. built turns true once they have all run,
// and from then on the list is closed.
struct HostBinders {
    std::vector<Binder> added;
    bool built = false;
};

// The static sits inside a function so that it is constructed on the first call. AddHostBinder can
// thus be called from another file's static initializer, whatever order those run in.
HostBinders& Binders() {
    static HostBinders binders;
    return binders;
}

}  // namespace

// Duplicates are not filtered: a function added twice runs twice. The pointer is stored unchecked
// and called later, so it must name a real function.
bool AddHostBinder(Binder binder) {
    if (Binders().built) {
        Engine::Console::Error("script bindings: a binder added after the registry was built is ignored");
        return false;
    }
    Binders().added.push_back(binder);
    return true;
}

}  // namespace Script

Engine::ScriptRegistry& HostScriptRegistry() {
    static Engine::ScriptRegistry registry;
    // The initializer of a local static runs once, even if threads race to the first call. A
    // binder must use the registry it is passed and not call HostScriptRegistry, because
    // re-entering this initialization is undefined behaviour.
    static const bool built = [] {
        Engine::BindEngineClasses(registry);
        Script::BindEngineUI(registry);
        Script::BindTween(registry);
        Script::BindSkeleton(registry);
        Script::BindCore(registry);
        Script::BindData(registry);
        Script::BindResources(registry);
        Script::BindAudio(registry);
        Script::BindNet(registry);
        Script::BindBoot(registry);
        Script::BindUI(registry);
        Script::BindWidgets(registry);
        Script::BindWidgetsTouch(registry);
        Script::BindWidgetsLists(registry);
        Script::BindWidgetsNumbers(registry);
        Script::BindWidgetsBattle(registry);
        Script::BindWidgetsTweens(registry);
        Script::BindScript(registry);
        for (Script::Binder binder : Script::Binders().added) binder(registry);
        // Set only after the loop, so that the flag means the added binders have run.
        Script::Binders().built = true;
        Script::BindUndefinedEnums(registry);
        // Comes last, after the final table has been registered.
        registry.Finalize();
        return true;
    }();
    (void)built;
    return registry;
}

}  // namespace Quarn
