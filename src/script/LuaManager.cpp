/*
 * Creates Lua environments, feeds them module text from the content catalog, and carries calls
 * both ways between host and scripts. Init makes an environment current in luaEnv and runs Main
 * through MyLoader, then BindHooks turns global functions into the hook fields. The per-frame and
 * form calls go through those fields and do nothing while a field is empty. In the other
 * direction, scripts get JSON parsing, schema files and HTTP posts, for which ScriptTableFields
 * flattens a Lua table. Script errors are contained for the hooks alone; DoString lets them out to
 * its caller.
 */
#include "src/script/LuaManager.h"

#include "engine/content/Catalog.h"
#include "engine/core/Console.h"
#include "engine/core/ScriptErrorLog.h"
#include "engine/core/Time.h"
#include "src/core/ClassObjectPool.h"
#include "src/core/FrameworkSlots.h"
#include "src/net/HttpManager.h"
#include "src/net/NetSlots.h"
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
        // The error text is read while the handle is still held, since the release ends its use.
        std::string why = handle.ErrorText();
        Engine::Catalog::Release(handle);
        throw std::runtime_error(fmt::format("no script module at {}: {}", address, why));
    }
    std::string text(asset->text());
    Engine::Catalog::Release(handle);  // Lua keeps its own copy of the text
    // The size test keeps the three reads inside short texts. The casts matter where char is
    // signed: there a plain 0xEF byte would compare as -17 and never match.
    if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF &&
        static_cast<unsigned char>(text[1]) == 0xBB && static_cast<unsigned char>(text[2]) == 0xBF)
        text.replace(0, 3, "   ");
    return {std::move(text), address};
}

void LuaManager::Init() {
    Engine::Console::Log("执行lua初始化");
    auto env = std::make_shared<Engine::LuaEnv>(&HostScriptRegistry());
    m_Environments.push_back(env);
    // Made current before Main runs, so DoString and ScriptTableFields already work on this
    // environment when Main reaches them. If Main raises, the environment stays current and
    // listed.
    luaEnv = env;
    lua_State* L = env->State();
    lua_pushcfunction(L, [](lua_State*) -> int { return 0; });
    lua_setglobal(L, "lua_safe_pin_bind");
    env->SetModuleSearcher(
        [](const std::string& name) -> std::optional<Engine::ModuleSource> { return MyLoader(name); });
    env->DoString("require 'Main'", "chunk");
    // A bound update is what counts as already bound; the other three hooks are not looked at.
    if (!luaUpdate) BindHooks(*env);
}

