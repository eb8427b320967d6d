#pragma once
// How host objects live in Lua. Every bound object a script holds is a full userdata with one
// ObjectHolder in it:
//   Shared     a host object (or a copy of a value) kept alive by the userdata (std::shared_ptr);
//   EngineRef  an engine object held weakly (like Engine::Ref): once the object is destroyed the
//              holder yields null, so a call on it raises a clean script error and a read of it
//              from the host side gives nil;
//   Raw        a host object that outlives every environment (static services); not owned.
// `ptr` always points to an object of the holder's class `cls`.

#include "engine/core/Object.h"
#include "engine/script/LuaEnvCore.h"

#include <lua.hpp>

#include <cstdint>
#include <memory>
#include <typeindex>

namespace Engine {

struct ClassInfo;

enum class HolderKind : uint8_t { Shared, EngineRef, Raw };

struct ObjectHolder {
    uint64_t cookie = 0;  // kHolderCookie while alive; tells a holder from any other userdata
    const ClassInfo* cls = nullptr;
    void* ptr = nullptr;
    HolderKind kind = HolderKind::Shared;
    std::shared_ptr<void> strong;
    std::weak_ptr<void> weak;
    const Object* object = nullptr;  // EngineRef: the engine object, to see it destroyed

    // The object, or null once an engine object is destroyed.
    void* Get() const {
        if (kind == HolderKind::EngineRef && (weak.expired() || object->IsDestroyed())) return nullptr;
        return ptr;
    }
};

namespace ScriptDetail {

extern const uint64_t kHolderCookie;

// The bound class of a C++ type in L's environment, or null.
const ClassInfo* FindClass(lua_State* L, std::type_index type);
// For a polymorphic object: the most derived bound class of its dynamic type below `cls`, with
// ptr moved to it. Returns cls unchanged when none is bound.
const ClassInfo* MostDerived(lua_State* L, const ClassInfo* cls, std::type_index dynamicType, void*& ptr);
// ptr (of class from) seen as class to; null when from does not derive to.
// For an engine object: its most derived bound class (ScriptRegistry::ObjectClass), with ptr
// moved to it; cls and ptr unchanged when none is bound.
const ClassInfo* MostDerivedObject(lua_State* L, const ClassInfo* cls, Object& object, void*& ptr);
void* CastTo(const ClassInfo* from, void* ptr, const ClassInfo* to);
bool Derives(const ClassInfo* from, const ClassInfo* to);

// Pushes a new userdata for h; reference holders (not copies of values) are first looked up in
// the environment's identity cache, so one object is one userdata while the script holds it.
void PushHolder(lua_State* L, ObjectHolder&& h, bool identity);
// Pushes nil and writes a console error for an object whose class is not bound.
void PushUnbound(lua_State* L, const char* typeName);
// The holder at index, or null when the value is not a bound object. The holder found last is
// remembered (LuaEnvCore::lastHolder), so reading the same object again skips the check of its
// length; its finalizer forgets it before its memory can be freed (a host object's metatable, and
// so its finalizer, cannot be replaced by scripts).
inline ObjectHolder* ToHolder(lua_State* L, int index) {
    // Only userdata have an address and only full ones a length of their own (a light one has 0).
    auto* h = static_cast<ObjectHolder*>(lua_touserdata(L, index));
    if (!h) return nullptr;
    LuaEnvCore* env = LuaEnvCore::Of(L);
    if (h == env->lastHolder) return h;
    if (lua_rawlen(L, index) != sizeof(ObjectHolder) || h->cookie != kHolderCookie) return nullptr;
    env->lastHolder = h;
    return h;
}
// The bound class of T in L's environment, remembered per type for the last registry asked.
template <class T>
const ClassInfo* ClassOf(lua_State* L) {
    const LuaEnvCore* env = LuaEnvCore::Of(L);
    thread_local uint64_t serial = 0;
    thread_local const ClassInfo* info = nullptr;
    if (serial != env->registrySerial) {
        info = env->registrySerial ? FindClass(L, typeid(T)) : nullptr;
        serial = env->registrySerial;
    }
    return info;
}

// Raising argument errors (only inside calls from Lua).
[[noreturn]] void ArgError(lua_State* L, int index, const char* expected);
[[noreturn]] void DestroyedError(lua_State* L, const ClassInfo* cls);
const char* ClassName(const ClassInfo* cls);

}  // namespace ScriptDetail
}  // namespace Engine
