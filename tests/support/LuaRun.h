#pragma once
// Runs a Lua function body in an environment and gives back its first result as text
// (tostring), for tests of the script bridge:
//   EXPECT_EQ(LuaRun(env, "return 1 + 1"), "2");

#include "engine/script/LuaEnv.h"

#include <string>

inline std::string LuaRun(Engine::LuaEnv& env, const std::string& body) {
    env.DoString("local r = (function() " + body + " end)() __r = tostring(r)");
    return env.Globals().RawGet<std::string>("__r");
}
