#pragma once
// Conversions between host values and Lua values, one ScriptConvert<T> per type:
//   static int  Match(lua_State*, int index)  how well the Lua value fits T (0 = not at all)
//   static T    Get(lua_State*, int index)    the value (raises a script error when it does not fit)
//   static void Push(lua_State*, const T&)    pushes the value; never raises
//
// The scores drive overload resolution (see ScriptRegistry.h): 3 exact, 2 good, 1 loose.
//   integers      a Lua integer 3, a float with an integral value 2 (wraps like a C# cast). A bound
//                 method that checks an integer against a range or looks it up (a procedure
//                 index, a form id, a table key, a string position) takes int64_t, so it sees the
//                 whole value (engine/script/WholeIntegers.h does that for a whole signature).
//   floats        a Lua float 3, an integer 2
//   bool          a boolean only
//   text          std::string, std::string_view: a string 3 when it is valid UTF-8, else 1; nil 1 ("")
//   byte arrays   std::vector<uint8_t>, std::span<const uint8_t>, shared_ptr<vector<uint8_t>>:
//                 a Lua string 2 (embedded zeros kept); nil 1 (empty / null)
//                 So a Lua string goes to a text overload when it is valid UTF-8 and to a byte
//                 array overload when it is not.
//   enums         as integers
//   LuaValue, std::any   any value 1 (std::any holds a LuaValue; nil is an empty any); a host
//                 std::any holding a std::vector<std::any> (an object array) pushes a table
//   LuaFunction   a function 3, nil 1
//   delegates     any type with `Function` (a std::function) and static FromKey(const void*,
//                 Function): a function 3 (keyed by the function, so equal when made from the
//                 same one), nil 2 (an empty delegate)
//   std::vector<T>  a table whose items 1..n all fit T: 2
//   std::shared_ptr<std::vector<std::shared_ptr<T>>>  (a shared list of objects, a sheet's
//                 sprites) as std::vector, read into a new list; null reads as nil
//   std::optional<T>  nil 2, else as T
//   ScriptVarArgs   as a last parameter: every remaining argument (any number, none included)
//   bound classes by pointer, reference, std::shared_ptr or Engine::Ref: an object of the class 3,
//                 of a derived class 2, nil 1 (not for references); a destroyed engine object 0.
//                 By value: a copy (value types such as vectors, colours and records).
//   ObjectOrDestroyed  an engine object 2, nil 2, an engine object already destroyed 2 (read as
//                 a null Ref)

#include "engine/core/MainThread.h"
#include "engine/core/Ref.h"
#include "engine/script/LuaValue.h"
#include "engine/script/ObjectHolder.h"
#include "engine/script/ScriptError.h"
#include "engine/text/Utf.h"

#include <algorithm>
#include <any>
#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Engine {

namespace ScriptScore {
inline constexpr int None = 0, Loose = 1, Good = 2, Exact = 3;
}

namespace ScriptDetail {
void PushAny(lua_State* L, const std::any& value);
std::string TypeNameAt(lua_State* L, int index);
}  // namespace ScriptDetail

// Bound classes by value: copies.
template <class T>
struct ScriptConvert {
    static constexpr bool kBoundClass = true;
    static int Match(lua_State* L, int i) {
        ObjectHolder* h = ScriptDetail::ToHolder(L, i);
        if (!h || !h->Get()) return ScriptScore::None;
        const ClassInfo* want = ScriptDetail::ClassOf<T>(L);
        if (h->cls == want) return ScriptScore::Exact;
        return ScriptDetail::Derives(h->cls, want) ? ScriptScore::Good : ScriptScore::None;
    }
    static T Get(lua_State* L, int i) {
        static_assert(std::is_copy_constructible_v<T>, "a bound class taken by value must be copyable");
        ObjectHolder* h = ScriptDetail::ToHolder(L, i);
        const ClassInfo* want = ScriptDetail::ClassOf<T>(L);
        if (!h) ScriptDetail::ArgError(L, i, ScriptDetail::ClassName(want));
        void* p = h->Get();
        if (!p) ScriptDetail::DestroyedError(L, h->cls);
        void* q = ScriptDetail::CastTo(h->cls, p, want);
        if (!q) ScriptDetail::ArgError(L, i, ScriptDetail::ClassName(want));
        return *static_cast<T*>(q);
    }
    static void Push(lua_State* L, const T& v) {
        const ClassInfo* cls = ScriptDetail::ClassOf<T>(L);
        if (!cls) return ScriptDetail::PushUnbound(L, typeid(T).name());
        auto copy = std::make_shared<T>(v);
        ObjectHolder h;
        h.cls = cls;
        h.ptr = copy.get();
        h.strong = std::move(copy);
        ScriptDetail::PushHolder(L, std::move(h), false);
    }
};

