/*
 * Turns a type's list of named fields into code that fills an object from JSON and copies it into
 * another. The macros build Field entries through MakeField, MakeProperty and BaseFields, each
 * holding a read and a copy function; ReadFields matches JSON keys to them, and ReadValue and
 * CopyValue choose the handling by the field's C++ type at compile time. Reading takes two passes:
 * plain values are set at once, while references are queued in ReadContext::fixups and resolved
 * when all objects exist. Bad input is reported through the context or the console, and reading
 * goes on with the next field.
 */
#pragma once
// How a registered type's serialised fields are read from JSON and copied on Instantiate: the
// field list of a type, the value readers and copiers of every field kind, and the macros that
// name fields (ENGINE_FIELD, ENGINE_PROPERTY, ENGINE_BASE) and register a nested record
// (ENGINE_RECORD). ComponentRegistry.h lists the field kinds and says how a type registers.

#include "engine/content/AssetRef.h"
#include "engine/content/ComponentContexts.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

#include <rapidjson/document.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Engine {

// One field of T with its type erased: both functions know the member or accessors, so a list can
// mix fields of different kinds.
template <class T>
struct Field {
    std::string name;
    std::function<void(const rapidjson::Value&, T&, ReadContext&)> read;
    std::function<void(const T&, T&, CopyContext&)> copy;
};

template <class T>
class FieldList {
public:
    // Converts from one field or from a whole vector of them, so a braced list can mix
    // ENGINE_FIELD with ENGINE_BASE. The constructors must stay implicit for that. The list is
    // flattened in the order written.
    struct Entry {
        std::vector<Field<T>> fields;
        Entry(Field<T> f) { fields.push_back(std::move(f)); }
        Entry(std::vector<Field<T>> fs) : fields(std::move(fs)) {}
    };
    FieldList() = default;
    FieldList(std::initializer_list<Entry> entries) {
        for (auto& e : entries)
            for (auto& f : e.fields) m_Fields.push_back(f);
    }
    const std::vector<Field<T>>& fields() const { return m_Fields; }

private:
    std::vector<Field<T>> m_Fields;
};

template <class V>
void ReadValue(const rapidjson::Value& j, V& out, ReadContext& ctx);
template <class V>
void CopyValue(const V& src, V& dst, CopyContext& ctx);

namespace detail {
template <class V>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};
// Leaves out std::vector<bool>, whose elements are proxies that cannot bind to a bool&; CopyValue
// assigns such a vector as a whole.
template <class V>
struct IsObjectVector : std::false_type {};
template <class E, class A>
struct IsObjectVector<std::vector<E, A>> : std::bool_constant<!std::is_same_v<E, bool>> {};
template <class V>
struct IsRef : std::false_type {};
template <class X>
struct IsRef<Ref<X>> : std::true_type {
    using Target = X;
};
// True when an EngineRecordFields overload for V* is declared. It is found through the namespace
// of V, so the declaration must stand there and be visible before the field is used.
template <class V>
concept Record = requires(V* p) {
    EngineRecordFields(p);
};
template <class V>
concept HasComponentFields = requires(V* p) {
    EngineComponentFields(p);
};

// out and names run in parallel, n entries each: names[i] is the key of the float that out[i]
// points to.
bool ReadFloats(const rapidjson::Value& j, float* const* out, const char* const* names, int n, ReadContext& ctx);
void ReadCurve(const rapidjson::Value& j, AnimationCurve& out, ReadContext& ctx);

// A double converts to F without leaving its range (out-of-range conversions are undefined).
template <class F>
bool FitsIn(double d) {
    // NaN passes, since it converts without a range problem; infinities do not. For float the
    // limit is about 3.4e38, so 1e39 is refused.
    return std::isnan(d) || (d >= -static_cast<double>(std::numeric_limits<F>::max()) &&
                             d <= static_cast<double>(std::numeric_limits<F>::max()));
}

// Writes out only on success, so a refused number leaves the former value. A number that the JSON
// library holds as a double, such as 3.0, is no integer here.
template <class I>
bool ReadInteger(const rapidjson::Value& j, I& out, ReadContext& ctx) {
    if (j.IsInt64()) {
        int64_t v = j.GetInt64();
        if constexpr (std::is_signed_v<I>) {
            if (v < static_cast<int64_t>(std::numeric_limits<I>::min()) ||
                v > static_cast<int64_t>(std::numeric_limits<I>::max()))
                return ctx.Error("integer out of range"), false;
        } else {
            // The sign is tested before the cast, which would turn -1 into a huge value. For
            // uint8_t, 255 passes while 256 and -1 are refused.
            if (v < 0 || static_cast<uint64_t>(v) > static_cast<uint64_t>(std::numeric_limits<I>::max()))
                return ctx.Error("integer out of range"), false;
        }
        out = static_cast<I>(v);
        return true;
    }
    // Reached only by values above the int64_t maximum, as smaller ones took the branch above. A
    // signed target has no room for them and gets the error below.
    if (j.IsUint64() && !std::is_signed_v<I>) {
        if (j.GetUint64() > static_cast<uint64_t>(std::numeric_limits<I>::max()))
            return ctx.Error("integer out of range"), false;
        out = static_cast<I>(j.GetUint64());
        return true;
    }
    ctx.Error("expected an integer");
    return false;
}
}  // namespace detail

