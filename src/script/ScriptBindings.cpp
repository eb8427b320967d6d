#include "src/script/ScriptBindings.h"

#include "engine/script/EngineBindings.h"
#include "src/script/LuaComponent.h"
#include "src/script/LuaManager.h"
#include "src/script/ScriptNames.h"

#include <fmt/format.h>

namespace Quarn {

namespace Script {

void BindScript(Engine::ScriptRegistry& reg) {
    BindClass<LuaManager>(reg)
        .Method("DoString", &LuaManager::DoString)
        .Method("PreLoadLuaTable", &LuaManager::PreLoadLuaTable)
        .Method("CheckLanguage", &LuaManager::CheckLanguage)
        .Method("RemoveAddressable", &LuaManager::RemoveAddressable)
        .Method("OnUpdate", &LuaManager::OnUpdate)
        .Method("GetPBBuffer", &LuaManager::GetPBBuffer)
        .Method("LoadProtoBufFile", &LuaManager::LoadProtoBufFile);
    BindClass<LuaComponent>(reg)
        .ReadOnlyField("LoadDataTableMS", &LuaComponent::LoadDataTableMS)
        .Method("LoadDataTable", &LuaComponent::LoadDataTable);
}

void BindUndefinedEnums(Engine::ScriptRegistry& reg) {
    for (const char* name : {"LoadingType", "DialogFormType", "UIFormShowMode", "TouchDirection", "ZoomType"})
        reg.Table(name).WarnOnFirstRead(
            fmt::format("the enum {} has no values in this host; its members read as nil", name));
}

}  // namespace Script

Engine::ScriptRegistry& HostScriptRegistry() {
    static Engine::ScriptRegistry registry;
    static const bool built = [] {
        Engine::BindEngineClasses(registry);
        Script::BindCore(registry);
        Script::BindData(registry);
        Script::BindScript(registry);
        Script::BindUndefinedEnums(registry);
        registry.Finalize();
        return true;
    }();
    (void)built;
    return registry;
}

}  // namespace Quarn
