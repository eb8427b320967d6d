#include "src/script/LuaManager.h"

#include "engine/content/Catalog.h"
#include "engine/core/Console.h"
#include "engine/core/Time.h"
#include "src/script/ScriptBindings.h"

#include <fmt/format.h>

#include "engine/core/Application.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Quarn {

std::string LuaManager::ModuleAddress(const std::string& name) {
    return fmt::format("{0}{1}.bytes", "Assets/Download/xLuaScript/", name);
}

Engine::ModuleSource LuaManager::MyLoader(const std::string& name) {
    std::string address = ModuleAddress(name);
    auto handle = Engine::Catalog::LoadAsset<Engine::TextAsset>(address);
    std::shared_ptr<Engine::TextAsset> asset = handle.Result();
    if (handle.Status() != Engine::AsyncOperationStatus::Succeeded || !asset) {
        std::string why = handle.ErrorText();
        Engine::Catalog::Release(handle);
        throw std::runtime_error(fmt::format("no script module at {}: {}", address, why));
    }
    std::string text(asset->text());
    Engine::Catalog::Release(handle);  // Lua keeps its own copy of the text
    if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF &&
        static_cast<unsigned char>(text[1]) == 0xBB && static_cast<unsigned char>(text[2]) == 0xBF)
        text.replace(0, 3, "   ");
    return {std::move(text), address};
}

void LuaManager::Init() {
    Engine::Console::Log("执行lua初始化");
    auto env = std::make_shared<Engine::LuaEnv>(&HostScriptRegistry());
    m_Environments.push_back(env);
    luaEnv = env;
    lua_State* L = env->State();
    lua_pushcfunction(L, [](lua_State*) -> int { return 0; });
    lua_setglobal(L, "lua_safe_pin_bind");
    env->SetModuleSearcher(
        [](const std::string& name) -> std::optional<Engine::ModuleSource> { return MyLoader(name); });
    env->DoString("require 'Main'", "chunk");
    if (!luaUpdate) BindHooks(*env);
}

void LuaManager::BindHooks(Engine::LuaEnv& env) {
    auto bind = [&env](const char* name, Engine::LuaFunction& slot) {
        Engine::LuaValue value = env.GetGlobal(name);
        if (value.IsNil()) return;
        if (value.Type() != LUA_TFUNCTION) {
            Engine::Console::Error("script hook {} is a {}, not a function; it stays unbound", name,
                                   lua_typename(env.State(), value.Type()));
            return;
        }
        slot = env.GetGlobalFunction(name);
    };
    bind("update", luaUpdate);
    bind("LoadLuaTable", loadLuaTable);
    bind("CheckMultilingual", checkMultilingual);
    bind("RemoveAddressable", removeAddressable);
}

void LuaManager::DoString(const std::string& text) {
    if (luaEnv) luaEnv->DoString(text, "chunk");
}

void LuaManager::PreLoadLuaTable() {
    if (loadLuaTable) loadLuaTable.Call();
}

void LuaManager::CheckLanguage(int uiFormId, Engine::Transform* transform) {
    if (checkMultilingual) checkMultilingual.Call(uiFormId, transform);
}

void LuaManager::RemoveAddressable(int uiFormId) {
    if (removeAddressable) removeAddressable.Call(uiFormId);
}

void LuaManager::OnUpdate() {
    CallUpdate(Engine::Time::deltaTime());
}

void LuaManager::CallUpdate(float deltaTime) {
    if (luaUpdate) luaUpdate.Call(deltaTime);
}

std::shared_ptr<RetValue> LuaManager::GetRetValue(const std::string& json) {
    auto doc = JsonData::Parse(json);
    auto ret = std::make_shared<RetValue>();
    if (auto v = doc->Get(std::string("HasError"))) ret->HasError = v->GetBoolean();
    if (auto v = doc->Get(std::string("ErrorMsg")); v && !v->IsNull()) ret->ErrorMsg = v->GetString();
    ret->Value = doc->Get(std::string("Value"));
    return ret;
}

std::shared_ptr<JsonData> LuaManager::GetJsonData(const std::string& json) {
    return JsonData::Parse(json);
}

std::optional<std::string> LuaManager::GetJsonDataValue(const std::shared_ptr<JsonData>& value,
                                                        const std::string& name) {
    if (!value) return std::nullopt;
    auto member = value->Get(name);
    if (!member) return std::nullopt;
    return member->IsString() ? member->GetString() : member->ToJson();
}

void LuaManager::GetPBBuffer(const std::string& pbName, BaseAction<std::vector<uint8_t>> onComplete) {
    std::string address = fmt::format("Assets/Download/xLuaScript/PB/{0}.proto.txt", pbName);
    auto handle = Engine::Catalog::LoadAssetAsync<Engine::TextAsset>(address);
    handle.Completed([onComplete, address](const Engine::AsyncOperationHandle<Engine::TextAsset>& done) {
        auto h = done;
        std::shared_ptr<Engine::TextAsset> asset = h.Result();
        if (h.Status() != Engine::AsyncOperationStatus::Succeeded || !asset) {
            Engine::Console::Error("protocol schema {} could not be loaded: {}", address, h.ErrorText());
            return;
        }
        std::vector<uint8_t> bytes(asset->bytes().begin(), asset->bytes().end());
        Engine::Catalog::Release(h);  // the bytes are copied; released even when the callback raises
        if (onComplete) onComplete(bytes);
    });
}

std::string LuaManager::LoadProtoBufFile(const std::string& fileName) {
    if (fileName.empty() || fileName == "." || fileName == ".." ||
        fileName.find_first_of(std::string_view("/\\\0", 3)) != std::string::npos)
        throw std::invalid_argument("LoadProtoBufFile takes a plain file name, not \"" + fileName + "\"");
    std::filesystem::path path = std::filesystem::path(Engine::Application::persistentDataPath()) / "download" /
                                 "xLuaScript" / "PB" / (fileName + ".proto");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("could not find file \"" + path.string() + "\"");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace Quarn