template <class T>
void ReadFields(const rapidjson::Value& j, T& obj, const FieldList<T>& list, ReadContext& ctx,
                std::string_view typeName);

// The order of the branches matters where types overlap: bool is also an integral type and must
// come first. A type that fits no branch stops the build at the static_assert.
template <class V>
void ReadValue(const rapidjson::Value& j, V& out, ReadContext& ctx) {
    if constexpr (std::is_same_v<V, bool>) {
        if (j.IsBool())
            out = j.GetBool();
        else
            ctx.Error("expected true or false");
    } else if constexpr (std::is_enum_v<V>) {
        // An enum is given as its number, and only the range of the underlying type is tested.
        std::underlying_type_t<V> raw{};
        if (detail::ReadInteger(j, raw, ctx)) out = static_cast<V>(raw);
    } else if constexpr (std::is_integral_v<V>) {
        detail::ReadInteger(j, out, ctx);
    } else if constexpr (std::is_floating_point_v<V>) {
        if (!j.IsNumber())
            ctx.Error("expected a number");
        else if (!detail::FitsIn<V>(j.GetDouble()))
            ctx.Error("number out of range");
        else
            out = static_cast<V>(j.GetDouble());
    } else if constexpr (std::is_same_v<V, std::string>) {
        if (j.IsString())
            out.assign(j.GetString(), j.GetStringLength());
        else
            ctx.Error("expected a string");
    } else if constexpr (std::is_same_v<V, AssetRef>) {
        if (j.IsString())
            out.address.assign(j.GetString(), j.GetStringLength());
        else if (j.IsNull())
            out.address.clear();
        else
            ctx.Error("expected an address string");
    } else if constexpr (std::is_same_v<V, Vector2>) {
        static const char* const n[] = {"x", "y"};
        float* p[] = {&out.x, &out.y};
        detail::ReadFloats(j, p, n, 2, ctx);
    } else if constexpr (std::is_same_v<V, Vector3>) {
        static const char* const n[] = {"x", "y", "z"};
        float* p[] = {&out.x, &out.y, &out.z};
        detail::ReadFloats(j, p, n, 3, ctx);
    } else if constexpr (std::is_same_v<V, Vector4> || std::is_same_v<V, Quaternion>) {
        static const char* const n[] = {"x", "y", "z", "w"};
        float* p[] = {&out.x, &out.y, &out.z, &out.w};
        detail::ReadFloats(j, p, n, 4, ctx);
    } else if constexpr (std::is_same_v<V, Color>) {
        static const char* const n[] = {"r", "g", "b", "a"};
        float* p[] = {&out.r, &out.g, &out.b, &out.a};
        detail::ReadFloats(j, p, n, 4, ctx);
    } else if constexpr (std::is_same_v<V, Rect>) {
        static const char* const n[] = {"x", "y", "width", "height"};
        float* p[] = {&out.x, &out.y, &out.width, &out.height};
        detail::ReadFloats(j, p, n, 4, ctx);
    } else if constexpr (std::is_same_v<V, AnimationCurve>) {
        detail::ReadCurve(j, out, ctx);
    } else if constexpr (detail::IsVector<V>::value) {
        if (!j.IsArray()) {
            ctx.Error("expected an array");
            return;
        }
        // Clearing first gives every element a fresh default, so one that fails to read does not
        // keep an old value. The full size is set before the loop because reference elements queue
        // a fixup with their own address, which a later growth would leave pointing at freed
        // memory.
        out.clear();
        out.resize(j.Size());
        for (rapidjson::SizeType i = 0; i < j.Size(); ++i) {
            if constexpr (std::is_same_v<typename V::value_type, bool>) {
                // An element of vector<bool> cannot be passed as bool&, so it is read into a local
                // and then stored.
                bool b = false;
                ReadValue(j[i], b, ctx);
                out[i] = b;
            } else {
                ReadValue(j[i], out[i], ctx);
            }
        }
    } else if constexpr (detail::IsRef<V>::value) {
        using X = typename detail::IsRef<V>::Target;
        // Emptied before anything can fail: a wrong type or a path that leads nowhere leaves the
        // reference null, not at its earlier target.
        out = nullptr;
        if (j.IsNull()) return;
        if (!j.IsString()) {
            ctx.Error("expected a reference path or null");
            return;
        }
        std::string path(j.GetString(), j.GetStringLength());
        std::string where = ctx.where;
        // The target may not exist yet, so only the path is kept for now. The fixup holds the
        // addresses of out and ctx, and both must stay where they are until the fixups have run.
        // It also carries its own copy of where, as ctx.where has moved on by then.
        ctx.fixups.push_back([&out, &ctx, path = std::move(path), where = std::move(where)] {
            ctx.where = where;
            Object* o = ctx.ResolveRef(path, typeid(X), std::is_same_v<X, GameObject> || std::is_same_v<X, Object>,
                                       [](GameObject& go) -> Object* {
                                           if constexpr (std::is_base_of_v<Component, X>)
                                               return go.GetComponent<X>();
                                           else
                                               return nullptr;
                                       });
            if (!o) return;
            // ResolveRef can return an object of another class, so the type is tested before it is
            // stored; a mismatch is reported and the reference stays null.
            if (auto* x = dynamic_cast<X*>(o))
                out = Ref<X>(x);
            else
                ctx.Error("reference \"" + path + "\" is of another type");
        });
    } else if constexpr (detail::Record<V>) {
        if (!j.IsObject()) {
            ctx.Error("expected an object");
            return;
        }
        const std::string outer = ctx.where;  // ReadFields rewrites ctx.where
        // The current position serves as the type name, so messages show the whole path: key
        // "angle" inside "Door.hinge" is reported as "Door.hinge.angle".
        ReadFields(j, out, EngineRecordFields(static_cast<V*>(nullptr)), ctx, outer);
    } else {
        static_assert(sizeof(V) == 0, "this field type cannot be serialised");
    }
}

