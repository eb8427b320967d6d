#pragma once
// The script-facing name of each host type a bound member takes or returns, for the script API
// reference: "integer", "number", "string", "boolean", "function(...)", "table of T", "T?" (T or
// nil), the CS name of a bound class or enum, and "object" for any value. The binder records one
// name function per parameter and result (Callable::params, Callable::result); the names of bound
// classes are resolved when the reference is written, through a ScriptTypeNamer.
//
// The cases follow ScriptConvert's: a type that converts as a bound class is named as one, and a
// class with no binding reads "object".

#include "engine/core/Ref.h"
#include "engine/script/LuaValue.h"
#include "engine/script/ScriptConvert.h"

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Engine {

// Resolves a bound class or enum to its script name; empty when the type is not bound.
struct ScriptTypeNamer {
    virtual ~ScriptTypeNamer() = default;
    virtual std::string ClassName(std::type_index type) const = 0;
};

using ScriptTypeFn = std::string (*)(const ScriptTypeNamer&);

template <class T>
struct ScriptTypeOf {
    static std::string Name(const ScriptTypeNamer& n) {
        if constexpr (std::is_enum_v<T>) {
            std::string name = n.ClassName(typeid(T));
            return name.empty() ? "integer" : name;
        } else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
            return "integer";
        } else if constexpr (std::is_floating_point_v<T>) {
            return "number";
        } else if constexpr (KeyedDelegate<T>) {
            return ScriptTypeOf<typename T::Function>::Name(n);
        } else {
            std::string name = n.ClassName(typeid(T));
            return name.empty() ? "object" : name;
        }
    }
};

template <class T>
std::string ScriptTypeNameOf(const ScriptTypeNamer& n) {
    return ScriptTypeOf<std::remove_cvref_t<T>>::Name(n);
}

namespace ScriptDetail {
inline std::string JoinTypeNames(std::initializer_list<std::string> names) {
    std::string out;
    for (const auto& s : names) out += (out.empty() ? "" : ", ") + s;
    return out;
}
}  // namespace ScriptDetail

#define ENGINE_SCRIPT_TYPE_NAME(Type, Text)                              \
    template <>                                                          \
    struct ScriptTypeOf<Type> {                                          \
        static std::string Name(const ScriptTypeNamer&) { return Text; } \
    };

ENGINE_SCRIPT_TYPE_NAME(bool, "boolean")
ENGINE_SCRIPT_TYPE_NAME(std::string, "string")
ENGINE_SCRIPT_TYPE_NAME(std::string_view, "string")
ENGINE_SCRIPT_TYPE_NAME(const char*, "string")
// Byte arrays travel as Lua strings (embedded zeros kept).
ENGINE_SCRIPT_TYPE_NAME(std::span<const uint8_t>, "string")
ENGINE_SCRIPT_TYPE_NAME(std::vector<uint8_t>, "string")
ENGINE_SCRIPT_TYPE_NAME(std::shared_ptr<std::vector<uint8_t>>, "string?")
ENGINE_SCRIPT_TYPE_NAME(const std::vector<uint8_t>*, "string?")
ENGINE_SCRIPT_TYPE_NAME(ScriptVarArgs, "...")
ENGINE_SCRIPT_TYPE_NAME(LuaValue, "object")
ENGINE_SCRIPT_TYPE_NAME(std::any, "object")
ENGINE_SCRIPT_TYPE_NAME(LuaFunction, "function")
#undef ENGINE_SCRIPT_TYPE_NAME

template <>
struct ScriptTypeOf<ObjectOrDestroyed> {
    static std::string Name(const ScriptTypeNamer& n) { return ScriptTypeOf<Object>::Name(n); }
};
template <class T>
struct ScriptTypeOf<T*> {
    static std::string Name(const ScriptTypeNamer& n) { return ScriptTypeNameOf<T>(n); }
};
template <class T>
struct ScriptTypeOf<std::shared_ptr<T>> {
    static std::string Name(const ScriptTypeNamer& n) { return ScriptTypeNameOf<T>(n); }
};
template <class T>
struct ScriptTypeOf<Ref<T>> {
    static std::string Name(const ScriptTypeNamer& n) { return ScriptTypeNameOf<T>(n); }
};
template <class T>
struct ScriptTypeOf<PartOf<T>> {
    static std::string Name(const ScriptTypeNamer& n) { return ScriptTypeNameOf<T>(n); }
};
template <class T>
struct ScriptTypeOf<std::optional<T>> {
    static std::string Name(const ScriptTypeNamer& n) {
        std::string inner = ScriptTypeNameOf<T>(n);
        return inner.find(' ') == std::string::npos ? inner + "?" : "(" + inner + ")?";
    }
};
template <class T>
struct ScriptTypeOf<std::vector<T>> {
    static std::string Name(const ScriptTypeNamer& n) { return "table of " + ScriptTypeNameOf<T>(n); }
};
template <class T>
struct ScriptTypeOf<std::shared_ptr<std::vector<std::shared_ptr<T>>>> {
    static std::string Name(const ScriptTypeNamer& n) { return "(table of " + ScriptTypeNameOf<T>(n) + ")?"; }
};
template <class K, class V, class C, class A>
struct ScriptTypeOf<std::map<K, V, C, A>> {
    static std::string Name(const ScriptTypeNamer& n) {
        return "table of " + ScriptTypeNameOf<K>(n) + " to " + ScriptTypeNameOf<V>(n);
    }
};
template <class K, class V, class H, class E, class A>
struct ScriptTypeOf<std::unordered_map<K, V, H, E, A>> {
    static std::string Name(const ScriptTypeNamer& n) {
        return "table of " + ScriptTypeNameOf<K>(n) + " to " + ScriptTypeNameOf<V>(n);
    }
};
// A script function the host calls with these arguments.
template <class R, class... A>
struct ScriptTypeOf<std::function<R(A...)>> {
    static std::string Name(const ScriptTypeNamer& n) {
        std::string out = "function(" + ScriptDetail::JoinTypeNames({ScriptTypeNameOf<A>(n)...}) + ")";
        if constexpr (!std::is_void_v<R>) out += ": " + ScriptTypeNameOf<R>(n);
        return out;
    }
};

}  // namespace Engine
