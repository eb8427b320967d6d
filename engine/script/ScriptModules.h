#pragma once
// The built-in modules every environment preloads: "pb" (protocol buffers over schemas parsed
// at run time), "rapidJosn" (JSON), "socket" and "socket.core" (lua-socket).

#include <lua.hpp>

namespace Engine {

class LuaEnv;

namespace ScriptModules {

void PreloadAll(LuaEnv& env);

int OpenPb(lua_State* L);
int OpenRapidJson(lua_State* L);
int OpenSocketCore(lua_State* L);
int OpenSocket(lua_State* L);

}  // namespace ScriptModules
}  // namespace Engine
