#pragma once
// The component registry: each component type registers its serialised fields once, beside its
// class, so scene and template files can hold it and Instantiate can copy it.
//
//   // Spinner.h (ComponentDeclare.h)             // Spinner.cpp (this header)
//   class Spinner final : public Engine::Component {
//   public:
//       float speed = 90.f;
//       Engine::Ref<Engine::Transform> pivot;
//   };
//   ENGINE_DECLARE_COMPONENT(Spinner);             ENGINE_COMPONENT(Spinner, ENGINE_FIELD(speed),
//                                                                   ENGINE_FIELD(pivot));
//
// Every registered type, final or a base, is declared in its header and defined and registered
// in its source file, in the class's namespace, with the unqualified class name: headers that
// name a component type stay free of the field reader and the JSON library. The name is the type
// name used in files ("Spinner"). Serialised fields are public data members; ENGINE_PROPERTY(name,
// Getter, Setter) adds a getter/setter pair, ENGINE_BASE(Base) the registered fields of a
// registered base class. Nested records are declared with ENGINE_DECLARE_RECORD and defined with
// ENGINE_RECORD the same way.
//
// Field kinds and their JSON form:
//   bool, integers, enums (integers), float, double     JSON booleans and numbers
//   std::string                                          string
//   Vector2/3/4, Quaternion, Color, Rect                 [x, y, ...] or {"x": .., "y": ..}
//                                                        (Color: r g b a; Rect: x y width height)
//   AssetRef                                             the address string
//   AnimationCurve                                       array of keys, each [time, value],
//                                                        [time, value, inTangent, outTangent]
//                                                        or an object of those names
//   Ref<GameObject>, Ref<SomeComponent>                  a path inside the same file: "UI/UIRoot",
//                                                        "UI/UIRoot:RectTransform" (the first
//                                                        component of that registered type or one
//                                                        derived from it); null for none
//   std::vector<any kind>                                array
//   records (ENGINE_RECORD)                              object of its fields
// A value of the wrong kind is a console error and the field keeps its default; the rest loads.
//
// The field templates live in ComponentFields.h, the read and copy contexts in
// ComponentContexts.h; this header is the registry and its registration macros.

#include "engine/content/ComponentFields.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

namespace Engine {

struct ComponentType {
    std::string name;
    const std::type_info* type = nullptr;
    bool isTransform = false;
    std::function<std::shared_ptr<Component>()> create;
    std::function<bool(const Component&)> isA;  // the component is of this type or derived from it
    std::function<void(const rapidjson::Value& fields, Component&, ReadContext&)> read;
    std::function<void(const Component& src, Component& dst, CopyContext&)> copy;
};

class ComponentRegistry {
public:
    template <class T>
    static bool Register(const char* name) {
        static_assert(std::is_base_of_v<Component, T>);
        static_assert(std::is_default_constructible_v<T>, "registered components are default constructible");
        ComponentType t;
        t.name = name;
        t.type = &typeid(T);
        t.isTransform = std::is_base_of_v<Transform, T>;
        t.create = [] { return std::static_pointer_cast<Component>(std::make_shared<T>()); };
        t.isA = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        t.read = [name = t.name](const rapidjson::Value& j, Component& c, ReadContext& ctx) {
            ReadFields(j, static_cast<T&>(c), EngineComponentFields(static_cast<T*>(nullptr)), ctx, name);
        };
        t.copy = [](const Component& s, Component& d, CopyContext& ctx) {
            for (auto& f : EngineComponentFields(static_cast<T*>(nullptr)).fields())
                f.copy(static_cast<const T&>(s), static_cast<T&>(d), ctx);
        };
        return Add(std::move(t));
    }

    static const ComponentType* Find(std::string_view name);
    static const ComponentType* Find(const std::type_info& type);
    // The registered name of the component's exact type, or empty.
    static std::string NameOf(const Component& c);

private:
    static bool Add(ComponentType type);
};

}  // namespace Engine

// Defines and registers a component type; written once, in its source file.
#define ENGINE_COMPONENT(Type, ...)                                         \
    ENGINE_FIELD_LIST_DEFINITION(EngineComponentFields, Type, __VA_ARGS__); \
    extern const bool EngineRegistered_##Type;                              \
    const bool EngineRegistered_##Type = ::Engine::ComponentRegistry::Register<Type>(#Type)

// The fields of a base class that is never created itself (abstract bases): derived types take
// them with ENGINE_BASE(Type); no type name is registered.
#define ENGINE_ABSTRACT_COMPONENT(Type, ...) ENGINE_FIELD_LIST_DEFINITION(EngineComponentFields, Type, __VA_ARGS__)
