#pragma once
// The name-table mechanism of the host's bindings: scripts reach a class as CS.<its script name>.
// Each binder gives its own classes their names beside its code, one line per class at the top
// of its Bind<Subsystem>.cpp:
//
//   template <> inline constexpr std::string_view ScriptName<UIManager> = "Quarn.UIManager";
//
// and registers them with BindClass<T>(registry); a class bound without its name does not
// compile. A binder adding members to a class another binder names uses ExtendClass<T>.

#include "engine/script/ScriptRegistry.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace Quarn::Script {

// The fallback for a type without an entry: an empty view, which the asserts below detect. The
// match is on the exact type, so a const or reference form of a listed class also lands here.
template <class T>
inline constexpr std::string_view ScriptName{};

template <class T>
Engine::ClassBuilder<T> BindClass(Engine::ScriptRegistry& registry) {
    static_assert(!ScriptName<T>.empty(), "give the class its script name at the top of its binder");
    return registry.Class<T>(std::string(ScriptName<T>));
}
template <class E>
Engine::EnumBuilder<E> BindEnum(Engine::ScriptRegistry& registry) {
    static_assert(!ScriptName<E>.empty(), "give the enum its script name at the top of its binder");
    return registry.Enum<E>(std::string(ScriptName<E>));
}

// An enum declared inside a bound class: CS.<the class's name>.<name>.
template <class E, class Outer>
Engine::EnumBuilder<E> BindNestedEnum(Engine::ScriptRegistry& registry, std::string_view name) {
    static_assert(!ScriptName<Outer>.empty(), "give the class its script name at the top of its binder");
    return registry.Enum<E>(std::string(ScriptName<Outer>) + "." + std::string(name));
}

// Members added to a class that an earlier binder registered and named.
template <class T>
Engine::ClassBuilder<T> ExtendClass(Engine::ScriptRegistry& registry) {
    const Engine::ClassInfo* info = registry.Find(typeid(T));
    if (!info) throw std::logic_error("script bindings: a class is extended before its binder registered it");
    return registry.Class<T>(info->scriptName);
}

}  // namespace Quarn::Script
