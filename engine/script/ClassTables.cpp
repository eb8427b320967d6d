#include "engine/script/ClassTables.h"

#include "engine/core/Console.h"

#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Engine::ScriptDetail {

void RaiseCaught(lua_State* L, const std::exception& e) {
    // The text is copied into Lua before the error leaves the handler (and ends the exception).
    luaL_where(L, 1);
    lua_pushstring(L, e.what());
    lua_concat(L, 2);
    lua_error(L);
    throw std::logic_error("unreachable");  // lua_error does not return
}

int Invoke(lua_State* L, const Callable& c, int first) {
    return Guarded(L, [&] { return c.Call(L, first); });
}

namespace {

int NoOverload(lua_State* L, const OverloadSet& set, int n) {
    for (int i = 1; i <= n; ++i)
        if (ObjectHolder* h = ToHolder(L, i); h && !h->Get()) DestroyedError(L, h->cls);
    std::string types;
    for (int i = 1; i <= n; ++i) types += (i > 1 ? ", " : "") + TypeNameAt(L, i);
    return luaL_error(L, "no overload of %s.%s takes (%s)", ClassName(set.owner), set.name.c_str(), types.c_str());
}

}  // namespace

int WrongArgumentCount(lua_State* L) {
    NoOverload(L, *static_cast<const OverloadSet*>(lua_touserdata(L, lua_upvalueindex(2))), lua_gettop(L));
    throw std::logic_error("unreachable");  // NoOverload raises
}

