/*
 * Keeps the table of component types and turns parsed JSON values and reference paths into field
 * values and objects. Register, run by static initialisers in the components' source files, passes
 * a filled ComponentType to Add, which stores it; the Find overloads and NameOf look it up by name
 * or C++ type. ResolveRef builds on both sides: FindObject walks the path to an object, then the
 * registry's isA test picks the component. The helpers in detail report problems through
 * ReadContext::Error and leave their output untouched on failure.
 */
#include "engine/content/ComponentRegistry.h"

#include <typeindex>

namespace Engine {
namespace {
// types owns the descriptions; both maps hold plain pointers into it. Each description has its own
// heap allocation, so those pointers stay valid when the vector grows.
struct Storage {
    std::vector<std::unique_ptr<ComponentType>> types;
    std::unordered_map<std::string, const ComponentType*> byName;
    std::unordered_map<std::type_index, const ComponentType*> byType;
};

// A function-local static is built on first use. Registrations run during static initialisation,
// whose order across source files is unspecified, so a namespace-scope object might not exist yet
// when the first one arrives.
Storage& TheStorage() {
    static Storage s;
    return s;
}

// Both Find overloads call this first, so Transform is present before a lookup. Register and Add
// must not call Find, or the initialisation of done would re-enter itself.
void EnsureBuiltins() {
    static const bool done = ComponentRegistry::Register<Transform>("Transform");
    (void)done;
}
}  // namespace

const FieldList<Transform>& EngineComponentFields(Transform*) {
    static const FieldList<Transform> fields = [] {
        using ThisType = Transform;
        FieldList<Transform> list{ENGINE_PROPERTY("localPosition", localPosition, SetLocalPosition),
                                  ENGINE_PROPERTY("localScale", localScale, SetLocalScale)};
        // localRotation: a quaternion [x, y, z, w], or Euler angles in degrees [x, y, z].
        Field<Transform> rot;
        rot.name = "localRotation";
        rot.read = [](const rapidjson::Value& j, Transform& t, ReadContext& ctx) {
            // Only an array of exactly three takes the Euler branch; [0, 90, 0] means degrees.
            // Everything else, objects included, is read as a quaternion.
            if (j.IsArray() && j.Size() == 3) {
                Vector3 e = t.localEulerAngles();
                ReadValue(j, e, ctx);
                t.SetLocalEulerAngles(e);
            } else {
                Quaternion q = t.localRotation();
                ReadValue(j, q, ctx);
                t.SetLocalRotation(q);
            }
        };
        rot.copy = [](const Transform& s, Transform& d, CopyContext&) { d.SetLocalRotation(s.localRotation()); };
        // The finished list's fields are copied out so that the hand-written rotation field can be
        // appended, then wrapped in a new list.
        std::vector<Field<Transform>> all = list.fields();
        all.push_back(std::move(rot));
        return FieldList<Transform>{all};
    }();
    return fields;
}

bool ComponentRegistry::Add(ComponentType type) {
    Storage& s = TheStorage();
    auto byName = s.byName.find(type.name);
    if (byName != s.byName.end()) {
        // Registering the same class again under its name returns false without a message; only a
        // clash between two classes is reported.
        if (*byName->second->type != *type.type)
            Console::Error("component type name \"{}\" is registered by two classes; the first is kept", type.name);
        return false;
    }
    s.types.push_back(std::make_unique<ComponentType>(std::move(type)));
    // type has been moved from by now, so the map entries are made from the stored description.
    const ComponentType* t = s.types.back().get();
    s.byName.emplace(t->name, t);
    s.byType.emplace(std::type_index(*t->type), t);
    return true;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    EnsureBuiltins();
    auto& m = TheStorage().byName;
    auto it = m.find(std::string(name));
    return it == m.end() ? nullptr : it->second;
}

// Matches the exact type only: an unregistered class derived from a registered one yields null,
// and NameOf then yields an empty string.
const ComponentType* ComponentRegistry::Find(const std::type_info& type) {
    EnsureBuiltins();
    auto& m = TheStorage().byType;
    auto it = m.find(std::type_index(type));
    return it == m.end() ? nullptr : it->second;
}

std::string ComponentRegistry::NameOf(const Component& c) {
    const ComponentType* t = Find(typeid(c));
    return t ? t->name : std::string();
}

void ReadContext::Error(std::string_view what) const {
    if (where.empty())
        Console::Error("{}: {}", source, what);
    else
        Console::Error("{}: {}: {}", source, where, what);
}

GameObject* ReadContext::FindObject(std::string_view path) const {
    if (roots.empty()) return nullptr;
    // Here paths are relative to the single base roots[0], whose own name is not part of the path;
    // an empty path or "." means the base itself.
    if (rootIsPathBase) {
        if (path.empty() || path == ".") return roots[0];
        Transform* t = roots[0]->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    // "UI/UIRoot" gives first "UI" and rest "UIRoot"; plain "UI" leaves rest empty and means the
    // root itself.
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (GameObject* r : roots) {
        if (r->name() != first) continue;
        if (rest.empty()) return r;
        // Roots may share a name, so a failed search below one moves on to the next instead of
        // ending the lookup.
        if (Transform* t = r->transform()->Find(rest)) return t->gameObject();
    }
    return nullptr;
}

Object* ReadContext::ResolveRef(std::string_view ref, const std::type_info&, bool wantGameObject,
                                const std::function<Object*(GameObject&)>& firstOfType) {
    // Splits at the last colon: "UI/UIRoot:RectTransform" gives the path "UI/UIRoot" and the type
    // "RectTransform".
    size_t colon = ref.rfind(':');
    std::string_view objPath = colon == std::string_view::npos ? ref : ref.substr(0, colon);
    std::string_view typeName = colon == std::string_view::npos ? std::string_view{} : ref.substr(colon + 1);
    GameObject* go = FindObject(objPath);
    if (!go) {
        Error(fmt::format("reference \"{}\" names no object of this file", ref));
        return nullptr;
    }
    if (!typeName.empty()) {
        // An unregistered type name and an object lacking that component end in the same error.
        // isA also accepts derived types, so the first match in component order wins.
        const ComponentType* type = ComponentRegistry::Find(typeName);
        if (type)
            for (auto& c : go->components())
                if (type->isA(*c)) return c.get();
        Error(fmt::format("reference \"{}\": the object has no {}", ref, typeName));
        return nullptr;
    }
    if (wantGameObject) return go;
    Object* o = firstOfType(*go);
    if (!o) Error(fmt::format("reference \"{}\": the object has no component of the field's type", ref));
    return o;
}

namespace detail {
// Values are gathered in tmp and written out only once all have passed, so a failure never leaves
// a half-changed vector. n must not exceed 4, the size of tmp.
bool ReadFloats(const rapidjson::Value& j, float* const* out, const char* const* names, int n, ReadContext& ctx) {
    float tmp[4] = {};
    // Seeding with the current values lets an object name just some members: {"y": 5} over (1, 2,
    // 3) gives (1, 5, 3). An array must supply exactly n numbers.
    for (int i = 0; i < n; ++i) tmp[i] = *out[i];
    if (j.IsArray()) {
        if (static_cast<int>(j.Size()) != n) {
            ctx.Error(fmt::format("expected {} numbers", n));
            return false;
        }
        for (int i = 0; i < n; ++i) {
            const auto& v = j[static_cast<rapidjson::SizeType>(i)];
            // The range is checked on the double before narrowing; 1e39, for instance, is beyond
            // the largest float.
            if (!v.IsNumber() || !FitsIn<float>(v.GetDouble())) {
                ctx.Error("expected numbers within the float range");
                return false;
            }
            tmp[i] = static_cast<float>(j[static_cast<rapidjson::SizeType>(i)].GetDouble());
        }
    } else if (j.IsObject()) {
        for (int i = 0; i < n; ++i) {
            auto m = j.FindMember(names[i]);
            if (m == j.MemberEnd()) continue;
            if (!m->value.IsNumber() || !FitsIn<float>(m->value.GetDouble())) {
                ctx.Error(fmt::format("\"{}\" is not a number within the float range", names[i]));
                return false;
            }
            tmp[i] = static_cast<float>(m->value.GetDouble());
        }
    } else {
        ctx.Error("expected an array of numbers or an object");
        return false;
    }
    for (int i = 0; i < n; ++i) *out[i] = tmp[i];
    return true;
}

void ReadCurve(const rapidjson::Value& j, AnimationCurve& out, ReadContext& ctx) {
    if (!j.IsArray()) {
        ctx.Error("expected an array of curve keys");
        return;
    }
    static const char* const names[] = {"time", "value", "inTangent", "outTangent"};
    std::vector<Keyframe> keys;
    for (const auto& k : j.GetArray()) {
        Keyframe key;
        float* p[] = {&key.time, &key.value, &key.inTangent, &key.outTangent};
        // [0.5, 1] sets time and value, and the tangents keep Keyframe's defaults. Other forms use
        // four names, so an array of three is an error while an object may omit members.
        const int n = k.IsArray() && k.Size() == 2 ? 2 : 4;
        if (!ReadFloats(k, p, names, n, ctx)) return;  // the curve keeps its default
        keys.push_back(key);
    }
    out = AnimationCurve(std::move(keys));
}
}  // namespace detail

}  // namespace Engine
