// "socket.core" is lua-socket's C library, linked in; "socket" is its Lua front, embedded from
// the installed package at build time (socket_lua.cpp).

#include "engine/script/LuaEnv.h"
#include "engine/script/ScriptModules.h"

#include <string_view>

extern "C" int luaopen_socket_core(lua_State* L);

namespace Engine::ScriptModules {

extern const std::string_view kSocketLua;

int OpenSocketCore(lua_State* L) {
    return luaopen_socket_core(L);
}

int OpenSocket(lua_State* L) {
    if (luaL_loadbufferx(L, kSocketLua.data(), kSocketLua.size(), "=socket", "t") != LUA_OK) return lua_error(L);
    lua_pushvalue(L, 1);  // the module name, as require passes it
    lua_call(L, 1, 1);
    return 1;
}

}  // namespace Engine::ScriptModules
