// Bound objects in Lua: lookups, casts, the identity cache and argument errors.

#include "engine/core/Console.h"
#include "engine/script/ScriptRegistry.h"

#include <fmt/format.h>

#include <cstring>
#include <new>
#include <random>
#include <string>
#include <vector>

namespace Engine::ScriptDetail {

// The result is null both when the environment has no registry and when the type is not bound, so
// callers need a single test.
const ClassInfo* FindClass(lua_State* L, std::type_index type) {
    const ScriptRegistry* reg = LuaEnvCore::Of(L)->registry;
    return reg ? reg->Find(type) : nullptr;
}

// A class counts as deriving from itself. The walk follows the b.info links that
// ScriptRegistry::Finalize resolves, and a null on either side gives false.
bool Derives(const ClassInfo* from, const ClassInfo* to) {
    if (!from || !to) return false;
    if (from == to) return true;
    for (const auto& b : from->bases)
        if (Derives(b.info, to)) return true;
    return false;
}

// Applies one up conversion per inheritance link, since a base part may sit at another address
// than the whole object. For C from B from A, casting C to A runs the up of C's link, then that of
// B's. When several paths lead to the target, the first base registered wins; null means there is
// no path.
void* CastTo(const ClassInfo* from, void* ptr, const ClassInfo* to) {
    if (!from || !to || !ptr) return nullptr;
    if (from == to) return ptr;
    for (const auto& b : from->bases)
        if (void* q = CastTo(b.info, b.up(ptr), to)) return q;
    return nullptr;
}

namespace {
// ptr of class base seen as class derived (a base of derived, directly or not); null if not.
void* DownCast(const ClassInfo* derived, const ClassInfo* base, void* ptr) {
    if (derived == base) return ptr;
    // The search climbs with ptr unchanged and converts on the way back. For C from B from A, the
    // A pointer is returned as it is, B's link takes it down to B, then C's link takes it down to
    // C.
    for (const auto& b : derived->bases)
        if (void* q = DownCast(b.info, base, ptr)) return b.down(q);
    return nullptr;
}
}  // namespace

const ClassInfo* MostDerived(lua_State* L, const ClassInfo* cls, std::type_index dynamicType, void*& ptr) {
    if (cls && cls->type == dynamicType) return cls;
    const ClassInfo* dyn = FindClass(L, dynamicType);
    if (!dyn || !cls) return cls;
    // The class and ptr change together or not at all, because a pointer adjusted for one class
    // must not be read as another. If dyn does not reach cls, the caller keeps both as they were.
    if (void* q = DownCast(dyn, cls, ptr)) {
        ptr = q;
        return dyn;
    }
    return cls;
}

const ClassInfo* MostDerivedObject(lua_State* L, const ClassInfo* cls, Object& object, void*& ptr) {
    const ScriptRegistry* reg = LuaEnvCore::Of(L)->registry;
    const ClassInfo* found = reg ? reg->ObjectClass(object) : nullptr;
    if (!found || found == cls) return cls;
    // The pointer is rebuilt from the Object itself, so no inheritance path between cls and found
    // is needed.
    ptr = found->fromObject(&object);
    return found;
}

// Drawn once per process; the low bit is forced on, so the cookie is never zero and zeroed memory
// cannot match it.
const uint64_t kHolderCookie = [] {
    std::random_device rd;
    return (static_cast<uint64_t>(rd()) << 32 | rd()) | 1;
}();

namespace {
// Pushes the identity cache of a class.
void PushIdentityCache(lua_State* L, LuaEnvCore* env, const ClassInfo* cls) {
    auto id = static_cast<size_t>(cls->id);
    // Class ids index this vector, which grows on demand. With 2 slots and id 5 it becomes 6 long,
    // and slots 2 to 5 hold LUA_NOREF, meaning no table yet.
    if (env->identityCaches.size() <= id) env->identityCaches.resize(id + 1, LUA_NOREF);
    if (env->identityCaches[id] != LUA_NOREF) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, env->identityCaches[id]);
        return;
    }
    lua_newtable(L);
    lua_createtable(L, 0, 1);
    // Weak values let the collector take a userdata that scripts have dropped; a strong cache
    // would keep each one alive until the environment closes.
    lua_pushliteral(L, "v");
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
    // luaL_ref pops what it stores, so a copy is pushed first and the table itself stays on the
    // stack for the caller.
    lua_pushvalue(L, -1);
    env->identityCaches[id] = luaL_ref(L, LUA_REGISTRYINDEX);
}
}  // namespace

