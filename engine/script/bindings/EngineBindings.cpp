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

void BindMath(ScriptRegistry& reg) {
    using V2 = Vector2;
    reg.Class<V2>("Engine.Vector2")
        .ValueType()
        .Constructor<>()
        .Constructor<float, float>()
        .Field("x", &V2::x)
        .Field("y", &V2::y)
        .Property("magnitude", &V2::magnitude)
        .StaticProperty("zero", &V2::zero)
        .StaticProperty("one", &V2::one)
        .Static("Scale", &V2::Scale)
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
    reg.Class<V3>("Engine.Vector3")
        .ValueType()
        .Constructor<>()
        .Constructor<float, float>()
        .Constructor<float, float, float>()
        .Field("x", &V3::x)
        .Field("y", &V3::y)
        .Field("z", &V3::z)
        .Property("magnitude", &V3::magnitude)
        .StaticProperty("zero", &V3::zero)
        .StaticProperty("one", &V3::one)
        .Static("Scale", &V3::Scale)
        .Static("Dot", &V3::Dot)
        .Static("Cross", &V3::Cross)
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
    reg.Class<Q>("Engine.Quaternion")
        .ValueType()
        .Constructor<>()
        .Constructor<float, float, float, float>()
        .Field("x", &Q::x)
        .Field("y", &Q::y)
        .Field("z", &Q::z)
        .Field("w", &Q::w)
        .Property("eulerAngles", &Q::eulerAngles)
        .StaticProperty("identity", &Q::identity)
        .Static("Euler", static_cast<Q (*)(float, float, float)>(&Q::Euler))
        .Static("Euler", static_cast<Q (*)(V3)>(&Q::Euler))
        .Static("Inverse", &Q::Inverse)
        .Method("Normalized", &Q::Normalized)
        .Operator(
            "__mul", +[](const Q& a, const Q& b) { return a * b; })
        .Operator(
            "__mul", +[](const Q& q, const V3& v) { return q * v; })
        .Operator(
            "__eq", +[](const Q& a, const Q& b) { return a == b; });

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

    reg.Class<Rect>("Engine.Rect")
        .ValueType()
        .Constructor<>()
        .Constructor<float, float, float, float>()
        .Field("x", &Rect::x)
        .Field("y", &Rect::y)
        .Field("width", &Rect::width)
        .Field("height", &Rect::height)
        .Property("xMin", &Rect::xMin)
        .Property("yMin", &Rect::yMin)
        .Property("xMax", &Rect::xMax)
        .Property("yMax", &Rect::yMax)
        .Property("position", &Rect::position)
        .Property("size", &Rect::size)
        .Property("center", &Rect::center)
        .Method("Contains", &Rect::Contains)
        .Operator(
            "__eq", +[](const Rect& a, const Rect& b) { return a == b; });
}

void BindColours(ScriptRegistry& reg) {
    reg.Class<Color32>("Engine.Color32")
        .ValueType()
        .Constructor<>()
        .Constructor<uint8_t, uint8_t, uint8_t, uint8_t>()
        .Field("r", &Color32::r)
        .Field("g", &Color32::g)
        .Field("b", &Color32::b)
        .Field("a", &Color32::a)
        .Static("FromColor", &Color32::FromColor)
        .Method("ToColor", &Color32::ToColor)
        .Static("Lerp", &Color32::Lerp)
        .Operator(
            "__eq", +[](const Color32& a, const Color32& b) { return a == b; });
    using CK = GradientColorKey;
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
    reg.Class<Gradient>("Engine.Gradient")
        .Constructor<>()
        .Property("colorKeys", &Gradient::colorKeys, &Gradient::SetColorKeys)
        .Property("alphaKeys", &Gradient::alphaKeys, &Gradient::SetAlphaKeys)
        .Property("mode", &Gradient::mode, &Gradient::SetMode)
        .Method("SetKeys", &Gradient::SetKeys)
        .Method("Evaluate", &Gradient::Evaluate);
}