template <class T>
constexpr bool IsBoundClass = requires {
    ScriptConvert<T>::kBoundClass;
};

namespace ScriptDetail {
template <class T>
int MatchObject(lua_State* L, int i, bool nilOk) {
    int t = lua_type(L, i);
    if (t == LUA_TNIL || t == LUA_TNONE) return nilOk ? ScriptScore::Loose : ScriptScore::None;
    ObjectHolder* h = ToHolder(L, i);
    if (!h || !h->Get()) return ScriptScore::None;
    const ClassInfo* want = ClassOf<T>(L);
    if (h->cls == want) return ScriptScore::Exact;
    return Derives(h->cls, want) ? ScriptScore::Good : ScriptScore::None;
}
// The object at i as a T*, or null for nil; raises for anything else or a destroyed object.
template <class T>
T* GetObject(lua_State* L, int i, ObjectHolder** holder = nullptr) {
    if (lua_isnoneornil(L, i)) return nullptr;
    const ClassInfo* want = ClassOf<T>(L);
    ObjectHolder* h = ToHolder(L, i);
    if (!h) ArgError(L, i, ClassName(want));
    void* p = h->Get();
    if (!p) DestroyedError(L, h->cls);
    void* q = CastTo(h->cls, p, want);
    if (!q) ArgError(L, i, ClassName(want));
    if (holder) *holder = h;
    return static_cast<T*>(q);
}

template <class T>
void PushObjectPtr(lua_State* L, T* p, std::shared_ptr<void> owner) {
    using U = std::remove_const_t<T>;
    if (!p) return lua_pushnil(L);
    U* up = const_cast<U*>(p);
    const ClassInfo* cls = ClassOf<U>(L);
    void* raw = up;
    if constexpr (std::is_base_of_v<Object, U>) {
        cls = MostDerivedObject(L, cls, *static_cast<Object*>(up), raw);
    } else if constexpr (std::is_polymorphic_v<U>) {
        const ClassInfo* dyn = FindClass(L, typeid(*up));
        if (!cls && !dyn) return PushUnbound(L, typeid(*up).name());
        if (cls) cls = MostDerived(L, cls, typeid(*up), raw);
    }
    if (!cls) return PushUnbound(L, typeid(U).name());
    ObjectHolder h;
    h.cls = cls;
    h.ptr = raw;
    if constexpr (std::is_base_of_v<Object, U>) {
        Object* o = static_cast<Object*>(up);
        if (o->IsDestroyed()) return lua_pushnil(L);
        h.kind = HolderKind::EngineRef;
        h.weak = std::weak_ptr<void>(o->weak_from_this());
        h.object = o;
        if (h.weak.expired()) h.kind = HolderKind::Raw;  // not owned by the engine (a test double)
    } else if (owner) {
        h.strong = std::move(owner);
    } else if constexpr (requires { up->weak_from_this(); }) {
        h.strong = up->weak_from_this().lock();
        if (!h.strong) h.kind = HolderKind::Raw;
    } else {
        h.kind = HolderKind::Raw;
    }
    PushHolder(L, std::move(h), true);
}
}  // namespace ScriptDetail

template <class T>
struct ScriptConvert<T*> {
    static int Match(lua_State* L, int i) { return ScriptDetail::MatchObject<std::remove_const_t<T>>(L, i, true); }
    static T* Get(lua_State* L, int i) { return ScriptDetail::GetObject<std::remove_const_t<T>>(L, i); }
    static void Push(lua_State* L, T* p) { ScriptDetail::PushObjectPtr(L, p, nullptr); }
};

