#pragma once
// The callables behind bound members: one per overload, property accessor or field accessor,
// generated from the C++ signature. Arguments are read from consecutive stack slots starting at
// `first`; an instance member takes its object as the first argument (`obj:Method(...)`).

#include "engine/script/ScriptConvert.h"
#include "engine/script/ScriptTypeName.h"

#include <array>
#include <charconv>
#include <span>
#include <string>

#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

namespace Engine {

struct Callable {
    virtual ~Callable() = default;
    int arity = 0;          // Lua arguments taken, the object included
    bool variadic = false;  // the last parameter takes every remaining argument (ScriptVarArgs)
    bool Takes(int n) const { return variadic ? n >= arity - 1 : n == arity; }
    // The script names of the parameters (the object first for instance members) and of the
    // result (null for none), for the script API reference.
    std::span<const ScriptTypeFn> params;
    ScriptTypeFn result = nullptr;
    // A constant's value as a script would write it; empty for other members.
    virtual std::string Literal() const { return {}; }
    // 0 when an argument does not fit, else the sum of the argument scores (plus one, so a
    // function without arguments still scores).
    virtual int Score(lua_State* L, int first) const = 0;
    // Runs the member; returns the number of results pushed. May raise script errors and throw
    // C++ exceptions (the dispatcher turns them into script errors).
    virtual int Call(lua_State* L, int first) const = 0;
    // The fast path of an instance getter read through `obj.Name` (null for other members): runs
    // the member on the live object `self` held by `holder` (of class holder.cls) and returns the
    // number of results pushed, or -1 when the object is not of the member's class, for the
    // caller to take Call, which reports the fault.
    int (*read)(const Callable&, lua_State*, const ObjectHolder& holder, void* self) = nullptr;
    // With `read`: the type of the object it reads, and the bound class of that type once the
    // binder knows it (a holder of exactly that class is read without looking the class up).
    const std::type_info* readsType = nullptr;
    const ClassInfo* readsClass = nullptr;
    // The C function of a member that has no other overload: the whole call, without overload
    // scoring, from its closure's upvalues (1 this callable, 2 its OverloadSet, for the error of
    // a wrong argument count). Null: the member goes through its overload set.
    lua_CFunction single = nullptr;
};

namespace ScriptDetail {

// Raises a C++ exception caught from a member's call as a script error (its text after the
// script's position); called from the handler, so the happy path keeps nothing for it.
[[noreturn]] void RaiseCaught(lua_State* L, const std::exception& e);
// Raises the error of a call with a wrong argument count from the closure of Callable::single.
[[noreturn]] int WrongArgumentCount(lua_State* L);

// Runs f (a call of a member) from Lua, turning a C++ exception into a script error.
template <class F>
int Guarded(lua_State* L, F&& f) {
    try {
        return f();
    } catch (const std::exception& e) {
        RaiseCaught(L, e);
    }
}

template <class P>
struct Arg {
    using U = std::remove_cvref_t<P>;
    // A reference to a bound class is read as a pointer to the object (never nil).
    static constexpr bool kByRef = std::is_reference_v<P> && IsBoundClass<U>;
    using Stored = std::conditional_t<kByRef, U*, U>;
    static int Match(lua_State* L, int i) {
        if constexpr (kByRef)
            return MatchObject<U>(L, i, false);
        else
            return ScriptConvert<U>::Match(L, i);
    }
    static Stored Get(lua_State* L, int i) {
        if constexpr (kByRef) {
            U* p = GetObject<U>(L, i);
            if (!p) ArgError(L, i, ClassName(ClassOf<U>(L)));
            return p;
        } else {
            return ScriptConvert<U>::Get(L, i);
        }
    }
    static decltype(auto) Pass(Stored& s) {
        if constexpr (kByRef)
            return (*s);
        else if constexpr (std::is_reference_v<P>)
            return (s);
        else
            return std::move(s);
    }
};

// Whether the bound class of U is a value type (registered with ValueType()).
bool IsValueClass(const ClassInfo* cls);

// Pushes a member's result. A reference to a bound value type (vectors, colours, records) is
// copied, as C# structs are; a reference to any other bound class is pushed as that object.
template <class R>
void PushResult(lua_State* L, R&& r) {
    using U = std::remove_cvref_t<R>;
    if constexpr (std::is_lvalue_reference_v<R> && IsBoundClass<U>) {
        if constexpr (std::is_copy_constructible_v<U> && !std::is_base_of_v<Object, U>)
            if (IsValueClass(ClassOf<U>(L))) return ScriptConvert<U>::Push(L, r);
        ScriptConvert<U*>::Push(L, &r);
    } else {
        ScriptConvert<U>::Push(L, r);
    }
}

// Pushes a field of a bound object. A field of a reference class is pushed as an object that
// shares its owner's lifetime: kept alive with a host object, dead with an engine object.
template <class V>
void PushField(lua_State* L, V& field, const ObjectHolder* owner) {
    if constexpr (IsBoundClass<V> && !std::is_base_of_v<Object, V>) {
        const ClassInfo* cls = ClassOf<V>(L);
        if constexpr (std::is_copy_constructible_v<V>)
            if (IsValueClass(cls)) return ScriptConvert<V>::Push(L, field);
        if (!cls || !owner) return ScriptConvert<V*>::Push(L, &field);
        ObjectHolder h;
        h.cls = cls;
        h.ptr = &field;
        h.kind = owner->kind;
        h.strong = owner->strong;
        h.weak = owner->weak;
        h.object = owner->object;
        PushHolder(L, std::move(h), true);
    } else {
        PushResult<V&>(L, field);
    }
}

// The live object `self` of holder.cls seen as class `want`; null when it is not one.
inline void* HeldAs(const ObjectHolder& holder, void* self, const ClassInfo* want) {
    return holder.cls == want ? self : CastTo(holder.cls, self, want);
}

template <class... P>
struct TypeList {};

template <class F>
struct Signature;
template <class R, class... A>
struct Signature<R (*)(A...)> {
    using Ret = R;
    using Params = TypeList<A...>;
};
template <class R, class... A>
struct Signature<R (*)(A...) noexcept> : Signature<R (*)(A...)> {};
template <class C, class R, class... A>
struct Signature<R (C::*)(A...)> {
    using Ret = R;
    using Params = TypeList<C&, A...>;
};
template <class C, class R, class... A>
struct Signature<R (C::*)(A...) const> {
    using Ret = R;
    using Params = TypeList<const C&, A...>;
};
template <class C, class R, class... A>
struct Signature<R (C::*)(A...) noexcept> : Signature<R (C::*)(A...)> {};
template <class C, class R, class... A>
struct Signature<R (C::*)(A...) const noexcept> : Signature<R (C::*)(A...) const> {};

// Where a callable's function comes from: a value kept in the callable (bound at run time), or a
// constant of the type (bound as a template argument: called directly, without reading the
// callable, and inlined where the compiler sees fit).
template <class F>
struct HeldFn {
    F fn;
    F Get() const { return fn; }
};
template <auto Fn>
struct FixedFn {
    static constexpr auto Get() { return Fn; }
};

template <class Src, class R, class Params>
struct FnCallable;

template <class Src, class R, class... P>
struct FnCallable<Src, R, TypeList<P...>> final : Callable {
    static constexpr std::array<ScriptTypeFn, sizeof...(P)> kParams{&ScriptTypeNameOf<P>...};
    Src src;
    explicit FnCallable(Src s) : src(s) {
        arity = static_cast<int>(sizeof...(P));
        params = kParams;
        if constexpr (!std::is_void_v<R>) result = &ScriptTypeNameOf<R>;
        variadic = kVariadic;
        if constexpr (kReads) {
            read = &ReadAt;
            readsType = &typeid(typename Arg<std::tuple_element_t<0, std::tuple<P...>>>::U);
        }
        single = &Single;
    }