// Copies one value so that references within a copied tree point into the copy. The map must
// already hold the objects concerned, as Remap returns an unknown object unchanged.
template <class V>
void CopyValue(const V& src, V& dst, CopyContext& ctx) {
    if constexpr (detail::IsRef<V>::value) {
        using X = typename detail::IsRef<V>::Target;
        X* o = src.Get();
        if (!o) {
            dst = src;  // keeps the (dead or empty) handle as it was
            return;
        }
        Object* mapped = ctx.Remap(o);
        // A reference to a child inside the tree moves to the child's copy; one to an object
        // outside still names that object. The static_cast relies on the map pairing each object
        // with a copy of the same class.
        dst = mapped == o ? src : Ref<X>(static_cast<X*>(mapped));
    } else if constexpr (detail::IsObjectVector<V>::value) {
        dst.resize(src.size());
        for (size_t i = 0; i < src.size(); ++i) CopyValue(src[i], dst[i], ctx);
    } else if constexpr (detail::Record<V>) {
        // Goes field by field so that references nested in the record are remapped too. Members
        // not in the field list are not copied and keep what dst had.
        for (auto& f : EngineRecordFields(static_cast<V*>(nullptr)).fields()) f.copy(src, dst, ctx);
    } else {
        dst = src;
    }
}

// Expects j to be a JSON object, which the caller tests. The loop runs over the keys of j, so a
// field the file does not mention keeps the value obj already has.
template <class T>
void ReadFields(const rapidjson::Value& j, T& obj, const FieldList<T>& list, ReadContext& ctx,
                std::string_view typeNameIn) {
    const std::string typeName(typeNameIn);  // may point into ctx.where, which changes below
    std::string outer = ctx.where;
    // A field named twice is read once, as the object's other keys are (the first wins): reading
    // it again would rebuild values whose references are still waiting for their fixup.
    std::vector<bool> seen(list.fields().size(), false);
    for (auto m = j.MemberBegin(); m != j.MemberEnd(); ++m) {
        std::string_view key(m->name.GetString(), m->name.GetStringLength());
        const Field<T>* field = nullptr;
        size_t index = 0;
        // The search does not stop at the first match, so with two fields of one name the later
        // one is read. A type's own "speed" listed after ENGINE_BASE thus takes the place of the
        // base's.
        for (size_t i = 0; i < list.fields().size(); ++i) {
            if (list.fields()[i].name != key) continue;
            field = &list.fields()[i];
            index = i;
        }
        if (!field) {
            Console::Warning("{}: {} has no field \"{}\"; ignored", ctx.source, typeName, key);
            continue;
        }
        if (seen[index]) {
            Console::Error("{}: {}.{} is given twice; the first is kept", ctx.source, typeName, key);
            continue;
        }
        // Marked before the read, so the first mention counts even if its value is refused.
        seen[index] = true;
        ctx.where = std::string(typeName) + "." + std::string(key);
        field->read(m->value, obj, ctx);
    }
    // Puts back the caller's position, which a surrounding record still needs for its own
    // messages.
    ctx.where = outer;
}