template <class T>
struct ScriptConvert<std::shared_ptr<T>> {
    using U = std::remove_const_t<T>;
    static int Match(lua_State* L, int i) { return ScriptDetail::MatchObject<U>(L, i, true); }
    static std::shared_ptr<T> Get(lua_State* L, int i) {
        ObjectHolder* h = nullptr;
        U* p = ScriptDetail::GetObject<U>(L, i, &h);
        if (!p) return nullptr;
        std::shared_ptr<void> owner = h->kind == HolderKind::EngineRef ? h->weak.lock() : h->strong;
        return std::shared_ptr<T>(owner, p);  // aliasing: shares the holder's ownership
    }
    static void Push(lua_State* L, const std::shared_ptr<T>& p) { ScriptDetail::PushObjectPtr(L, p.get(), p); }
};

template <class T>
struct ScriptConvert<Ref<T>> {
    static int Match(lua_State* L, int i) { return ScriptDetail::MatchObject<T>(L, i, true); }
    static Ref<T> Get(lua_State* L, int i) { return Ref<T>(ScriptDetail::GetObject<T>(L, i)); }
    static void Push(lua_State* L, const Ref<T>& r) { ScriptDetail::PushObjectPtr(L, r.Get(), nullptr); }
};

// A parameter for "is it gone?" tests: an engine object, nil, or an object already destroyed
// (which an ordinary object parameter refuses). Reads as a Ref that is null for nil and for a
// destroyed object; anything that is not an engine object does not fit.
struct ObjectOrDestroyed {
    Ref<Object> object;
};

template <>
struct ScriptConvert<ObjectOrDestroyed> {
    static int Match(lua_State* L, int i) {
        if (lua_isnoneornil(L, i)) return ScriptScore::Good;
        ObjectHolder* h = ScriptDetail::ToHolder(L, i);
        const ClassInfo* want = ScriptDetail::ClassOf<Object>(L);
        if (!h || !want || !(h->cls == want || ScriptDetail::Derives(h->cls, want))) return ScriptScore::None;
        return ScriptScore::Good;
    }
    static ObjectOrDestroyed Get(lua_State* L, int i) {
        if (lua_isnoneornil(L, i)) return {};
        const ClassInfo* want = ScriptDetail::ClassOf<Object>(L);
        ObjectHolder* h = ScriptDetail::ToHolder(L, i);
        if (!h) ScriptDetail::ArgError(L, i, ScriptDetail::ClassName(want));
        void* p = h->Get();
        if (!p) return {};
        void* q = ScriptDetail::CastTo(h->cls, p, want);
        if (!q) ScriptDetail::ArgError(L, i, ScriptDetail::ClassName(want));
        return {Ref<Object>(static_cast<Object*>(q))};
    }
    static void Push(lua_State* L, const ObjectOrDestroyed& v) { ScriptConvert<Ref<Object>>::Push(L, v.object); }
};

// A part of an engine object handed to scripts (a component's animation state, a control's
// event): it reads as the part while the object lives, and as destroyed once the object is.
// Only returned to scripts, never taken from them.
template <class T>
struct PartOf {
    T* part = nullptr;
    Object* owner = nullptr;
};

template <class T>
struct ScriptConvert<PartOf<T>> {
    static void Push(lua_State* L, const PartOf<T>& v) {
        if (!v.part || !v.owner || v.owner->IsDestroyed()) return lua_pushnil(L);
        const ClassInfo* cls = ScriptDetail::ClassOf<T>(L);
        if (!cls) return ScriptDetail::PushUnbound(L, typeid(T).name());
        ObjectHolder h;
        h.cls = cls;
        h.ptr = v.part;
        h.kind = HolderKind::EngineRef;
        h.weak = std::weak_ptr<void>(v.owner->weak_from_this());
        h.object = v.owner;
        if (h.weak.expired()) h.kind = HolderKind::Raw;  // not owned by the engine (a test double)
        ScriptDetail::PushHolder(L, std::move(h), true);
    }
};

template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct ScriptConvert<T> {
    static int Match(lua_State* L, int i) {
        if (lua_type(L, i) != LUA_TNUMBER) return ScriptScore::None;
        if (lua_isinteger(L, i)) return ScriptScore::Exact;
        int ok = 0;
        lua_tointegerx(L, i, &ok);
        return ok ? ScriptScore::Good : ScriptScore::None;
    }
    static T Get(lua_State* L, int i) {
        int ok = 0;
        lua_Integer v = lua_tointegerx(L, i, &ok);
        if (!ok || lua_type(L, i) != LUA_TNUMBER) ScriptDetail::ArgError(L, i, "integer");
        return static_cast<T>(v);
    }
    static void Push(lua_State* L, T v) { lua_pushinteger(L, static_cast<lua_Integer>(v)); }
};