void PushHolder(lua_State* L, ObjectHolder&& h, bool identity) {
    LuaEnvCore* env = LuaEnvCore::Of(L);
    // A userdata made by a finalizer while the environment closes is never finalized: what it
    // would hold (the object, or the engine object's weak reference) is not handed out then.
    if (env->closing && h.kind != HolderKind::Raw) return lua_pushnil(L);
    // The address is read before h is moved from below, and it is the key within the cache of h's
    // class.
    void* key = h.ptr;
    if (identity) {
        PushIdentityCache(L, env, h.cls);
        if (lua_rawgetp(L, -1, key) == LUA_TUSERDATA) {
            auto* old = static_cast<ObjectHolder*>(lua_touserdata(L, -1));
            // The object's userdata, unless this push brings ownership that one lacks.
            bool weaker = h.kind == HolderKind::Shared && old->kind != HolderKind::Shared;
            if (old->cookie == kHolderCookie && old->Get() == key && !weaker) {
                lua_remove(L, -2);
                return;
            }
        }
        // Drops the failed lookup, nil or a userdata that cannot be reused, leaving the cache
        // table on top for the store further down.
        lua_pop(L, 1);
    }
    const ClassInfo* cls = h.cls;
    void* mem = lua_newuserdatauv(L, sizeof(ObjectHolder), 0);
    h.cookie = kHolderCookie;
    // The holder is constructed before the metatable is attached, so nothing reached through the
    // metatable meets raw memory.
    new (mem) ObjectHolder(std::move(h));
    lua_rawgeti(L, LUA_REGISTRYINDEX, env->metatables[static_cast<size_t>(cls->id)]);
    lua_setmetatable(L, -2);
    if (identity) {
        lua_pushvalue(L, -1);
        // Replaces an entry that was passed over above. After a Raw userdata is followed by a
        // Shared push of the same object, later identity pushes find the Shared one.
        lua_rawsetp(L, -3, key);
        lua_remove(L, -2);
    }
}

// Still pushes one value, so callers that count results keep a balanced stack.
void PushUnbound(lua_State* L, const char* typeName) {
    Console::Error("script bridge: a value of the unbound type {} reads as nil", typeName);
    lua_pushnil(L);
}

const char* ClassName(const ClassInfo* cls) {
    return cls ? cls->scriptName.c_str() : "a bound object";
}

// Holders are tested first, because lua_type would report a bound object as plain userdata.
// Numbers are split by subtype: 3 gives "integer", 3.0 gives "number".
std::string TypeNameAt(lua_State* L, int index) {
    if (ObjectHolder* h = ToHolder(L, index)) return ClassName(h->cls);
    int t = lua_type(L, index);
    if (t == LUA_TNUMBER) return lua_isinteger(L, index) ? "integer" : "number";
    return lua_typename(L, t);
}

void ArgError(lua_State* L, int index, const char* expected) {
    std::string msg = fmt::format("{} expected, got {}", expected, TypeNameAt(L, index));
    luaL_argerror(L, index, msg.c_str());
    throw std::logic_error("unreachable");  // luaL_argerror does not return
}

void DestroyedError(lua_State* L, const ClassInfo* cls) {
    luaL_error(L, "the %s has been destroyed", ClassName(cls));
    throw std::logic_error("unreachable");
}

// Pushes exactly one value. typeid compares exact types with no conversion, so an int16_t matches
// no branch here and goes on to the pushers of the registry.
void PushAny(lua_State* L, const std::any& value) {
    if (!value.has_value()) return lua_pushnil(L);
    const std::type_info& t = value.type();
    if (t == typeid(LuaValue)) return std::any_cast<const LuaValue&>(value).Push(L);
    if (t == typeid(LuaFunction)) return std::any_cast<const LuaFunction&>(value).Push(L);
    if (t == typeid(int32_t)) return lua_pushinteger(L, std::any_cast<int32_t>(value));
    if (t == typeid(int64_t)) return lua_pushinteger(L, std::any_cast<int64_t>(value));
    if (t == typeid(uint32_t)) return lua_pushinteger(L, std::any_cast<uint32_t>(value));
    if (t == typeid(uint16_t)) return lua_pushinteger(L, std::any_cast<uint16_t>(value));
    if (t == typeid(float)) return lua_pushnumber(L, std::any_cast<float>(value));
    if (t == typeid(double)) return lua_pushnumber(L, std::any_cast<double>(value));
    if (t == typeid(bool)) return lua_pushboolean(L, std::any_cast<bool>(value));
    if (t == typeid(std::string)) {
        // Pushed with its length, so a string with embedded zero bytes arrives whole.
        const auto& s = std::any_cast<const std::string&>(value);
        return (void)lua_pushlstring(L, s.data(), s.size());
    }
    if (t == typeid(const char*)) return (void)lua_pushstring(L, std::any_cast<const char*>(value));
    if (t == typeid(std::vector<std::any>)) {  // an object array: a table of its items, 1-based
        const auto& items = std::any_cast<const std::vector<std::any>&>(value);
        lua_createtable(L, static_cast<int>(items.size()), 0);
        lua_Integer k = 1;
        // An empty item becomes nil but still uses up its index: 7, empty, "a" fills t[1] and t[3]
        // and leaves a hole at t[2].
        for (const auto& item : items) {
            PushAny(L, item);
            lua_rawseti(L, -2, k++);
        }
        return;
    }
    const ScriptRegistry* reg = LuaEnvCore::Of(L)->registry;
    if (reg && reg->PushAny(L, value)) return;
    PushUnbound(L, t.name());
}

// Expects the error value on top of the stack, and cuts the stack back to top once the text has
// been copied, as Lua may free the string after it is popped.
ScriptError TakeError(LuaEnvCore& env, int status, int top) {
    lua_State* L = env.L;
    std::string traceback;
    if (const char* s = lua_tostring(L, -1))
        traceback = s;
    else
        traceback = status == LUA_ERRMEM ? "not enough memory" : "error object is not a string";
    // Without a recorded message the traceback text serves as both. The record is cleared next so
    // that a later error cannot pick up this one's message.
    std::string message = env.lastErrorMessage.empty() ? traceback : env.lastErrorMessage;
    env.lastErrorMessage.clear();
    lua_settop(L, top);
    return ScriptError(std::move(message), std::move(traceback));
}

}  // namespace Engine::ScriptDetail
