/*
 * Checks how a Lua table becomes HTTP fields and what a script hears when its request cannot be
 * sent. The fixture puts a new environment over the host registry into the static
 * LuaManager::luaEnv, where the tests pick it up, and resets it afterwards so that it does not
 * leak into the next test.
 */
#include "engine/script/ScriptConvert.h"
#include "src/net/HttpFields.h"
#include "src/script/LuaManager.h"
#include "src/script/ScriptBindings.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/TestWorld.h"

namespace {

using Quarn::LuaManager;

struct SendHttpDataTest : ::testing::Test {
    TestWorld world;
    SendHttpDataTest() { LuaManager::luaEnv = std::make_shared<Engine::LuaEnv>(&Quarn::HostScriptRegistry()); }
    ~SendHttpDataTest() override { LuaManager::luaEnv.reset(); }
};

TEST_F(SendHttpDataTest, TheTablesKeysBecomeFieldsWithDottedKeysFollowedAsPaths) {
    auto& env = *LuaManager::luaEnv;
    env.DoString(R"(
        t = { name = 'kim', level = 12, ok = true, ["user.id"] = 'ignored', user = { id = 42 },
              ["user.none"] = 1, [3] = 'three', nested = {} }
    )");
    auto fields = LuaManager::ScriptTableFields(env.GetGlobal("t"));
    auto text = [&](const char* key) -> std::string {
        const HttpFields::Value* v = fields->Find(key);
        if (!v) return "<absent>";
        if (auto* s = std::get_if<std::string>(v)) return *s;
        // Keeps a field that exists with a null value apart from a key that was never added.
        return std::holds_alternative<std::nullptr_t>(*v) ? "<null>" : "<other>";
    };
    EXPECT_EQ(text("name"), "kim");
    EXPECT_EQ(text("level"), "12");
    EXPECT_EQ(text("ok"), "true");
    EXPECT_EQ(text("user.id"), "42");        // the path, not the key's own value
    EXPECT_EQ(text("user.none"), "<null>");  // a path that leads nowhere
    EXPECT_EQ(text("3"), "<null>");          // no member "3" below the table
    EXPECT_EQ(text("nested"), "<null>");
    // All eight keys of the table are counted, including the three that ended up null.
    EXPECT_EQ(fields->Count(), 8u);

    // A value that is no table gives an empty field set, not a null pointer.
    EXPECT_EQ(LuaManager::ScriptTableFields(Engine::LuaValue())->Count(), 0u);
}

TEST_F(SendHttpDataTest, WithoutAnHttpManagerTheScriptHearsAnError) {
    auto& env = *LuaManager::luaEnv;
    auto lua = std::make_shared<LuaManager>();
    env.Globals().RawSet("lua", lua);
    env.DoString(R"(
        lua:SendHttpData('http://127.0.0.1/x', function(args) got = args.HasError end, { a = 1 })
    )");
    // Read without stepping the world: the callback has already run inside the call.
    EXPECT_TRUE(env.Globals().RawGet<bool>("got"));
    EXPECT_TRUE(world.Capture().Contains("no HTTP manager"));
}

}  // namespace