template <class T>
requires std::is_floating_point_v<T>
struct ScriptConvert<T> {
    static int Match(lua_State* L, int i) {
        if (lua_type(L, i) != LUA_TNUMBER) return ScriptScore::None;
        return lua_isinteger(L, i) ? ScriptScore::Good : ScriptScore::Exact;
    }
    static T Get(lua_State* L, int i) {
        if (lua_type(L, i) != LUA_TNUMBER) ScriptDetail::ArgError(L, i, "number");
        return static_cast<T>(lua_tonumber(L, i));
    }
    static void Push(lua_State* L, T v) { lua_pushnumber(L, static_cast<lua_Number>(v)); }
};

template <class T>
requires std::is_enum_v<T>
struct ScriptConvert<T> {
    using I = std::underlying_type_t<T>;
    static int Match(lua_State* L, int i) { return ScriptConvert<I>::Match(L, i); }
    static T Get(lua_State* L, int i) { return static_cast<T>(ScriptConvert<I>::Get(L, i)); }
    static void Push(lua_State* L, T v) { lua_pushinteger(L, static_cast<lua_Integer>(v)); }
};

template <>
struct ScriptConvert<bool> {
    static int Match(lua_State* L, int i) { return lua_isboolean(L, i) ? ScriptScore::Exact : ScriptScore::None; }
    static bool Get(lua_State* L, int i) {
        if (!lua_isboolean(L, i)) ScriptDetail::ArgError(L, i, "boolean");
        return lua_toboolean(L, i) != 0;
    }
    static void Push(lua_State* L, bool v) { lua_pushboolean(L, v); }
};

template <>
struct ScriptConvert<std::string_view> {
    static int Match(lua_State* L, int i) {
        int t = lua_type(L, i);
        if (t == LUA_TNIL || t == LUA_TNONE) return ScriptScore::Loose;
        if (t != LUA_TSTRING) return ScriptScore::None;
        size_t n = 0;
        const char* s = lua_tolstring(L, i, &n);
        return Engine::Text::IsWellFormedUtf8({s, n}) ? ScriptScore::Exact : ScriptScore::Loose;
    }
    static std::string_view Get(lua_State* L, int i) {
        int t = lua_type(L, i);
        if (t == LUA_TNIL || t == LUA_TNONE) return {};
        if (t != LUA_TSTRING) ScriptDetail::ArgError(L, i, "string");
        size_t n = 0;
        const char* s = lua_tolstring(L, i, &n);
        return {s, n};
    }
    static void Push(lua_State* L, std::string_view v) { lua_pushlstring(L, v.data(), v.size()); }
};

template <>
struct ScriptConvert<std::string> {
    static int Match(lua_State* L, int i) { return ScriptConvert<std::string_view>::Match(L, i); }
    static std::string Get(lua_State* L, int i) { return std::string(ScriptConvert<std::string_view>::Get(L, i)); }
    static void Push(lua_State* L, const std::string& v) { lua_pushlstring(L, v.data(), v.size()); }
};

template <>
struct ScriptConvert<const char*> {
    static int Match(lua_State* L, int i) { return ScriptConvert<std::string_view>::Match(L, i); }
    static const char* Get(lua_State* L, int i) { return lua_isnoneornil(L, i) ? "" : lua_tostring(L, i); }
    static void Push(lua_State* L, const char* v) {
        if (v)
            lua_pushstring(L, v);
        else
            lua_pushnil(L);
    }
};

namespace ScriptDetail {
inline int MatchBytes(lua_State* L, int i) {
    int t = lua_type(L, i);
    if (t == LUA_TNIL || t == LUA_TNONE) return ScriptScore::Loose;
    return t == LUA_TSTRING ? ScriptScore::Good : ScriptScore::None;
}
inline std::span<const uint8_t> GetBytes(lua_State* L, int i) {
    int t = lua_type(L, i);
    if (t == LUA_TNIL || t == LUA_TNONE) return {};
    if (t != LUA_TSTRING) ArgError(L, i, "byte string");
    size_t n = 0;
    const char* s = lua_tolstring(L, i, &n);
    return {reinterpret_cast<const uint8_t*>(s), n};
}
inline void PushBytes(lua_State* L, std::span<const uint8_t> b) {
    lua_pushlstring(L, reinterpret_cast<const char*>(b.data()), b.size());
}
}  // namespace ScriptDetail