// B is deduced apart from T because the address of an inherited member has the type of the class
// that declares it; both lambdas then reach the member through T.
template <class T, class B, class V>
Field<T> MakeField(const char* name, V B::*member) {
    static_assert(std::is_base_of_v<B, T>);
    Field<T> f;
    f.name = name;
    f.read = [member](const rapidjson::Value& j, T& o, ReadContext& ctx) { ReadValue(j, o.*member, ctx); };
    f.copy = [member](const T& s, T& d, CopyContext& ctx) { CopyValue(s.*member, d.*member, ctx); };
    return f;
}

// Reads and copies through accessors, so whatever the setter does besides storing also happens on
// load and on Instantiate. G is decayed, so a getter returning const std::string& works on a
// std::string of its own.
template <class T, class B, class G, class S>
Field<T> MakeProperty(const char* name, G (B::*getter)() const, void (B::*setter)(S)) {
    using V = std::decay_t<G>;
    Field<T> f;
    f.name = name;
    f.read = [getter, setter](const rapidjson::Value& j, T& o, ReadContext& ctx) {
        // Starts from the current value: if a number is refused, the setter is still called, with
        // what the getter returned.
        V v = (o.*getter)();
        ReadValue(j, v, ctx);
        (o.*setter)(v);
    };
    f.copy = [getter, setter](const T& s, T& d, CopyContext& ctx) {
        // The copy is built in a fresh value, so the property's type must be
        // default-constructible.
        V v{};
        CopyValue(static_cast<V>((s.*getter)()), v, ctx);
        (d.*setter)(v);
    };
    return f;
}

// The registered fields of Base, as fields of T.
template <class T, class Base>
std::vector<Field<T>> BaseFields() {
    static_assert(std::is_base_of_v<Base, T>);
    std::vector<Field<T>> out;
    // The null pointer only selects the overload by its type and is not dereferenced.
    for (auto& bf : EngineComponentFields(static_cast<Base*>(nullptr)).fields()) {
        Field<T> f;
        f.name = bf.name;
        // Each wrapper keeps its own copy of the base's function and passes the object on as a
        // Base, so the base's fields need no second definition.
        f.read = [r = bf.read](const rapidjson::Value& j, T& o, ReadContext& ctx) { r(j, static_cast<Base&>(o), ctx); };
        f.copy = [c = bf.copy](const T& s, T& d, CopyContext& ctx) {
            c(static_cast<const Base&>(s), static_cast<Base&>(d), ctx);
        };
        out.push_back(std::move(f));
    }
    return out;
}

// The registered fields of Base except the named ones, as fields of T.
template <class T, class Base>
std::vector<Field<T>> BaseFieldsExcept(std::initializer_list<std::string_view> skip) {
    std::vector<Field<T>> out;
    for (auto& f : BaseFields<T, Base>()) {
        bool drop = false;
        // A name in skip that matches no field has no effect.
        for (auto n : skip) drop = drop || f.name == n;
        if (!drop) out.push_back(std::move(f));
    }
    return out;
}

// The Transform's own fields: localPosition, localRotation (a quaternion, or three Euler angles
// in degrees), localScale.
const FieldList<Transform>& EngineComponentFields(Transform*);

}  // namespace Engine

// The member's name becomes its JSON key, so renaming the member changes the file format. ThisType
// is the alias set inside ENGINE_FIELD_LIST_DEFINITION, so these macros work only in the argument
// list of a macro that provides it.
#define ENGINE_FIELD(member) ::Engine::MakeField<ThisType>(#member, &ThisType::member)
// The key is written out here because there is no member to take it from. An overloaded getter or
// setter cannot be named, as its address would be ambiguous.
#define ENGINE_PROPERTY(name, getter, setter) \
    ::Engine::MakeProperty<ThisType>(name, &ThisType::getter, &ThisType::setter)
// Its place in the list counts: put before the type's own fields, it lets them win over base
// fields of the same name when reading.
#define ENGINE_BASE(Base) ::Engine::BaseFields<ThisType, Base>()

// The one body of the definition macros: the function that builds the field list of Type once.
#define ENGINE_FIELD_LIST_DEFINITION(Function, Type, ...)    \
    const ::Engine::FieldList<Type>& Function(Type*) {       \
        static const ::Engine::FieldList<Type> fields = [] { \
            using ThisType [[maybe_unused]] = Type;          \
            return ::Engine::FieldList<Type>{__VA_ARGS__};   \
        }();                                                 \
        return fields;                                       \
    }                                                        \
    static_assert(true)

// Defines a record's fields; written once, in a source file (its header declares it with
// ENGINE_DECLARE_RECORD).
#define ENGINE_RECORD(Type, ...) ENGINE_FIELD_LIST_DEFINITION(EngineRecordFields, Type, __VA_ARGS__)
