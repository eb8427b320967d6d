#pragma once
// ScriptRegistry: the host classes scripts can reach, written once per class on C++ templates.
// An environment made with a registry shows every class as CS.<namespace>.<Class>.
//
//   ScriptRegistry reg;
//   reg.Class<Counter>("Quarn.Counter")
//       .Constructor<>()
//       .Constructor<int>()
//       .Method<&Counter::Add>("Add")                       // obj:Add(2)
//       .Static<&Counter::Sum>("Sum")                       // CS.Quarn.Counter.Sum(1, 2)
//       .Property<&Counter::Count>("Count")                 // obj.Count (read-only)
//       .Property("Value", &Counter::Value, &Counter::SetValue)   // obj.Value, obj.Value = 3
//       .Field("step", &Counter::step)
//       .Constant("Max", 100)
//       .Base<CounterBase>();
//   reg.Enum<LogCategory>("Quarn.LogCategory").Value("Default", LogCategory::Default);
//
// Members
//   - Methods and statics take member function pointers or function pointers (a captureless
//     lambda with `+`); a free function whose first parameter is the class (T& or T*) serves as
//     an instance method. Registering a name again adds an overload.
//   - Methods, statics and read-only properties name their function as a template argument
//     where it is known at compile time (every host binding does): the call is then direct and
//     a member with one overload runs without reading its callable. The forms taking the function
//     as a value (.Method("Add", f)) are for functions chosen at run time; both behave alike.
//   - A property is a getter and an optional `Set` setter shown as one member; fields read and
//     write the data member; static properties and fields work on the class table.
//   - A derived class sees every member of its bases (its own overloads are tried first).
//   - Operators (`__add`, `__sub`, `__mul`, `__div`, `__unm`, `__eq`, `__lt`, `__le`,
//     `__tostring`) are functions of their operands.
//   - Enums are tables of integers; host enums always travel as integers.
//   - ValueType() marks a class whose values are copies (C# structs): a field or a reference
//     of it reads as a copy. Fields of other classes read as the object itself, living as long
//     as the object that holds them.
//
// Overload resolution, for `obj:M(a, b)` or `CS.X.M(a, b)`:
//   1. only overloads taking exactly as many arguments as given (the object counts for instance
//      methods) are candidates, and those ending in ScriptVarArgs that take at least the others;
//   2. every argument is scored against its parameter (ScriptConvert.h); an overload with any
//      argument that does not fit is dropped;
//   3. the highest total wins; on a tie, the overload registered first (a derived class's own
//      before its bases').
//   A Lua string that is valid UTF-8 prefers a text parameter over a byte array; one that is not
//   valid UTF-8 prefers the byte array. No candidate: a script error naming the member and the
//   argument types (or saying that the object was destroyed).
//
// Scripts calling a member that is not bound, or setting a read-only one, get a script error.