namespace {

int Dispatch(lua_State* L, const OverloadSet& set) {
    int n = lua_gettop(L);
    const Callable* best = nullptr;
    if (set.items.size() == 1) {
        if (set.items[0]->Takes(n)) best = set.items[0];
    } else {
        int bestScore = 0;
        for (const Callable* c : set.items) {
            if (!c->Takes(n)) continue;
            int s = c->Score(L, 1);
            if (s > bestScore) {
                bestScore = s;
                best = c;
            }
        }
    }
    if (!best) return NoOverload(L, set, n);
    return Invoke(L, *best, 1);
}

int CallSet(lua_State* L) {
    return Dispatch(L, *static_cast<const OverloadSet*>(lua_touserdata(L, lua_upvalueindex(1))));
}

// A member with one overload: no scoring, the callable's own argument checks report a bad one.
int CallSingle(lua_State* L) {
    const auto& set = *static_cast<const OverloadSet*>(lua_touserdata(L, lua_upvalueindex(1)));
    const Callable& c = *set.items.front();
    int n = lua_gettop(L);
    if (!c.Takes(n)) return NoOverload(L, set, n);
    return Invoke(L, c, 1);
}

// The closure running an overload set; a member with one overload runs its own C function.
void PushSet(lua_State* L, const OverloadSet& set) {
    if (set.items.size() == 1 && set.items.front()->single) {
        lua_pushlightuserdata(L, const_cast<Callable*>(set.items.front()));
        lua_pushlightuserdata(L, const_cast<OverloadSet*>(&set));
        lua_pushcclosure(L, set.items.front()->single, 2);
        return;
    }
    lua_pushlightuserdata(L, const_cast<OverloadSet*>(&set));
    lua_pushcclosure(L, set.items.size() == 1 ? CallSingle : CallSet, 1);
}

// The __eq of a class with its own equality operator: Lua asks it whatever the other operand
// is, and operands that no overload takes are not equal.
int CallEq(lua_State* L) {
    const auto& set = *static_cast<const OverloadSet*>(lua_touserdata(L, lua_upvalueindex(1)));
    int n = lua_gettop(L);
    for (const Callable* c : set.items)
        if (c->Takes(n) && c->Score(L, 1)) return Dispatch(L, set);
    lua_pushboolean(L, 0);
    return 1;
}

int CallConstructor(lua_State* L) {
    const auto& set = *static_cast<const OverloadSet*>(lua_touserdata(L, lua_upvalueindex(1)));
    // Called by hand (getmetatable(CS.X).__call()) the class table may be missing.
    if (lua_gettop(L) == 0) return luaL_error(L, "the constructor of %s is called on its class", ClassName(set.owner));
    lua_remove(L, 1);  // the class table
    return Dispatch(L, set);
}

// A missing key (a metamethod called by hand) reads as nil.
const char* KeyText(lua_State* L, int i) {
    int t = lua_type(L, i);
    return t == LUA_TSTRING ? lua_tostring(L, i) : lua_typename(L, t == LUA_TNONE ? LUA_TNIL : t);
}

// The accessors below share their upvalues: 1 the member table (methods as functions,
// properties as light userdata of their slots), 2 the class. The key is at index 2.
const ClassInfo* UpvalueClass(lua_State* L) {
    return static_cast<const ClassInfo*>(lua_touserdata(L, lua_upvalueindex(2)));
}
// Looks the key up in the member table; leaves the entry on top and returns its Lua type.
int LookUpKey(lua_State* L) {
    lua_pushvalue(L, 2);
    return lua_rawget(L, lua_upvalueindex(1));
}
const PropertySlot* SlotOnTop(lua_State* L) {
    return static_cast<const PropertySlot*>(lua_touserdata(L, -1));
}

// Instance __index(obj, key). Lua calls it with exactly the two; called by hand with more, the
// result is still the value on top. A getter of a live bound object's own class is found by the
// key's address and the object's class, and read through its fast path, without touching the
// member table (called by hand with an object of another class, that class's getter reads it).
// Anything else looks the key up in the member table: methods, and getters whose object is
// another value or destroyed go through their full call, which raises the error.
int InstanceIndex(lua_State* L) {
    const AddressMap& getters = LuaEnvCore::Of(L)->getters;
    if (ObjectHolder* h = ToHolder(L, 1))
        if (const void* key = lua_topointer(L, 2))
            if (void* self = h->Get())
                if (auto* get = static_cast<const Callable*>(getters.Find(key, h->cls))) {
                    int n = Guarded(L, [&] { return get->read(*get, L, *h, self); });
                    if (n >= 0) return n;
                }
    int t = LookUpKey(L);
    if (t == LUA_TFUNCTION) return 1;
    if (t != LUA_TLIGHTUSERDATA)
        return luaL_error(L, "%s has no member '%s'", ClassName(UpvalueClass(L)), KeyText(L, 2));
    const PropertySlot* slot = SlotOnTop(L);
    if (!slot->get) return luaL_error(L, "%s.%s cannot be read", ClassName(UpvalueClass(L)), KeyText(L, 2));
    lua_settop(L, 1);
    return Invoke(L, *slot->get, 1);
}

// Class table __index(t, key): static properties and constants.
int StaticIndex(lua_State* L) {
    lua_settop(L, 2);
    if (LookUpKey(L) != LUA_TLIGHTUSERDATA)
        return luaL_error(L, "%s has no static member '%s'", ClassName(UpvalueClass(L)), KeyText(L, 2));
    const PropertySlot* slot = SlotOnTop(L);
    if (!slot->get) return luaL_error(L, "%s.%s cannot be read", ClassName(UpvalueClass(L)), KeyText(L, 2));
    lua_settop(L, 0);
    return Invoke(L, *slot->get, 1);
}

// __newindex(obj or t, key, value): instance setters take (obj, value), static ones (value).
template <bool kStatic>
int NewIndex(lua_State* L) {
    lua_settop(L, 3);
    if (LookUpKey(L) != LUA_TLIGHTUSERDATA)
        return luaL_error(L, "%s has no settable %smember '%s'", ClassName(UpvalueClass(L)), kStatic ? "static " : "",
                          KeyText(L, 2));
    const PropertySlot* slot = SlotOnTop(L);
    if (!slot->set) return luaL_error(L, "%s.%s is read-only", ClassName(UpvalueClass(L)), KeyText(L, 2));
    lua_settop(L, 3);
    lua_remove(L, 2);
    if (kStatic) lua_remove(L, 1);
    return Invoke(L, *slot->set, 1);
}

// An empty enum table warns once on its first read: upvalues: text, done flag.
int WarnIndex(lua_State* L) {
    if (!lua_toboolean(L, lua_upvalueindex(2))) {
        Console::Warning(lua_tostring(L, lua_upvalueindex(1)));
        lua_pushboolean(L, 1);
        lua_replace(L, lua_upvalueindex(2));
    }
    lua_pushnil(L);
    return 1;
}

// Whether the running C function was called by the collector as a finalizer. A script can also
// call a metatable's __gc itself, from a callback of a member that runs on the very object; only
// the collector's call may free it. A finalizer run while the collector is entered from a debug
// hook reports as called by the hook (a hook itself is never given a bound object).
bool CalledAsFinalizer(lua_State* L) {
    lua_Debug ar;
    if (!lua_getstack(L, 0, &ar) || !lua_getinfo(L, "n", &ar) || !ar.namewhat) return false;
    if (std::strcmp(ar.namewhat, "hook") == 0) return true;
    return std::strcmp(ar.namewhat, "metamethod") == 0 && ar.name && std::strcmp(ar.name, "__gc") == 0;
}

// After its finalizer a userdata can still be reached (from another finalizer); it then no
// longer reads as a bound object. Called by a script, with anything, it does nothing.
int HolderGc(lua_State* L) {
    ObjectHolder* h = ToHolder(L, 1);
    if (!h) return 0;
    // Forgotten first, whoever calls: found again, it is checked again.
    LuaEnvCore::Of(L)->lastHolder = nullptr;
    if (!CalledAsFinalizer(L)) return 0;
    h->~ObjectHolder();
    h->cookie = 0;
    return 0;
}

int HolderEq(lua_State* L) {
    ObjectHolder* a = ToHolder(L, 1);
    ObjectHolder* b = ToHolder(L, 2);
    lua_pushboolean(L, a && b && a->Get() && a->Get() == b->Get());
    return 1;
}

int HolderToString(lua_State* L) {
    ObjectHolder* h = ToHolder(L, 1);
    if (!h) return luaL_tolstring(L, 1, nullptr), 1;
    if (!h->Get())
        lua_pushfstring(L, "%s (destroyed)", ClassName(h->cls));
    else
        lua_pushfstring(L, "%s: %p", ClassName(h->cls), h->Get());
    return 1;
}

// The table at a dotted path below the table on top, created as needed; left on top.
void PathTable(lua_State* L, std::string_view path) {
    size_t start = 0;
    while (start <= path.size()) {
        size_t dot = path.find('.', start);
        std::string part(path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        lua_pushlstring(L, part.data(), part.size());
        if (lua_rawget(L, -2) != LUA_TTABLE) {
            lua_pop(L, 1);
            lua_newtable(L);
            lua_pushlstring(L, part.data(), part.size());
            lua_pushvalue(L, -2);
            lua_rawset(L, -4);
        }
        lua_remove(L, -2);
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
}

void SetLight(lua_State* L, const char* name, const void* p) {
    lua_pushlightuserdata(L, const_cast<void*>(p));
    lua_setfield(L, -2, name);
}

// Lists the fast getters of class c (its member table on top) in the environment's getter index.
void IndexGetters(lua_State* L, const ClassInfo& c) {
    LuaEnvCore* env = LuaEnvCore::Of(L);
    for (const auto& [name, slot] : c.flatProperties) {
        if (!slot.get || !slot.get->read) continue;
        lua_pushlstring(L, name.data(), name.size());
        lua_pushlstring(L, name.data(), name.size());
        const void* key = lua_topointer(L, -1);
        // A name made twice as one string is the string every script's key of that name is.
        if (key == lua_topointer(L, -2)) env->getters.Insert(key, &c, slot.get);
        lua_pop(L, 2);
    }
    // The member table keeps the names for the life of the environment.
    auto id = static_cast<size_t>(c.id);
    if (env->memberTables.size() <= id) env->memberTables.resize(id + 1, LUA_NOREF);
    lua_pushvalue(L, -1);
    env->memberTables[id] = luaL_ref(L, LUA_REGISTRYINDEX);
}

void BuildMetatable(lua_State* L, const ClassInfo& c) {
    lua_newtable(L);
    lua_pushstring(L, c.scriptName.c_str());
    lua_setfield(L, -2, "__name");
    // members: methods as closures, properties as their slots
    lua_newtable(L);
    for (const auto& [name, set] : c.flatMethods) {
        PushSet(L, set);
        lua_setfield(L, -2, name.c_str());
    }
    for (const auto& [name, slot] : c.flatProperties) SetLight(L, name.c_str(), &slot);
    IndexGetters(L, c);
    lua_pushvalue(L, -1);
    lua_pushlightuserdata(L, const_cast<ClassInfo*>(&c));
    lua_pushcclosure(L, NewIndex<false>, 2);
    lua_setfield(L, -3, "__newindex");
    lua_pushlightuserdata(L, const_cast<ClassInfo*>(&c));
    lua_pushcclosure(L, InstanceIndex, 2);
    lua_setfield(L, -2, "__index");
    lua_pushcfunction(L, HolderGc);
    lua_setfield(L, -2, "__gc");
    lua_pushcfunction(L, HolderEq);
    lua_setfield(L, -2, "__eq");
    lua_pushcfunction(L, HolderToString);
    lua_setfield(L, -2, "__tostring");
    for (const auto& [name, set] : c.flatMetas) {
        lua_pushlightuserdata(L, const_cast<OverloadSet*>(&set));
        lua_pushcclosure(L, name == "__eq" ? CallEq : CallSet, 1);
        lua_setfield(L, -2, name.c_str());
    }
}

void FillClassTable(lua_State* L, const ClassInfo& c) {
    // Static methods and constants live in the table itself; static properties behind it.
    for (const auto& [name, set] : c.flatStaticMethods) {
        PushSet(L, set);
        lua_setfield(L, -2, name.c_str());
    }
    lua_newtable(L);  // metatable
    if (!c.warnOnFirstRead.empty()) {
        lua_pushstring(L, c.warnOnFirstRead.c_str());
        lua_pushboolean(L, 0);
        lua_pushcclosure(L, WarnIndex, 2);
        lua_setfield(L, -2, "__index");
        lua_setmetatable(L, -2);
        return;
    }
    lua_newtable(L);  // static properties
    for (const auto& [name, slot] : c.flatStaticProperties) SetLight(L, name.c_str(), &slot);
    // An enum's values are plain integers in its table.
    if (c.isEnum)
        for (const auto& [name, m] : c.statics)
            if (m.get) {
                Invoke(L, *m.get, 1);
                lua_setfield(L, -4, name.c_str());
            }
    lua_pushvalue(L, -1);
    lua_pushlightuserdata(L, const_cast<ClassInfo*>(&c));
    lua_pushcclosure(L, NewIndex<true>, 2);
    lua_setfield(L, -3, "__newindex");
    lua_pushlightuserdata(L, const_cast<ClassInfo*>(&c));
    lua_pushcclosure(L, StaticIndex, 2);
    lua_setfield(L, -2, "__index");
    if (!c.flatConstructors.items.empty()) {
        lua_pushlightuserdata(L, const_cast<OverloadSet*>(&c.flatConstructors));
        lua_pushcclosure(L, CallConstructor, 1);
        lua_setfield(L, -2, "__call");
    }
    lua_setmetatable(L, -2);
}

}  // namespace

void InstallClasses(lua_State* L, const ScriptRegistry& registry) {
    LuaEnvCore* env = LuaEnvCore::Of(L);
    env->metatables.assign(registry.Classes().size(), LUA_NOREF);
    lua_newtable(L);  // CS
    for (const auto& c : registry.Classes()) {
        BuildMetatable(L, *c);
        env->metatables[static_cast<size_t>(c->id)] = luaL_ref(L, LUA_REGISTRYINDEX);
        lua_pushvalue(L, -1);
        PathTable(L, c->scriptName);
        FillClassTable(L, *c);
        lua_pop(L, 1);
    }
    lua_setglobal(L, "CS");
}

}  // namespace Engine::ScriptDetail
