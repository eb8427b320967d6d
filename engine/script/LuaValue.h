#pragma once
// Handles to script values held by the host.
//
// LuaValue: any Lua value (the host's `object`): pushing it back gives the very same value, so a
// table handed to the host and back is the same table. Empty means nil.
// LuaFunction: a script function the host may call. Two LuaFunctions made from the same function
// have the same Key(), which is what delegate identity is built on; the key stays unique while
// any handle lives. Both are harmless after their environment is gone: they push nil and calls
// do nothing (returning a default value).
//
// Handles are used on the main thread only, and an environment is never closed while a call
// into it runs (from inside a hook, say): a call checks once that its environment is alive and
// then uses it without holding it.
//
// Calls run protected; a script error comes out as Engine::ScriptError. Include
// "engine/script/ScriptConvert.h" for Call and the typed table accessors.

#include "engine/script/LuaEnvCore.h"

#include <memory>
#include <optional>
#include <string_view>

namespace Engine {

class LuaValue {
public:
    LuaValue() = default;
    // The value at index; nil gives an empty handle.
    static LuaValue FromStack(lua_State* L, int index);

    // Pushes the value, or nil when empty, closed, or of another environment than L's.
    void Push(lua_State* L) const;
    bool IsNil() const { return Type() == LUA_TNIL; }
    int Type() const;  // LUA_TNIL when empty or closed
    bool IsAlive() const { return m_Slot && m_Slot->Live(); }
    // Raw equality of the two values (same table, same number, ...).
    bool SameAs(const LuaValue& other) const;

    // Table access without metamethods; nothing happens when this is not a table.
    template <class T>
    T RawGet(std::string_view key) const;
    template <class T>
    void RawSet(std::string_view key, const T& value) const;
    // The value as the host type T when it fits (ScriptConvert<T> scores it better than loose: a
    // bound object of T or of a subclass, a number for a number, ...); nullopt otherwise.
    template <class T>
    std::optional<T> As() const;
    // Sets the metatable of a table (an empty value removes it).
    void SetMetatable(const LuaValue& metatable) const;

protected:
    std::shared_ptr<LuaRefSlot> m_Slot;
    // The environment and a guard that restores its stack, when alive.
    std::shared_ptr<LuaEnvCore> LiveEnv() const { return m_Slot ? m_Slot->Live() : nullptr; }
};

class LuaFunction : public LuaValue {
public:
    LuaFunction() = default;
    // The function at index (one shared slot per function); nil or a non-function gives empty.
    static LuaFunction FromStack(lua_State* L, int index);

    // The identity of the function: equal for every handle of it, never reused while one lives.
    const void* Key() const { return m_Slot.get(); }
    explicit operator bool() const { return m_Slot != nullptr; }
    bool operator==(const LuaFunction& o) const { return m_Slot == o.m_Slot; }

    // Calls the function with host values; R is void or the type of its first result.
    template <class R = void, class... A>
    R Call(const A&... args) const;
};

}  // namespace Engine