#include "engine/core/Component.h"
#include "engine/script/Callable.h"

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Engine {

struct OverloadSet {
    std::string name;
    const ClassInfo* owner = nullptr;
    std::vector<const Callable*> items;
};

struct PropertySlot {
    const Callable* get = nullptr;
    const Callable* set = nullptr;
};

struct ClassInfo {
    struct BaseLink {
        std::type_index type;
        const ClassInfo* info = nullptr;
        void* (*up)(void*) = nullptr;
        void* (*down)(void*) = nullptr;
    };
    struct Member {
        std::vector<std::unique_ptr<Callable>> overloads;
        std::unique_ptr<Callable> get, set;
        bool property = false;
    };

    int id = 0;
    std::string scriptName;  // "Quarn.GameEntry"
    std::type_index type = typeid(void);
    bool isEnum = false;
    bool valueType = false;       // copied when read from a field or a reference (C# structs)
    std::string warnOnFirstRead;  // a console warning for the first read of a member
    // Engine object classes: the object as this class (a dynamic_cast), null when it is not one.
    void* (*fromObject)(Object*) = nullptr;
    bool component = false;  // the C++ class derives Engine::Component
    // Components that can be made without arguments: a new one, for tools and tests that walk
    // every bound component type.
    std::shared_ptr<Component> (*makeComponent)() = nullptr;
    std::vector<BaseLink> bases;
    std::map<std::string, Member> members;  // instance methods and properties
    std::map<std::string, Member> statics;  // static methods, static properties, constants
    std::map<std::string, Member> metas;    // operators
    std::vector<std::unique_ptr<Callable>> constructors;

    // Filled by ScriptRegistry::Finalize: the members of the class and its bases.
    std::map<std::string, OverloadSet> flatMethods, flatStaticMethods, flatMetas;
    std::map<std::string, PropertySlot> flatProperties, flatStaticProperties;
    OverloadSet flatConstructors;
};

class ScriptRegistry;

template <class T>
class ClassBuilder {
public:
    ClassBuilder(ScriptRegistry& reg, ClassInfo& info) : m_Reg(reg), m_Info(info) {}

    template <class... A>
    ClassBuilder& Constructor() {
        m_Info.constructors.push_back(ScriptDetail::MakeCallable(&ScriptDetail::Construct<T, A...>));
        return *this;
    }
    template <class F>
    ClassBuilder& Method(const std::string& name, F f) {
        Slot(m_Info.members, name, false).overloads.push_back(ScriptDetail::MakeMethod<T>(f));
        return *this;
    }
    template <class F>
    ClassBuilder& Static(const std::string& name, F f) {
        Slot(m_Info.statics, name, false).overloads.push_back(ScriptDetail::MakeCallable(f));
        return *this;
    }
    // The same three with the function as a template argument: .Method<&T::Add>("Add"). A member
    // with one overload then runs without reading its callable, and the call can be inlined.
    template <auto F>
    ClassBuilder& Method(const std::string& name) {
        Slot(m_Info.members, name, false).overloads.push_back(ScriptDetail::MakeMethod<T, F>());
        return *this;
    }
    template <auto F>
    ClassBuilder& Static(const std::string& name) {
        Slot(m_Info.statics, name, false).overloads.push_back(ScriptDetail::MakeCallable<F>());
        return *this;
    }
    template <auto G>
    ClassBuilder& Property(const std::string& name) {
        Slot(m_Info.members, name, true).get = Reads(ScriptDetail::MakeMethod<T, G>());
        return *this;
    }
    template <class G>
    ClassBuilder& Property(const std::string& name, G getter) {
        Slot(m_Info.members, name, true).get = Reads(ScriptDetail::MakeMethod<T>(getter));
        return *this;
    }
    template <class G, class S>
    ClassBuilder& Property(const std::string& name, G getter, S setter) {
        auto& m = Slot(m_Info.members, name, true);
        m.get = Reads(ScriptDetail::MakeMethod<T>(getter));
        m.set = ScriptDetail::MakeMethod<T>(setter);
        return *this;
    }
    // A data member of T or of a base of T.
    template <class C, class V>
    ClassBuilder& Field(const std::string& name, V C::*field) {
        auto& m = Slot(m_Info.members, name, true);
        V T::*own = field;
        m.get = Reads(std::make_unique<ScriptDetail::FieldGet<T, V>>(own));
        if constexpr (!std::is_const_v<V>) m.set = std::make_unique<ScriptDetail::FieldSet<T, V>>(own);
        return *this;
    }
    template <class C, class V>
    ClassBuilder& ReadOnlyField(const std::string& name, V C::*field) {
        V T::*own = field;
        Slot(m_Info.members, name, true).get = Reads(std::make_unique<ScriptDetail::FieldGet<T, V>>(own));
        return *this;
    }
    template <class G>
    ClassBuilder& StaticProperty(const std::string& name, G getter) {
        Slot(m_Info.statics, name, true).get = ScriptDetail::MakeCallable(getter);
        return *this;
    }
    template <class G, class S>
    ClassBuilder& StaticProperty(const std::string& name, G getter, S setter) {
        auto& m = Slot(m_Info.statics, name, true);
        m.get = ScriptDetail::MakeCallable(getter);
        m.set = ScriptDetail::MakeCallable(setter);
        return *this;
    }
    template <class V>
    ClassBuilder& StaticField(const std::string& name, V* slot) {
        auto& m = Slot(m_Info.statics, name, true);
        m.get = std::make_unique<ScriptDetail::StaticGet<V>>(slot);
        if constexpr (!std::is_const_v<V>) m.set = std::make_unique<ScriptDetail::StaticSet<V>>(slot);
        return *this;
    }
    template <class V>
    ClassBuilder& Constant(const std::string& name, V value) {
        Slot(m_Info.statics, name, true).get = std::make_unique<ScriptDetail::ConstantGet<V>>(std::move(value));
        return *this;
    }
    template <class F>
    ClassBuilder& Operator(const std::string& meta, F f) {
        Slot(m_Info.metas, meta, false).overloads.push_back(ScriptDetail::MakeCallable(f));
        return *this;
    }
    template <class B>
    ClassBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>, "Base<B>() needs B to be a base of the class");
        m_Info.bases.push_back({typeid(B), nullptr,
                                [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); },
                                [](void* p) -> void* { return static_cast<T*>(static_cast<B*>(p)); }});
        return *this;
    }
    // Values of the class are copied wherever a script reads one (vectors, colours, records).
    ClassBuilder& ValueType() {
        m_Info.valueType = true;
        return *this;
    }
    ClassBuilder& WarnOnFirstRead(std::string text) {
        m_Info.warnOnFirstRead = std::move(text);
        return *this;
    }

private:
    ClassInfo::Member& Slot(std::map<std::string, ClassInfo::Member>& table, const std::string& name, bool property);
    // A getter that reads objects of T knows T's class.
    std::unique_ptr<Callable> Reads(std::unique_ptr<Callable> get) {
        if constexpr (!std::is_void_v<T>)
            if (get->readsType && *get->readsType == typeid(T)) get->readsClass = &m_Info;
        return get;
    }

    ScriptRegistry& m_Reg;
    ClassInfo& m_Info;
};

