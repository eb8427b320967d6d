/*
 * Checks how LuaManager starts Lua and calls into it. Init creates the environment in the static
 * luaEnv, runs the module Main from the content catalog and then binds certain global functions as
 * hooks, which the Call methods and their like use afterwards. Modules must therefore be written
 * before Init. The tests read results back as Lua globals, and the fixture drops the static
 * environment at the end.
 */
#include "engine/content/Catalog.h"
#include "engine/script/ScriptConvert.h"
#include "src/script/LuaManager.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/CatalogTestRoot.h"
#include "tests/support/TestWorld.h"

namespace {

using Quarn::LuaManager;

struct LuaManagerTest : ::testing::Test {
    TestWorld world;
    CatalogTestRoot content;
    LuaManager lua;

    ~LuaManagerTest() override { LuaManager::luaEnv.reset(); }

    void Module(const std::string& name, std::string_view text) {
        content.Write(LuaManager::ModuleAddress(name), text);
    }
    // Takes a whole Lua expression, not just a name: its text is stored in the global __r of the
    // current environment and read back, so an unset global gives "nil".
    std::string Global(const std::string& name) {
        LuaManager::luaEnv->DoString("__r = tostring(" + name + ")");
        return LuaManager::luaEnv->Globals().RawGet<std::string>("__r");
    }
};

TEST_F(LuaManagerTest, ModulesLoadByAddressUnderTheirAddressAsChunkName) {
    Module("Main", "main_source = debug.getinfo(1, 'S').source login = require 'ui.Login'");
    Module("ui.Login", "return debug.getinfo(1, 'S').source");
    lua.Init();
    EXPECT_TRUE(world.Capture().Contains("执行lua初始化"));
    EXPECT_EQ(Global("main_source"), "Assets/Download/xLuaScript/Main.bytes");
    EXPECT_EQ(Global("login"), "Assets/Download/xLuaScript/ui.Login.bytes");  // the dot stays
    EXPECT_EQ(Global("type(lua_safe_pin_bind)"), "function");
    // select('#', ...) counts returned values, so 0 means the function returns nothing at all,
    // which differs from returning nil.
    EXPECT_EQ(Global("select('#', lua_safe_pin_bind({}, 1))"), "0");
    // Every module handle is given back once its text is copied.
    EXPECT_EQ(Engine::Catalog::LoadCount(), 2);
    EXPECT_EQ(Engine::Catalog::ReleaseCount(), 2);
    EXPECT_EQ(Engine::Catalog::LiveAssetCount(), 0);
}

TEST_F(LuaManagerTest, AByteOrderMarkBecomesSpacesAndNothingElseChanges) {
    // Only a full three-byte mark at the very start is replaced, one space for each byte, so the
    // length stays the same. A cut-off mark or one after another character passes through
    // unchanged.
    struct Case {
        std::string text, loaded;
    } cases[] = {
        {"\xEF\xBB\xBFreturn 1", "   return 1"},
        {"\xEF", "\xEF"},
        {"\xEF\xBB", "\xEF\xBB"},
        {"x\xEF\xBB\xBF", "x\xEF\xBB\xBF"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        Module("m" + std::to_string(i), cases[i].text);
        EXPECT_EQ(LuaManager::MyLoader("m" + std::to_string(i)).text, cases[i].loaded) << i;
    }
    // Line numbers are those of the text as written.
    Module("Main", "\xEF\xBB\xBF-- first line\nerror('on line two')");
    try {
        lua.Init();
        FAIL();
    } catch (const Engine::ScriptError& e) {
        EXPECT_EQ(e.Message(), "[string \"Assets/Download/xLuaScript/Main.bytes\"]:2: on line two");
    }
}

TEST_F(LuaManagerTest, AMissingModuleIsACatchableScriptError) {
    // The missing module must surface as an error that pcall can catch inside Main, so Init itself
    // succeeds.
    Module("Main", "ok, err = pcall(require, 'nowhere')");
    lua.Init();
    EXPECT_EQ(Global("ok"), "false");
    EXPECT_NE(Global("err").find("Assets/Download/xLuaScript/nowhere.bytes"), std::string::npos);
}

TEST_F(LuaManagerTest, AnErrorInMainStopsInitBeforeTheHooks) {
    Module("Main", "function update() end\nerror('main failed')");
    EXPECT_THROW(lua.Init(), Engine::ScriptError);
    // update was already defined when Main failed, so an unset hook shows that binding waits until
    // Main has finished.
    EXPECT_FALSE(lua.HasUpdateHook());
    // Without any Main at all, the same.
    LuaManager other;
    // Pointing the catalog at another folder takes Main away from the second manager.
    Engine::Catalog::InitializeLocal(content.Path() / "empty");
    EXPECT_THROW(other.Init(), Engine::ScriptError);
}

TEST_F(LuaManagerTest, HooksAreReadOnceAndOnlyFunctionsBind) {
    Module("Main", R"(
        calls = {}
        function update(dt) calls[#calls + 1] = 'update ' .. dt end
        function LoadLuaTable() calls[#calls + 1] = 'tables' end
        function RemoveAddressable(id) calls[#calls + 1] = 'remove ' .. id end
        CheckMultilingual = 5
    )");
    lua.Init();
    EXPECT_TRUE(world.Capture().Contains("script hook CheckMultilingual is a number, not a function"));
    EXPECT_FALSE(lua.checkMultilingual);
    // 0.5 is exact in a float, so Lua prints it as 0.5; 0.1f would show extra digits.
    lua.CallUpdate(0.5f);
    lua.PreLoadLuaTable();
    lua.RemoveAddressable(12);
    lua.CheckLanguage(3, nullptr);  // unbound: skipped
    EXPECT_EQ(Global("table.concat(calls, ',')"), "update 0.5,tables,remove 12");
    // Defining a hook later changes nothing: the globals are read once.
    lua.DoString("function CheckMultilingual() calls[#calls + 1] = 'late' end");
    lua.CheckLanguage(3, nullptr);
    EXPECT_EQ(Global("#calls"), "3");
}

TEST_F(LuaManagerTest, ASecondInitKeepsTheFirstEnvironmentForTheHooks) {
    Module("Main", "generation = (generation or 0) + 1 function update(dt) ticks = (ticks or 0) + 1 end");
    lua.Init();
    auto first = LuaManager::luaEnv;
    lua.Init();
    ASSERT_NE(LuaManager::luaEnv, first);
    // Collecting in both environments would free an update function that the hook did not keep
    // alive.
    first->FullGC();
    LuaManager::luaEnv->FullGC();
    lua.CallUpdate(0.1f);
    lua.CallUpdate(0.1f);
    // Both calls counted in the first environment, where the bound update was defined.
    EXPECT_EQ(first->Globals().RawGet<int64_t>("ticks"), 2);
    EXPECT_EQ(Global("ticks"), "nil");  // the new environment's update is not the hook
    EXPECT_EQ(lua.Environments().size(), 2u);
}

}  // namespace