    int Score(lua_State* L, int first) const override { return ScoreAt(L, first, std::index_sequence_for<P...>{}); }
    int Call(lua_State* L, int first) const override { return CallAt(src, L, first, std::index_sequence_for<P...>{}); }

private:
    static constexpr bool kVariadic = [] {
        if constexpr (sizeof...(P) > 0)
            return std::is_same_v<std::remove_cvref_t<std::tuple_element_t<sizeof...(P) - 1, std::tuple<P...>>>,
                                  ScriptVarArgs>;
        else
            return false;
    }();
    static constexpr bool kReads = [] {
        if constexpr (sizeof...(P) == 1)
            return Arg<std::tuple_element_t<0, std::tuple<P...>>>::kByRef;
        else
            return false;
    }();
    static constexpr bool kFixed = std::is_empty_v<Src>;

    static int ReadAt(const Callable& c, lua_State* L, const ObjectHolder& holder, void* self) {
        if constexpr (kReads) {
            using U = typename Arg<std::tuple_element_t<0, std::tuple<P...>>>::U;
            auto* obj = static_cast<U*>(holder.cls == c.readsClass ? self : HeldAs(holder, self, ClassOf<U>(L)));
            if (!obj) return -1;
            const auto f = static_cast<const FnCallable&>(c).src.Get();
            if constexpr (std::is_void_v<R>) {
                std::invoke(f, *obj);
                return 0;
            } else {
                PushResult(L, std::invoke(f, *obj));
                return 1;
            }
        } else {
            return -1;
        }
    }
    static int Single(lua_State* L) {
        constexpr int kArity = static_cast<int>(sizeof...(P));
        const int n = lua_gettop(L);
        if (kVariadic ? n < kArity - 1 : n != kArity) WrongArgumentCount(L);
        if constexpr (kFixed) {
            return Guarded(L, [&] { return CallAt(Src{}, L, 1, std::index_sequence_for<P...>{}); });
        } else {
            const auto& self = *static_cast<const FnCallable*>(lua_touserdata(L, lua_upvalueindex(1)));
            return Guarded(L, [&] { return CallAt(self.src, L, 1, std::index_sequence_for<P...>{}); });
        }
    }

