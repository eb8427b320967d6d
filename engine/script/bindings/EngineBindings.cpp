/*
 * Fills a ScriptRegistry with the engine's maths, colour, scene object and service classes, so
 * that scripts reach them under CS.Engine. BindEngineClasses runs one helper per group, and each
 * statement in a helper opens a class entry and chains builder calls that write into that entry.
 * Nothing is converted or called here; the stored callables run later, when a script uses a
 * member. The work has to come before the registry is finalized, because adding a member after
 * that throws std::logic_error. Where a C++ name is overloaded or has default arguments, a cast or
 * a small lambda gives the registry one exact signature.
 */
#include "engine/script/EngineBindings.h"

#include "engine/core/Application.h"
#include "engine/core/Color32.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Gradient.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/script/ScriptRegistry.h"
#include "engine/store/Preferences.h"

namespace Engine {
namespace {

// The types here are values, so scripts read copies of them. With a transform t, `t.position.x =
// 5` changes a temporary vector and leaves t where it was; a script has to build the new vector
// and assign it to `t.position` whole. Static properties pass their getter as a value because
// StaticProperty has no template-argument form, and the `+` before each lambda turns it into the
// plain function pointer that the binder takes.
void BindMath(ScriptRegistry& reg) {
    using V2 = Vector2;
    // `__mul` needs both operand orders. For `v * 2` Lua calls the handler with (v, 2), which fits
    // the first overload; for `2 * v` the number has no handler, so Lua uses the vector's with (2,
    // v), which fits the second. `__unm` takes an unused second parameter because Lua passes the
    // operand of a unary minus twice and an overload must match the argument count exactly. Lua
    // skips `__eq` when the operands differ in basic type, so `v == 1` is false without a call.
    reg.Class<V2>("Engine.Vector2")
        .ValueType()
        .Constructor<>()
        .Constructor<float, float>()
        .Field("x", &V2::x)
        .Field("y", &V2::y)
        .Property<&V2::magnitude>("magnitude")
        .StaticProperty("zero", &V2::zero)
        .StaticProperty("one", &V2::one)
        .Static<&V2::Scale>("Scale")
        .Operator(
            "__add", +[](const V2& a, const V2& b) { return a + b; })
        .Operator(
            "__sub", +[](const V2& a, const V2& b) { return a - b; })
        .Operator(
            "__mul", +[](const V2& a, float s) { return a * s; })
        .Operator(
            "__mul", +[](float s, const V2& a) { return a * s; })
        .Operator(
            "__div", +[](const V2& a, float s) { return a / s; })
        .Operator(
            "__unm", +[](const V2& a, const V2&) { return -a; })
        .Operator(
            "__eq", +[](const V2& a, const V2& b) { return a == b; });

    using V3 = Vector3;
    // The three constructors differ in argument count, so the count alone selects one: two numbers
    // reach the (float, float) form and three reach the full one. Adding another form with an
    // existing count would leave the choice to argument scoring, and a tie to registration order.
    reg.Class<V3>("Engine.Vector3")
        .ValueType()
        .Constructor<>()
        .Constructor<float, float>()
        .Constructor<float, float, float>()
        .Field("x", &V3::x)
        .Field("y", &V3::y)
        .Field("z", &V3::z)
        .Property<&V3::magnitude>("magnitude")
        .StaticProperty("zero", &V3::zero)
        .StaticProperty("one", &V3::one)
        .Static<&V3::Scale>("Scale")
        .Static<&V3::Dot>("Dot")
        .Static<&V3::Cross>("Cross")
        .Operator(
            "__add", +[](const V3& a, const V3& b) { return a + b; })
        .Operator(
            "__sub", +[](const V3& a, const V3& b) { return a - b; })
        .Operator(
            "__mul", +[](const V3& a, float s) { return a * s; })
        .Operator(
            "__mul", +[](float s, const V3& a) { return a * s; })
        .Operator(
            "__div", +[](const V3& a, float s) { return a / s; })
        .Operator(
            "__unm", +[](const V3& a, const V3&) { return -a; })
        .Operator(
            "__eq", +[](const V3& a, const V3& b) { return a == b; });

    using V4 = Vector4;
    // The single `__mul` takes the vector first, so scripts write `v * 2`; the arguments of `2 *
    // v` fit no overload and raise a script error.
    reg.Class<V4>("Engine.Vector4")
        .ValueType()
        .Constructor<>()
        .Constructor<float, float, float, float>()
        .Field("x", &V4::x)
        .Field("y", &V4::y)
        .Field("z", &V4::z)
        .Field("w", &V4::w)
        .Operator(
            "__add", +[](const V4& a, const V4& b) { return a + b; })
        .Operator(
            "__sub", +[](const V4& a, const V4& b) { return a - b; })
        .Operator(
            "__mul", +[](const V4& a, float s) { return a * s; })
        .Operator(
            "__eq", +[](const V4& a, const V4& b) { return a == b; });

    using Q = Quaternion;
    // Euler is overloaded in C++, so each cast names the version to bind; without it the template
    // could not deduce a type. Scripts see one Euler: three numbers select the first form, a
    // single Vector3 the second. Both `__mul` overloads take two arguments, so the right operand
    // decides: `q * q2` composes through the first and `q * v` goes to the second. The quaternion
    // must stand on the left, since `v * q` starts with Vector3's `__mul`, which accepts only a
    // vector and a number.
    reg.Class<Q>("Engine.Quaternion")
        .ValueType()
        .Constructor<>()
        .Constructor<float, float, float, float>()
        .Field("x", &Q::x)
        .Field("y", &Q::y)
        .Field("z", &Q::z)
        .Field("w", &Q::w)
        .Property<&Q::eulerAngles>("eulerAngles")
        .StaticProperty("identity", &Q::identity)
        .Static("Euler", static_cast<Q (*)(float, float, float)>(&Q::Euler))
        .Static("Euler", static_cast<Q (*)(V3)>(&Q::Euler))
        .Static<&Q::Inverse>("Inverse")
        .Method<&Q::Normalized>("Normalized")
        .Operator(
            "__mul", +[](const Q& a, const Q& b) { return a * b; })
        .Operator(
            "__mul", +[](const Q& q, const V3& v) { return q * v; })
        .Operator(
            "__eq", +[](const Q& a, const Q& b) { return a == b; });

    // white, black and clear have no setter, so assigning to them is a script error.
    reg.Class<Color>("Engine.Color")
        .ValueType()
        .Constructor<>()
        .Constructor<float, float, float>()
        .Constructor<float, float, float, float>()
        .Field("r", &Color::r)
        .Field("g", &Color::g)
        .Field("b", &Color::b)
        .Field("a", &Color::a)
        .StaticProperty("white", &Color::white)
        .StaticProperty("black", &Color::black)
        .StaticProperty("clear", &Color::clear)
        .Operator(
            "__eq", +[](const Color& a, const Color& b) { return a == b; });

    // Only x, y, width and height can be written. The edges, position, size and center are getters
    // without setters, so a script moves or resizes a rectangle through the four fields.
    reg.Class<Rect>("Engine.Rect")
        .ValueType()
        .Constructor<>()
        .Constructor<float, float, float, float>()
        .Field("x", &Rect::x)
        .Field("y", &Rect::y)
        .Field("width", &Rect::width)
        .Field("height", &Rect::height)
        .Property<&Rect::xMin>("xMin")
        .Property<&Rect::yMin>("yMin")
        .Property<&Rect::xMax>("xMax")
        .Property<&Rect::yMax>("yMax")
        .Property<&Rect::position>("position")
        .Property<&Rect::size>("size")
        .Property<&Rect::center>("center")
        .Method<&Rect::Contains>("Contains")
        .Operator(
            "__eq", +[](const Rect& a, const Rect& b) { return a == b; });
}

void BindColours(ScriptRegistry& reg) {
    // Unlike Color, there is no three-argument constructor: a call has to give all four channels
    // or none, since overloads match on exact argument count.
    reg.Class<Color32>("Engine.Color32")
        .ValueType()
        .Constructor<>()
        .Constructor<uint8_t, uint8_t, uint8_t, uint8_t>()
        .Field("r", &Color32::r)
        .Field("g", &Color32::g)
        .Field("b", &Color32::b)
        .Field("a", &Color32::a)
        .Static<&Color32::FromColor>("FromColor")
        .Method<&Color32::ToColor>("ToColor")
        .Static<&Color32::Lerp>("Lerp")
        .Operator(
            "__eq", +[](const Color32& a, const Color32& b) { return a == b; });
    using CK = GradientColorKey;
    // `key.color` reads as a copy because Color is a value type, so `key.color.r = 1` leaves the
    // key as it was; assign a whole Color to change it.
    reg.Class<CK>("Engine.GradientColorKey")
        .ValueType()
        .Constructor<>()
        .Constructor<Color, float>()
        .Field("color", &CK::color)
        .Field("time", &CK::time);
    using AK = GradientAlphaKey;
    reg.Class<AK>("Engine.GradientAlphaKey")
        .ValueType()
        .Constructor<>()
        .Constructor<float, float>()
        .Field("alpha", &AK::alpha)
        .Field("time", &AK::time);
    // Not marked as a value type, so a Gradient read from a bound field is the object itself and
    // changes made through it are seen by its other users. The writable properties pass getter and
    // setter as values because the two-function form of Property takes them no other way.
    reg.Class<Gradient>("Engine.Gradient")
        .Constructor<>()
        .Property("colorKeys", &Gradient::colorKeys, &Gradient::SetColorKeys)
        .Property("alphaKeys", &Gradient::alphaKeys, &Gradient::SetAlphaKeys)
        .Property("mode", &Gradient::mode, &Gradient::SetMode)
        .Method<&Gradient::SetKeys>("SetKeys")
        .Method<&Gradient::Evaluate>("Evaluate");
}

void BindObjects(ScriptRegistry& reg) {
    // Root of the bound object classes. Members added here show up on GameObject, Component and
    // Transform too, through their Base links. There is no constructor, so scripts obtain objects
    // from calls such as GameObject.Create.
    reg.Class<Object>("Engine.Object")
        .Property("name", &Object::name, &Object::SetName)
        .Method<&Object::GetInstanceID>("GetInstanceID")
        .Static<&Object::Destroy>("Destroy")
        .Static<&Object::DestroyImmediate>("DestroyImmediate")
        .Static<&Object::DontDestroyOnLoad>("DontDestroyOnLoad");

    // Base stores just the type and the pointer casts; Finalize looks up the base's entry, so a
    // base may be registered after its derived class. The two Create lambdas give scripts a
    // one-argument and a two-argument form. activeSelf is read-only, and scripts change it with
    // SetActive.
    reg.Class<GameObject>("Engine.GameObject")
        .Base<Object>()
        .Static(
            "Create", +[](const std::string& name) { return GameObject::Create(name); })
        .Static(
            "Create", +[](const std::string& name, Transform* parent) { return GameObject::Create(name, parent); })
        .Static<&GameObject::Find>("Find")
        .Property<&GameObject::transform>("transform")
        .Property<&GameObject::activeSelf>("activeSelf")
        .Property<&GameObject::activeInHierarchy>("activeInHierarchy")
        .Property("layer", &GameObject::layer, &GameObject::SetLayer)
        .Method<&GameObject::SetActive>("SetActive")
        .Method<&GameObject::componentCount>("GetComponentCount")
        .Method<&GameObject::GetComponentAt>("GetComponentAt");

    // Also serves component types that have no binding of their own: ObjectClass falls back to the
    // deepest bound class an object derives from, so such a component appears with these members
    // and those of Object.
    reg.Class<Component>("Engine.Component")
        .Base<Object>()
        .Property<&Component::gameObject>("gameObject")
        .Property<&Component::transform>("transform")
        .Property("enabled", &Component::enabled, &Component::SetEnabled)
        .Property<&Component::isActiveAndEnabled>("isActiveAndEnabled");

    using T = Transform;
    // Naming Component is enough to inherit from Object as well, since Component links to it.
    // SetParent has a C++ default argument, which a function pointer does not carry. The lambda
    // therefore supplies the call with just a parent, while `&T::SetParent` serves calls that pass
    // every argument. The parent property needs its own lambda for the same reason: a property
    // setter receives one value.
    reg.Class<T>("Engine.Transform")
        .Base<Component>()
        .Property(
            "parent", &T::parent, +[](T& t, T* p) { t.SetParent(p); })
        .Method(
            "SetParent", +[](T& t, T* p) { t.SetParent(p); })
        .Method<&T::SetParent>("SetParent")
        .Property<&T::childCount>("childCount")
        .Method<&T::GetChild>("GetChild")
        .Method<&T::Find>("Find")
        .Property<&T::root>("root")
        .Method<&T::IsChildOf>("IsChildOf")
        .Method<&T::GetSiblingIndex>("GetSiblingIndex")
        .Method<&T::SetSiblingIndex>("SetSiblingIndex")
        .Method<&T::SetAsFirstSibling>("SetAsFirstSibling")
        .Method<&T::SetAsLastSibling>("SetAsLastSibling")
        .Property("localPosition", &T::localPosition, &T::SetLocalPosition)
        .Property("localRotation", &T::localRotation, &T::SetLocalRotation)
        .Property("localEulerAngles", &T::localEulerAngles, &T::SetLocalEulerAngles)
        .Property("localScale", &T::localScale, &T::SetLocalScale)
        .Property("position", &T::position, &T::SetPosition)
        .Property("rotation", &T::rotation, &T::SetRotation)
        .Property<&T::eulerAngles>("eulerAngles")
        .Property<&T::lossyScale>("lossyScale")
        .Method<&T::TransformPoint>("TransformPoint")
        .Method<&T::InverseTransformPoint>("InverseTransformPoint");
}

// These classes have only static members and no constructors. Scripts call their functions with a
// dot; a colon would pass the class table as an extra argument, which counts when overloads are
// matched.
void BindServices(ScriptRegistry& reg) {
    // Only timeScale, fixedDeltaTime and targetFrameRate have setters; writing to one of the
    // others is a script error.
    reg.Class<Time>("Engine.Time")
        .StaticProperty("deltaTime", &Time::deltaTime)
        .StaticProperty("unscaledDeltaTime", &Time::unscaledDeltaTime)
        .StaticProperty("time", &Time::time)
        .StaticProperty("unscaledTime", &Time::unscaledTime)
        .StaticProperty("realtimeSinceStartup", &Time::realtimeSinceStartup)
        .StaticProperty("frameCount", &Time::frameCount)
        .StaticProperty("timeScale", &Time::timeScale, &Time::SetTimeScale)
        .StaticProperty("fixedDeltaTime", &Time::fixedDeltaTime, &Time::SetFixedDeltaTime)
        .StaticProperty("targetFrameRate", &Time::targetFrameRate, &Time::SetTargetFrameRate);

    reg.Class<Screen>("Engine.Screen")
        .StaticProperty("width", &Screen::width)
        .StaticProperty("height", &Screen::height)
        .StaticProperty("dpi", &Screen::dpi)
        .StaticProperty("safeArea", &Screen::safeArea);

    reg.Class<Application>("Engine.Application")
        .StaticProperty("persistentDataPath", &Application::persistentDataPath)
        .StaticProperty("dataPath", &Application::dataPath)
        .Static<&Application::Quit>("Quit");

    // The Get functions have default arguments that are lost when their address is taken. Each is
    // bound twice under one name: the lambda takes the key alone and lets C++ fill in the default,
    // and the function itself takes the full argument list. Dropping the lambda would make
    // `GetInt("lives")` fail for lack of a one-argument overload.
    reg.Class<Preferences>("Engine.Preferences")
        .Static<&Preferences::SetString>("SetString")
        .Static(
            "GetString", +[](std::string_view key) { return Preferences::GetString(key); })
        .Static<&Preferences::GetString>("GetString")
        .Static<&Preferences::SetInt>("SetInt")
        .Static(
            "GetInt", +[](std::string_view key) { return Preferences::GetInt(key); })
        .Static<&Preferences::GetInt>("GetInt")
        .Static<&Preferences::SetFloat>("SetFloat")
        .Static(
            "GetFloat", +[](std::string_view key) { return Preferences::GetFloat(key); })
        .Static<&Preferences::GetFloat>("GetFloat")
        .Static<&Preferences::HasKey>("HasKey")
        .Static<&Preferences::DeleteKey>("DeleteKey")
        .Static<&Preferences::DeleteAll>("DeleteAll")
        .Static<&Preferences::Save>("Save");

    // The casts pick the version that takes one text argument. A script has to join its message
    // first, as `Log("a", "b")` matches no overload.
    reg.Class<Console>("Engine.Console")
        .Static("Log", static_cast<void (*)(std::string_view)>(&Console::Log))
        .Static("Warning", static_cast<void (*)(std::string_view)>(&Console::Warning))
        .Static("Error", static_cast<void (*)(std::string_view)>(&Console::Error));
}

}  // namespace

// Call it once per registry, before an environment finalizes it. Registering a class again extends
// its entry, so a second run would append a duplicate of every constructor, method and operator
// overload. The order of the four calls does not affect inheritance, which is resolved in
// Finalize.
void BindEngineClasses(ScriptRegistry& registry) {
    BindMath(registry);
    BindColours(registry);
    BindObjects(registry);
    BindServices(registry);
}

}  // namespace Engine