void LuaManager::BindHooks(Engine::LuaEnv& env) {
    auto bind = [&env](const char* name, Engine::LuaFunction& slot) {
        Engine::LuaValue value = env.GetGlobal(name);
        // Nil is the ordinary case of a hook the scripts do not define, so it passes without a
        // message; a table is refused below even when it is callable.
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

// The hooks' errors stay with the scripts: each is logged with the hook's name, and the host goes on.
void LuaManager::PreLoadLuaTable() {
    if (loadLuaTable) Engine::GuardScript("LuaManager: the script hook LoadLuaTable", [&] { loadLuaTable.Call(); });
}

void LuaManager::CheckLanguage(int uiFormId, Engine::Transform* transform) {
    if (!checkMultilingual) return;
    Engine::GuardScript(
        [&] { return fmt::format("LuaManager: the script hook CheckMultilingual of form {}", uiFormId); },
        [&] { checkMultilingual.Call(uiFormId, transform); });
}

void LuaManager::RemoveAddressable(int uiFormId) {
    if (!removeAddressable) return;
    Engine::GuardScript(
        [&] { return fmt::format("LuaManager: the script hook RemoveAddressable of form {}", uiFormId); },
        [&] { removeAddressable.Call(uiFormId); });
}

void LuaManager::OnUpdate() {
    CallUpdate(Engine::Time::deltaTime());
}

void LuaManager::CallUpdate(float deltaTime) {
    if (luaUpdate) Engine::GuardScript("LuaManager: the script hook update", [&] { luaUpdate.Call(deltaTime); });
}

std::shared_ptr<RetValue> LuaManager::GetRetValue(const std::string& json) {
    auto doc = JsonData::Parse(json);
    // Checked here because Get on an array or a number gives nil for a name, which would read as a
    // reply without an error.
    if (!doc->IsObject()) throw std::invalid_argument("the reply is not a JSON object");
    auto ret = std::make_shared<RetValue>();
    if (auto v = doc->Get(std::string("HasError"))) ret->HasError = v->GetBoolean();
    // A null ErrorMsg leaves the message empty, whereas a null HasError raises in GetBoolean.
    if (auto v = doc->Get(std::string("ErrorMsg")); v && !v->IsNull()) ret->ErrorMsg = v->GetString();
    // A missing Value leaves a null pointer here; a Value of JSON null gives a JsonData whose
    // IsNull is true.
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
    // A member 7 gives "7", [1, 2] gives "[1,2]", and JSON null gives the text "null", unlike the
    // nullopt of a missing member.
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
    // The length 3 makes the NUL part of the searched set. "login" passes, "a/login" and ".."
    // raise, and "a..b" passes because dots are refused only as the whole name.
    if (fileName.empty() || fileName == "." || fileName == ".." ||
        fileName.find_first_of(std::string_view("/\\\0", 3)) != std::string::npos)
        throw std::invalid_argument("LoadProtoBufFile takes a plain file name, not \"" + fileName + "\"");
    std::filesystem::path path = std::filesystem::path(Engine::Application::persistentDataPath()) / "download" /
                                 "xLuaScript" / "PB" / (fileName + ".proto");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("could not find file \"" + path.string() + "\"");
    std::ostringstream text;
    // An empty file gives an empty string: inserting an empty buffer just sets the fail state of
    // text, which str() ignores.
    text << in.rdbuf();
    return text.str();
}

namespace {

// The value at `path` below the table at the top of the stack, pushed (nil when a step is missing).
void PushPath(lua_State* L, int table, const std::string& path) {
    lua_pushvalue(L, table);
    size_t start = 0;
    // Each step replaces the parent by its child, so exactly one value is left on the stack. For
    // "user.id" in {user = {id = 7}} the top is the outer table, then {id = 7}, then 7. With user
    // = 5 the second step finds no table and leaves nil. The lookups are raw, so metatables are
    // not consulted.
    while (true) {
        size_t dot = path.find('.', start);
        std::string part = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (!lua_istable(L, -1)) {
            lua_pop(L, 1);
            lua_pushnil(L);
            return;
        }
        lua_pushlstring(L, part.data(), part.size());
        lua_rawget(L, -2);
        lua_remove(L, -2);
        if (dot == std::string::npos) return;
        start = dot + 1;
    }
}

}  // namespace

std::shared_ptr<HttpFields> LuaManager::ScriptTableFields(const Engine::LuaValue& luaTable) {
    std::shared_ptr<HttpFields> fields;
    if (auto pool = Framework.ClassObjects) fields = pool->Dequeue<HttpFields>();
    if (!fields) fields = std::make_shared<HttpFields>();
    // Cleared whether pooled or new, so no field of an earlier use can be posted.
    fields->Clear();
    std::shared_ptr<Engine::LuaEnv> env = luaEnv;
    if (!env || luaTable.Type() != LUA_TTABLE) return fields;
    lua_State* L = env->State();
    const int top = lua_gettop(L);
    luaTable.Push(L);
    const int table = lua_gettop(L);
    lua_pushnil(L);
    while (lua_next(L, table) != 0) {
        // The key is converted on a copy, because lua_next needs the original unchanged to find
        // the next entry.
        lua_pushvalue(L, -2);
        size_t n = 0;
        const char* k = luaL_tolstring(L, -1, &n);
        std::string name(k, n);
        lua_pop(L, 3);  // the text, the key copy and the value; the key stays for lua_next
        // The value is looked up again by name instead of taken from lua_next, so a dotted key
        // reaches the nested value: with t["user.id"] = true and t.user = {id = 7}, the field
        // user.id is posted as "7".
        PushPath(L, table, name);
        HttpFields::Value value = nullptr;
        if (lua_type(L, -1) == LUA_TSTRING || lua_type(L, -1) == LUA_TNUMBER) {
            size_t len = 0;
            const char* v = luaL_tolstring(L, -1, &len);
            value = std::string(v, len);
            lua_pop(L, 1);
        } else if (lua_isboolean(L, -1)) {
            value = std::string(lua_toboolean(L, -1) ? "true" : "false");
        }
        lua_pop(L, 1);
        fields->Set(name, std::move(value));
    }
    // Drops the table pushed above, so the caller's stack is as it was.
    lua_settop(L, top);
    return fields;
}

void LuaManager::SendHttpData(const std::string& url, HttpSendDataCallBack callBack, const Engine::LuaValue& luaTable) {
    std::shared_ptr<::HttpManager> http = Net.Http;
    if (!http) {
        Engine::Console::Error("SendHttpData {}: no HTTP manager", url);
        auto args = std::make_shared<HttpCallBackArgs>();
        args->HasError = true;
        // Both fields carry the message, so a callback that reads just Value gets it too.
        args->ErrorMsg = args->Value = "no HTTP manager";
        if (callBack) callBack(args);
        return;
    }
    http->SendData(url, std::move(callBack), true, false, ScriptTableFields(luaTable));
}

}  // namespace Quarn
