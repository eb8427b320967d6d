/*
 * Keeps script values alive for the host by parking each in the Lua registry under a reference
 * owned by a shared slot. Operations first lock the slot's environment and fall back to nil or
 * nothing when it is gone. Functions are also listed by address, so repeated handles share a slot.
 */
#include "engine/script/LuaValue.h"

namespace Engine {

LuaRefSlot::~LuaRefSlot() {
    auto e = env.lock();
    if (!e || e->closing || !e->L) return;
    // Erased before the reference goes, since a collected function's address may be reused by
    // another.
    if (functionKey) e->functions.erase(functionKey);
    luaL_unref(e->L, LUA_REGISTRYINDEX, ref);
}

LuaValue LuaValue::FromStack(lua_State* L, int index) {
    LuaValue v;
    if (lua_isnoneornil(L, index)) return v;
    LuaEnvCore* core = LuaEnvCore::Of(L);
    lua_pushvalue(L, index);
    v.m_Slot = std::make_shared<LuaRefSlot>(core->self, luaL_ref(L, LUA_REGISTRYINDEX));
    return v;
}

void LuaValue::Push(lua_State* L) const {
    auto env = LiveEnv();
    // References are plain indices into one registry; in another environment the same number could
    // name an unrelated value.
    if (!env || env.get() != LuaEnvCore::Of(L)) return lua_pushnil(L);
    lua_rawgeti(L, LUA_REGISTRYINDEX, m_Slot->ref);
}

int LuaValue::Type() const {
    auto env = LiveEnv();
    if (!env) return LUA_TNIL;
    int t = lua_rawgeti(env->L, LUA_REGISTRYINDEX, m_Slot->ref);
    lua_pop(env->L, 1);
    return t;
}

bool LuaValue::SameAs(const LuaValue& other) const {
    auto a = LiveEnv(), b = other.LiveEnv();
    // Two empty or closed handles both stand for nil, so they compare equal.
    if (!a || !b) return !a && !b;
    if (a != b) return false;
    lua_State* L = a->L;
    lua_rawgeti(L, LUA_REGISTRYINDEX, m_Slot->ref);
    lua_rawgeti(L, LUA_REGISTRYINDEX, other.m_Slot->ref);
    bool same = lua_rawequal(L, -1, -2) != 0;
    lua_pop(L, 2);
    return same;
}

void LuaValue::SetMetatable(const LuaValue& metatable) const {
    auto env = LiveEnv();
    if (!env) return;
    lua_State* L = env->L;
    lua_rawgeti(L, LUA_REGISTRYINDEX, m_Slot->ref);
    if (lua_istable(L, -1)) {
        metatable.Push(L);
        lua_setmetatable(L, -2);
    }
    lua_pop(L, 1);
}

LuaFunction LuaFunction::FromStack(lua_State* L, int index) {
    LuaFunction f;
    if (lua_type(L, index) != LUA_TFUNCTION) return f;
    LuaEnvCore* core = LuaEnvCore::Of(L);
    const void* address = lua_topointer(L, index);
    auto it = core->functions.find(address);
    if (it != core->functions.end()) {
        // An entry whose last handle is gone fails to lock and is overwritten below.
        if (auto slot = it->second.lock()) {
            f.m_Slot = std::move(slot);
            return f;
        }
    }
    lua_pushvalue(L, index);
    auto slot = std::make_shared<LuaRefSlot>(core->self, luaL_ref(L, LUA_REGISTRYINDEX));
    slot->functionKey = address;
    core->functions[address] = slot;
    f.m_Slot = std::move(slot);
    return f;
}

}  // namespace Engine
