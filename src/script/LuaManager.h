#pragma once
// LuaManager (GameEntry::Lua): the script host. Owns the script environments, loads script
// modules from content by address, runs `Main` and binds the four global hooks the host calls:
//   update(deltaTime)                      every frame, ninth in the entry component's order
//   LoadLuaTable()                         once, when Preload has loaded its forms
//   CheckMultilingual(formId, transform)   during a script form's initialisation
//   RemoveAddressable(formId)              at a script form's close
//
// Init (called by the Login procedure) writes "执行lua初始化", creates a new environment (an
// earlier one stays alive: the hooks stay bound to the first environment's functions, as forms
// made afterwards use the new one), installs "lua_safe_pin_bind", runs "require 'Main'" and
// binds the hooks once. An error in Main comes out of Init as Engine::ScriptError, before the
// hooks are bound. A hook global that is neither nil nor a function is left unbound with a
// console error. A hook that raises is logged with its name (Engine::ScriptErrorLog,
// "LuaManager: the script hook update raised: ...") and the host goes on.
//
// Modules: require(name) loads the text asset "Assets/Download/xLuaScript/<name>.bytes" (the
// name unchanged, dots included) with a blocking catalog load and runs it under that address as
// its chunk name; a leading UTF-8 byte-order mark is overwritten with three spaces so lines and
// lengths stay. The load handle is released as soon as the text is copied. A module with no
// content raises a script error in the requiring chunk.
//
// "lua_safe_pin_bind" is a global function that does nothing: the content calls it, and the
// host has nothing for it to do.

#include "engine/core/Transform.h"
#include "engine/script/LuaEnv.h"
#include "src/base/BaseAction.h"
#include "src/core/ManagerBase.h"
#include "src/net/HttpFields.h"
#include "src/net/HttpSendDataCallBack.h"
#include "src/script/JsonData.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quarn {

class LuaManager : public ManagerBase {
public:
    // The current script environment; null before the first Init.
    static inline std::shared_ptr<Engine::LuaEnv> luaEnv;

    // The bound hooks (empty when not bound).
    Engine::LuaFunction luaUpdate;
    Engine::LuaFunction loadLuaTable;
    Engine::LuaFunction checkMultilingual;
    Engine::LuaFunction removeAddressable;

    void Init() override;
    // Runs text in the global environment under the chunk name "chunk".
    void DoString(const std::string& text);

    void PreLoadLuaTable();
    void CheckLanguage(int uiFormId, Engine::Transform* transform);
    void RemoveAddressable(int uiFormId);
    void OnUpdate();
    void Dispose() {}

    // The entry component's per-frame call of `update`.
    bool HasUpdateHook() const { return static_cast<bool>(luaUpdate); }
    void CallUpdate(float deltaTime);

    // ---- host services for scripts ----
    // The reply's HasError, ErrorMsg and Value by exact member name; a member of the wrong type,
    // text that is not JSON and JSON that is not an object are errors.
    std::shared_ptr<RetValue> GetRetValue(const std::string& json);
    std::shared_ptr<JsonData> GetJsonData(const std::string& json);
    // A member's text: a string without quotes, any other value as compact JSON; nil when the
    // member is missing (or the value is not an object).
    std::optional<std::string> GetJsonDataValue(const std::shared_ptr<JsonData>& value, const std::string& name);
    // Loads "Assets/Download/xLuaScript/PB/<pbName>.proto.txt" and calls onComplete with its bytes
    // in a later frame; the load is released after the callback. A missing schema never calls
    // back and writes a console error.
    void GetPBBuffer(const std::string& pbName, BaseAction<std::vector<uint8_t>> onComplete);
    // The text of "<persistent data>/download/xLuaScript/PB/<fileName>.proto". Only a plain base
    // name is taken (no folder separator, "..", NUL or absolute path): anything else, and a
    // missing file, is an error.
    std::string LoadProtoBufFile(const std::string& fileName);

    // Posts the fields of a script table through the HTTP manager: every key of the table, in
    // its iteration order, with the value at that key read as a path of nested tables when the
    // key has dots ("user.id" is t.user.id); strings and numbers go as text, booleans as true or
    // false, anything else (a missing path included) as null. Without an HTTP manager the
    // callback gets an error at once.
    void SendHttpData(const std::string& url, HttpSendDataCallBack callBack, const Engine::LuaValue& luaTable);
    // The fields SendHttpData posts for a script table (empty when it is not a table).
    static std::shared_ptr<HttpFields> ScriptTableFields(const Engine::LuaValue& luaTable);

    // The module loader: the text and chunk name of a module, or an exception naming the
    // address when the content has none.
    static Engine::ModuleSource MyLoader(const std::string& name);
    static std::string ModuleAddress(const std::string& name);

    // Every environment made by Init, kept alive for the hooks and forms bound to them.
    const std::vector<std::shared_ptr<Engine::LuaEnv>>& Environments() const { return m_Environments; }

private:
    void BindHooks(Engine::LuaEnv& env);

    std::vector<std::shared_ptr<Engine::LuaEnv>> m_Environments;
};

}  // namespace Quarn