    template <size_t... I>
    static int ScoreAt([[maybe_unused]] lua_State* L, [[maybe_unused]] int first, std::index_sequence<I...>) {
        int total = 1;
        bool ok = true;
        ((ok = ok && Add(total, Arg<P>::Match(L, first + static_cast<int>(I)))), ...);
        return ok ? total : 0;
    }
    static bool Add(int& total, int s) {
        total += s;
        return s != ScriptScore::None;
    }
    template <size_t... I>
    static int CallAt(const Src& from, [[maybe_unused]] lua_State* L, [[maybe_unused]] int first,
                      std::index_sequence<I...>) {
        // Braced initialisation reads the arguments left to right.
        std::tuple<typename Arg<P>::Stored...> args{Arg<P>::Get(L, first + static_cast<int>(I))...};
        (void)args;
        if constexpr (std::is_void_v<R>) {
            std::invoke(from.Get(), Arg<P>::Pass(std::get<I>(args))...);
            return 0;
        } else {
            PushResult(L, std::invoke(from.Get(), Arg<P>::Pass(std::get<I>(args))...));
            return 1;
        }
    }
};

// For a member of class T: a member function of a base of T takes the object as a T (the
// class it is bound on), so the binder finds it as that class.
template <class T, class Params>
struct SelfAs {
    using type = Params;
};
template <class T, class C, class... A>
requires(!std::is_same_v<C, T> && std::is_base_of_v<C, T>) struct SelfAs<T, TypeList<C&, A...>> {
    using type = TypeList<T&, A...>;
};
template <class T, class C, class... A>
requires(!std::is_same_v<C, T> && std::is_base_of_v<C, T>) struct SelfAs<T, TypeList<const C&, A...>> {
    using type = TypeList<const T&, A...>;
};

// The callable of function F (from src) bound on class T; void T: a static or free function.
template <class T, class F, class Src>
std::unique_ptr<Callable> MakeFrom(Src src) {
    using S = Signature<F>;
    return std::make_unique<FnCallable<Src, typename S::Ret, typename SelfAs<T, typename S::Params>::type>>(src);
}
template <class T, class F>
std::unique_ptr<Callable> MakeMethod(F f) {
    return MakeFrom<T, F>(HeldFn<F>{f});
}
template <class T, auto Fn>
std::unique_ptr<Callable> MakeMethod() {
    return MakeFrom<T, decltype(Fn)>(FixedFn<Fn>{});
}
template <class F>
std::unique_ptr<Callable> MakeCallable(F f) {
    return MakeMethod<void>(f);
}
template <auto Fn>
std::unique_ptr<Callable> MakeCallable() {
    return MakeMethod<void, Fn>();
}

template <class T, class... A>
std::shared_ptr<T> Construct(A... a) {
    return std::make_shared<T>(std::forward<A>(a)...);
}

// Field accessors: the object at 1, the new value at 2.
template <class C, class V>
struct FieldGet final : Callable {
    static constexpr std::array<ScriptTypeFn, 1> kParams{&ScriptTypeNameOf<C&>};
    V C::*field;
    explicit FieldGet(V C::*f) : field(f) {
        arity = 1;
        params = kParams;
        result = &ScriptTypeNameOf<V>;
        read = &ReadAt;
        readsType = &typeid(C);
    }
    int Score(lua_State* L, int first) const override { return Arg<C&>::Match(L, first); }
    int Call(lua_State* L, int first) const override {
        C* self = Arg<C&>::Get(L, first);
        PushField(L, self->*field, ToHolder(L, first));
        return 1;
    }

private:
    static int ReadAt(const Callable& c, lua_State* L, const ObjectHolder& holder, void* self) {
        auto* obj = static_cast<C*>(holder.cls == c.readsClass ? self : HeldAs(holder, self, ClassOf<C>(L)));
        if (!obj) return -1;
        PushField(L, obj->*static_cast<const FieldGet&>(c).field, &holder);
        return 1;
    }
};
template <class C, class V>
struct FieldSet final : Callable {
    static constexpr std::array<ScriptTypeFn, 2> kParams{&ScriptTypeNameOf<C&>, &ScriptTypeNameOf<V>};
    V C::*field;
    explicit FieldSet(V C::*f) : field(f) {
        arity = 2;
        params = kParams;
    }
    int Score(lua_State* L, int first) const override {
        int a = Arg<C&>::Match(L, first), b = Arg<V>::Match(L, first + 1);
        return a && b ? a + b : 0;
    }
    int Call(lua_State* L, int first) const override {
        C* self = Arg<C&>::Get(L, first);
        self->*field = Arg<V>::Get(L, first + 1);
        return 0;
    }
};
template <class V>
struct StaticGet final : Callable {
    V* slot;
    explicit StaticGet(V* s) : slot(s) { result = &ScriptTypeNameOf<V>; }
    int Score(lua_State*, int) const override { return 1; }
    int Call(lua_State* L, int) const override {
        PushResult<V&>(L, *slot);
        return 1;
    }
};
template <class V>
struct StaticSet final : Callable {
    static constexpr std::array<ScriptTypeFn, 1> kParams{&ScriptTypeNameOf<V>};
    V* slot;
    explicit StaticSet(V* s) : slot(s) {
        arity = 1;
        params = kParams;
    }
    int Score(lua_State* L, int first) const override { return Arg<V>::Match(L, first); }
    int Call(lua_State* L, int first) const override {
        *slot = Arg<V>::Get(L, first);
        return 0;
    }
};
template <class V>
struct ConstantGet final : Callable {
    V value;
    explicit ConstantGet(V v) : value(std::move(v)) { result = &ScriptTypeNameOf<V>; }
    std::string Literal() const override {
        if constexpr (std::is_same_v<V, bool>) {
            return value ? "true" : "false";
        } else if constexpr (std::is_arithmetic_v<V>) {
            char buf[64];
            auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
            return std::string(buf, end);
        } else if constexpr (std::is_enum_v<V>) {
            return std::to_string(static_cast<int64_t>(value));
        } else if constexpr (std::is_convertible_v<const V&, std::string_view>) {
            return "\"" + std::string(std::string_view(value)) + "\"";
        } else {
            return {};
        }
    }
    int Score(lua_State*, int) const override { return 1; }
    int Call(lua_State* L, int) const override {
        ScriptConvert<V>::Push(L, value);
        return 1;
    }
};

}  // namespace ScriptDetail
}  // namespace Engine