template <>
struct ScriptConvert<std::span<const uint8_t>> {
    static int Match(lua_State* L, int i) { return ScriptDetail::MatchBytes(L, i); }
    static std::span<const uint8_t> Get(lua_State* L, int i) { return ScriptDetail::GetBytes(L, i); }
    static void Push(lua_State* L, std::span<const uint8_t> v) { ScriptDetail::PushBytes(L, v); }
};

template <>
struct ScriptConvert<std::vector<uint8_t>> {
    static int Match(lua_State* L, int i) { return ScriptDetail::MatchBytes(L, i); }
    static std::vector<uint8_t> Get(lua_State* L, int i) {
        auto b = ScriptDetail::GetBytes(L, i);
        return {b.begin(), b.end()};
    }
    static void Push(lua_State* L, const std::vector<uint8_t>& v) { ScriptDetail::PushBytes(L, v); }
};

template <>
struct ScriptConvert<std::shared_ptr<std::vector<uint8_t>>> {
    static int Match(lua_State* L, int i) { return ScriptDetail::MatchBytes(L, i); }
    static std::shared_ptr<std::vector<uint8_t>> Get(lua_State* L, int i) {
        if (lua_isnoneornil(L, i)) return nullptr;
        auto b = ScriptDetail::GetBytes(L, i);
        return std::make_shared<std::vector<uint8_t>>(b.begin(), b.end());
    }
    static void Push(lua_State* L, const std::shared_ptr<std::vector<uint8_t>>& v) {
        v ? ScriptDetail::PushBytes(L, *v) : lua_pushnil(L);
    }
};

// A byte buffer handed over by pointer (a frame's body): a string, or nil for none.
template <>
struct ScriptConvert<const std::vector<uint8_t>*> {
    static int Match(lua_State* L, int i) { return ScriptDetail::MatchBytes(L, i); }
    static void Push(lua_State* L, const std::vector<uint8_t>* v) {
        if (v)
            ScriptDetail::PushBytes(L, *v);
        else
            lua_pushnil(L);
    }
};

// The rest of a call's arguments (C#'s `params object[]`), as the Lua stack slots they are in;
// valid during the call. A member takes it as its last parameter.
struct ScriptVarArgs {
    lua_State* L = nullptr;
    int first = 0;
    int count = 0;
};

template <>
struct ScriptConvert<ScriptVarArgs> {
    static int Match(lua_State*, int) { return ScriptScore::Loose; }
    static ScriptVarArgs Get(lua_State* L, int i) { return {L, i, std::max(0, lua_gettop(L) - i + 1)}; }
    static void Push(lua_State* L, const ScriptVarArgs&) { lua_pushnil(L); }
};

template <>
struct ScriptConvert<LuaValue> {
    static int Match(lua_State*, int) { return ScriptScore::Loose; }
    static LuaValue Get(lua_State* L, int i) { return LuaValue::FromStack(L, i); }
    static void Push(lua_State* L, const LuaValue& v) { v.Push(L); }
};

template <>
struct ScriptConvert<LuaFunction> {
    static int Match(lua_State* L, int i) {
        int t = lua_type(L, i);
        return t == LUA_TFUNCTION ? ScriptScore::Exact : (t <= LUA_TNIL ? ScriptScore::Loose : ScriptScore::None);
    }
    static LuaFunction Get(lua_State* L, int i) {
        if (!lua_isnoneornil(L, i) && !lua_isfunction(L, i)) ScriptDetail::ArgError(L, i, "function");
        return LuaFunction::FromStack(L, i);
    }
    static void Push(lua_State* L, const LuaFunction& v) { v.Push(L); }
};

template <>
struct ScriptConvert<std::any> {
    static int Match(lua_State*, int) { return ScriptScore::Loose; }
    static std::any Get(lua_State* L, int i) {
        if (lua_isnoneornil(L, i)) return {};
        return LuaValue::FromStack(L, i);
    }
    static void Push(lua_State* L, const std::any& v) { ScriptDetail::PushAny(L, v); }
};