void BindObjects(ScriptRegistry& reg) {
    reg.Class<Object>("Engine.Object")
        .Property("name", &Object::name, &Object::SetName)
        .Method("GetInstanceID", &Object::GetInstanceID)
        .Static("Destroy", &Object::Destroy)
        .Static("DestroyImmediate", &Object::DestroyImmediate)
        .Static("DontDestroyOnLoad", &Object::DontDestroyOnLoad);

    reg.Class<GameObject>("Engine.GameObject")
        .Base<Object>()
        .Static(
            "Create", +[](const std::string& name) { return GameObject::Create(name); })
        .Static(
            "Create", +[](const std::string& name, Transform* parent) { return GameObject::Create(name, parent); })
        .Static("Find", &GameObject::Find)
        .Property("transform", &GameObject::transform)
        .Property("activeSelf", &GameObject::activeSelf)
        .Property("activeInHierarchy", &GameObject::activeInHierarchy)
        .Property("layer", &GameObject::layer, &GameObject::SetLayer)
        .Method("SetActive", &GameObject::SetActive)
        .Method("GetComponentCount", &GameObject::componentCount)
        .Method("GetComponentAt", &GameObject::GetComponentAt);

    reg.Class<Component>("Engine.Component")
        .Base<Object>()
        .Property("gameObject", &Component::gameObject)
        .Property("transform", &Component::transform)
        .Property("enabled", &Component::enabled, &Component::SetEnabled)
        .Property("isActiveAndEnabled", &Component::isActiveAndEnabled);

    using T = Transform;
    reg.Class<T>("Engine.Transform")
        .Base<Component>()
        .Property(
            "parent", &T::parent, +[](T& t, T* p) { t.SetParent(p); })
        .Method(
            "SetParent", +[](T& t, T* p) { t.SetParent(p); })
        .Method("SetParent", &T::SetParent)
        .Property("childCount", &T::childCount)
        .Method("GetChild", &T::GetChild)
        .Method("Find", &T::Find)
        .Property("root", &T::root)
        .Method("IsChildOf", &T::IsChildOf)
        .Method("GetSiblingIndex", &T::GetSiblingIndex)
        .Method("SetSiblingIndex", &T::SetSiblingIndex)
        .Method("SetAsFirstSibling", &T::SetAsFirstSibling)
        .Method("SetAsLastSibling", &T::SetAsLastSibling)
        .Property("localPosition", &T::localPosition, &T::SetLocalPosition)
        .Property("localRotation", &T::localRotation, &T::SetLocalRotation)
        .Property("localEulerAngles", &T::localEulerAngles, &T::SetLocalEulerAngles)
        .Property("localScale", &T::localScale, &T::SetLocalScale)
        .Property("position", &T::position, &T::SetPosition)
        .Property("rotation", &T::rotation, &T::SetRotation)
        .Property("eulerAngles", &T::eulerAngles)
        .Property("lossyScale", &T::lossyScale)
        .Method("TransformPoint", &T::TransformPoint)
        .Method("InverseTransformPoint", &T::InverseTransformPoint);
}

void BindServices(ScriptRegistry& reg) {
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
        .Static("Quit", &Application::Quit);

    reg.Class<Preferences>("Engine.Preferences")
        .Static("SetString", &Preferences::SetString)
        .Static(
            "GetString", +[](std::string_view key) { return Preferences::GetString(key); })
        .Static("GetString", &Preferences::GetString)
        .Static("SetInt", &Preferences::SetInt)
        .Static(
            "GetInt", +[](std::string_view key) { return Preferences::GetInt(key); })
        .Static("GetInt", &Preferences::GetInt)
        .Static("SetFloat", &Preferences::SetFloat)
        .Static(
            "GetFloat", +[](std::string_view key) { return Preferences::GetFloat(key); })
        .Static("GetFloat", &Preferences::GetFloat)
        .Static("HasKey", &Preferences::HasKey)
        .Static("DeleteKey", &Preferences::DeleteKey)
        .Static("DeleteAll", &Preferences::DeleteAll)
        .Static("Save", &Preferences::Save);

    reg.Class<Console>("Engine.Console")
        .Static("Log", static_cast<void (*)(std::string_view)>(&Console::Log))
        .Static("Warning", static_cast<void (*)(std::string_view)>(&Console::Warning))
        .Static("Error", static_cast<void (*)(std::string_view)>(&Console::Error));
}

}  // namespace

void BindEngineClasses(ScriptRegistry& registry) {
    BindMath(registry);
    BindColours(registry);
    BindObjects(registry);
    BindServices(registry);
}

}  // namespace Engine