template <class E>
class EnumBuilder {
public:
    explicit EnumBuilder(ClassBuilder<E> b) : m_B(b) {}
    EnumBuilder& Value(const std::string& name, E value) {
        m_B.Constant(name, static_cast<int64_t>(value));
        return *this;
    }
    EnumBuilder& WarnOnFirstRead(std::string text) {
        m_B.WarnOnFirstRead(std::move(text));
        return *this;
    }

private:
    ClassBuilder<E> m_B;
};

class ScriptRegistry {
public:
    ScriptRegistry() = default;
    ScriptRegistry(const ScriptRegistry&) = delete;
    ScriptRegistry& operator=(const ScriptRegistry&) = delete;

    // Registers (or extends) the class T under its dotted script name.
    template <class T>
    ClassBuilder<T> Class(const std::string& scriptName) {
        ClassInfo& info = Add(typeid(T), scriptName);
        RegisterAny<T>();
        if constexpr (std::is_base_of_v<Object, T>)
            info.fromObject = [](Object* o) -> void* { return dynamic_cast<T*>(o); };
        if constexpr (std::is_base_of_v<Component, T>) {
            info.component = true;
            if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
                info.makeComponent = [] { return std::static_pointer_cast<Component>(std::make_shared<T>()); };
        }
        return ClassBuilder<T>(*this, info);
    }
    // An enum: a table of integers. An enum without values may warn once when read.
    template <class E>
    EnumBuilder<E> Enum(const std::string& scriptName) {
        static_assert(std::is_enum_v<E>);
        ClassInfo& info = Add(typeid(E), scriptName);
        info.isEnum = true;
        return EnumBuilder<E>(ClassBuilder<E>(*this, info));
    }
    // A names-only table with no C++ type behind it (enums defined nowhere else).
    ClassBuilder<void> Table(const std::string& scriptName);

    const ClassInfo* Find(std::type_index type) const;
    const ClassInfo* FindByName(const std::string& scriptName) const;
    const std::vector<std::unique_ptr<ClassInfo>>& Classes() const { return m_Classes; }

    // Resolves bases and flattens inherited members; environments call it. Registering after it
    // is a logic error.
    void Finalize();
    bool Finalized() const { return m_Finalized; }
    // Unique for the life of the process (never 0).
    uint64_t Serial() const { return m_Serial; }

    // Every script name with its members, "Quarn.GameEntry", "Quarn.GameEntry.Event", sorted:
    // what the manifest test compares with the names scripts rely on.
    std::vector<std::string> Manifest() const;

    // The most derived bound class of an engine object: the class of its dynamic type, or else
    // the bound class deepest among those it derives from (remembered per dynamic type); null
    // when it derives from none.
    const ClassInfo* ObjectClass(Object& object) const;

    // Pushes a host value held in a std::any by the type it holds; false when none is known.
    bool PushAny(lua_State* L, const std::any& value) const;

private:
    ClassInfo& Add(std::type_index type, const std::string& scriptName);
    template <class T>
    void RegisterAny() {
        if constexpr (!std::is_void_v<T>) {
            m_AnyPushers[typeid(std::shared_ptr<T>)] = [](lua_State* L, const std::any& a) {
                ScriptConvert<std::shared_ptr<T>>::Push(L, std::any_cast<const std::shared_ptr<T>&>(a));
            };
            m_AnyPushers[typeid(T*)] = [](lua_State* L, const std::any& a) {
                ScriptConvert<T*>::Push(L, std::any_cast<T*>(a));
            };
            if constexpr (std::is_base_of_v<Object, T>)
                m_AnyPushers[typeid(Ref<T>)] = [](lua_State* L, const std::any& a) {
                    ScriptConvert<Ref<T>>::Push(L, std::any_cast<const Ref<T>&>(a));
                };
            if constexpr (std::is_copy_constructible_v<T> && !std::is_base_of_v<Object, T>)
                m_AnyPushers[typeid(T)] = [](lua_State* L, const std::any& a) {
                    ScriptConvert<T>::Push(L, std::any_cast<const T&>(a));
                };
        }
    }
    template <class T>
    friend class ClassBuilder;

    std::vector<std::unique_ptr<ClassInfo>> m_Classes;
    std::unordered_map<std::type_index, ClassInfo*> m_ByType;
    std::map<std::string, ClassInfo*> m_ByName;
    std::unordered_map<std::type_index, void (*)(lua_State*, const std::any&)> m_AnyPushers;
    mutable std::unordered_map<std::type_index, const ClassInfo*> m_NearestObjectClass;
    bool m_Finalized = false;
    uint64_t m_Serial = NextSerial();
    static uint64_t NextSerial();
};

template <class T>
ClassInfo::Member& ClassBuilder<T>::Slot(std::map<std::string, ClassInfo::Member>& table, const std::string& name,
                                         bool property) {
    if (m_Reg.m_Finalized) throw std::logic_error("script registry: " + m_Info.scriptName + " registered too late");
    auto& m = table[name];
    if (!m.overloads.empty() && property)
        throw std::logic_error("script registry: " + m_Info.scriptName + "." + name + " is a method");
    if ((m.get || m.set) && !property)
        throw std::logic_error("script registry: " + m_Info.scriptName + "." + name + " is a property");
    m.property = property;
    return m;
}

}  // namespace Engine