template <class T>
struct ScriptConvert<std::optional<T>> {
    static int Match(lua_State* L, int i) {
        return lua_isnoneornil(L, i) ? ScriptScore::Good : ScriptConvert<T>::Match(L, i);
    }
    static std::optional<T> Get(lua_State* L, int i) {
        if (lua_isnoneornil(L, i)) return std::nullopt;
        return ScriptConvert<T>::Get(L, i);
    }
    static void Push(lua_State* L, const std::optional<T>& v) { v ? ScriptConvert<T>::Push(L, *v) : lua_pushnil(L); }
};

template <class T>
struct ScriptConvert<std::vector<T>> {
    static int Match(lua_State* L, int i) {
        if (!lua_istable(L, i)) return ScriptScore::None;
        i = lua_absindex(L, i);
        lua_Integer n = static_cast<lua_Integer>(lua_rawlen(L, i));
        for (lua_Integer k = 1; k <= n; ++k) {
            lua_rawgeti(L, i, k);
            int m = ScriptConvert<T>::Match(L, -1);
            lua_pop(L, 1);
            if (m == ScriptScore::None) return ScriptScore::None;
        }
        return ScriptScore::Good;
    }
    static std::vector<T> Get(lua_State* L, int i) {
        if (!lua_istable(L, i)) ScriptDetail::ArgError(L, i, "table");
        i = lua_absindex(L, i);
        lua_Integer n = static_cast<lua_Integer>(lua_rawlen(L, i));
        std::vector<T> out;
        out.reserve(static_cast<size_t>(n));
        for (lua_Integer k = 1; k <= n; ++k) {
            lua_rawgeti(L, i, k);
            out.push_back(ScriptConvert<T>::Get(L, -1));
            lua_pop(L, 1);
        }
        return out;
    }
    static void Push(lua_State* L, const std::vector<T>& v) {
        lua_createtable(L, static_cast<int>(v.size()), 0);
        lua_Integer k = 1;
        for (const auto& item : v) {
            ScriptConvert<T>::Push(L, item);
            lua_rawseti(L, -2, k++);
        }
    }
};

template <class T>
struct ScriptConvert<std::shared_ptr<std::vector<std::shared_ptr<T>>>> {
    using List = std::vector<std::shared_ptr<T>>;
    static int Match(lua_State* L, int i) {
        return lua_isnoneornil(L, i) ? ScriptScore::Loose : ScriptConvert<List>::Match(L, i);
    }
    static std::shared_ptr<List> Get(lua_State* L, int i) {
        if (lua_isnoneornil(L, i)) return nullptr;
        return std::make_shared<List>(ScriptConvert<List>::Get(L, i));
    }
    static void Push(lua_State* L, const std::shared_ptr<List>& v) {
        v ? ScriptConvert<List>::Push(L, *v) : lua_pushnil(L);
    }
};

// Delegate types of the host: anything built from a key and a std::function.
template <class T>
concept KeyedDelegate = requires(const void* key, typename T::Function fn) {
    { T::FromKey(key, std::move(fn)) } -> std::same_as<T>;
};

namespace ScriptDetail {
template <class F>
struct FunctionShape;
template <class R, class... A>
struct FunctionShape<std::function<R(A...)>> {
    template <class D>
    static D Make(const LuaFunction& fn) {
        return D::FromKey(fn.Key(), [fn](A... args) -> R { return fn.template Call<R>(args...); });
    }
};
}  // namespace ScriptDetail

template <KeyedDelegate T>
struct ScriptConvert<T> {
    static int Match(lua_State* L, int i) {
        int t = lua_type(L, i);
        return t == LUA_TFUNCTION ? ScriptScore::Exact : (t <= LUA_TNIL ? ScriptScore::Good : ScriptScore::None);
    }
    static T Get(lua_State* L, int i) {
        if (lua_isnoneornil(L, i)) return T();
        if (!lua_isfunction(L, i)) ScriptDetail::ArgError(L, i, "function");
        return ScriptDetail::FunctionShape<typename T::Function>::template Make<T>(LuaFunction::FromStack(L, i));
    }
    // Callback types are not reachable from scripts: a host delegate reads as nil.
    static void Push(lua_State* L, const T&) { lua_pushnil(L); }
};

