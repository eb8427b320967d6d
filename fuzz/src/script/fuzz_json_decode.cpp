// JSON text from outside decoded by the scripts' "rapidJosn" module, then encoded back.
#include "engine/core/Console.h"
#include "engine/script/LuaEnv.h"

#include <cstddef>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::unique_ptr<Engine::LuaEnv> env = [] {
        Engine::Console::SetEcho(false);
        auto e = std::make_unique<Engine::LuaEnv>();
        e->DoString(R"(
            json = require('rapidJosn')
            function probe(text)
                local v = json.decode(text)
                if v ~= nil then
                    local again = json.decode(json.encode(v))
                    assert(again ~= nil)
                end
            end)");
        return e;
    }();
    lua_State* L = env->State();
    lua_getglobal(L, "probe");
    lua_pushlstring(L, reinterpret_cast<const char*>(data), size);
    if (lua_pcall(L, 1, 0, 0) != LUA_OK) __builtin_trap();  // neither decode nor re-encoding may raise
    lua_settop(L, 0);
    return 0;
}