template <class R, class... A>
struct ScriptConvert<std::function<R(A...)>> {
    static int Match(lua_State* L, int i) { return ScriptConvert<LuaFunction>::Match(L, i); }
    static std::function<R(A...)> Get(lua_State* L, int i) {
        LuaFunction fn = ScriptConvert<LuaFunction>::Get(L, i);
        if (!fn) return {};
        return [fn](A... args) -> R { return fn.template Call<R>(args...); };
    }
    static void Push(lua_State* L, const std::function<R(A...)>&) { lua_pushnil(L); }
};

// ---- calls into Lua ----

namespace ScriptDetail {
// Builds the ScriptError of a failed protected call whose error is on top; restores top.
ScriptError TakeError(LuaEnvCore& env, int status, int top);
// Pushes the message handler and the function of slot.
inline void BeginCall(LuaEnvCore& env, int ref) {
    env.lastErrorMessage.clear();
    RenewBudget(env);
    lua_rawgeti(env.L, LUA_REGISTRYINDEX, env.messageHandler);
    lua_rawgeti(env.L, LUA_REGISTRYINDEX, ref);
}
}  // namespace ScriptDetail

template <class R, class... A>
R LuaFunction::Call(const A&... args) const {
    AssertMainThread();
    LuaEnvCore* env = m_Slot ? m_Slot->LiveHere() : nullptr;
    if (!env) {
        if constexpr (std::is_void_v<R>)
            return;
        else
            return R();
    }
    lua_State* L = env->L;
    ScriptDetail::BeginCall(*env, m_Slot->ref);
    // Every argument pushes one value: the handler sits below them and the function.
    constexpr int kArgs = static_cast<int>(sizeof...(A));
    (ScriptConvert<std::remove_cvref_t<A>>::Push(L, args), ...);
    ++env->hostCalls;
    int status = lua_pcall(L, kArgs, std::is_void_v<R> ? 0 : 1, -(kArgs + 2));
    --env->hostCalls;
    if (status != LUA_OK) throw ScriptDetail::TakeError(*env, status, lua_gettop(L) - 2);
    if constexpr (std::is_void_v<R>) {
        lua_pop(L, 1);
    } else {
        using V = std::remove_cvref_t<R>;
        if (ScriptConvert<V>::Match(L, -1) == ScriptScore::None) {
            std::string got = ScriptDetail::TypeNameAt(L, -1);
            lua_pop(L, 2);
            throw ScriptError("a script function returned " + got + " where the host expects another type", "");
        }
        V result = ScriptConvert<V>::Get(L, -1);
        lua_pop(L, 2);
        return result;
    }
}

template <class T>
T LuaValue::RawGet(std::string_view key) const {
    auto env = LiveEnv();
    if (!env) return T();
    lua_State* L = env->L;
    int top = lua_gettop(L);
    lua_rawgeti(L, LUA_REGISTRYINDEX, m_Slot->ref);
    if (!lua_istable(L, -1)) {
        lua_settop(L, top);
        return T();
    }
    lua_pushlstring(L, key.data(), key.size());
    lua_rawget(L, -2);
    T out{};
    if (ScriptConvert<T>::Match(L, -1) != ScriptScore::None) out = ScriptConvert<T>::Get(L, -1);
    lua_settop(L, top);
    return out;
}

template <class T>
std::optional<T> LuaValue::As() const {
    auto env = LiveEnv();
    if (!env) return std::nullopt;
    lua_State* L = env->L;
    int top = lua_gettop(L);
    lua_rawgeti(L, LUA_REGISTRYINDEX, m_Slot->ref);
    std::optional<T> out;
    if (ScriptConvert<T>::Match(L, -1) > ScriptScore::Loose) out = ScriptConvert<T>::Get(L, -1);
    lua_settop(L, top);
    return out;
}

template <class T>
void LuaValue::RawSet(std::string_view key, const T& value) const {
    auto env = LiveEnv();
    if (!env) return;
    lua_State* L = env->L;
    int top = lua_gettop(L);
    lua_rawgeti(L, LUA_REGISTRYINDEX, m_Slot->ref);
    if (lua_istable(L, -1)) {
        lua_pushlstring(L, key.data(), key.size());
        ScriptConvert<T>::Push(L, value);
        lua_rawset(L, -3);
    }
    lua_settop(L, top);
}

}  // namespace Engine

// Maps convert beside the other containers (their own header, included by every user of this one).
#include "engine/script/ScriptConvertMaps.h"
