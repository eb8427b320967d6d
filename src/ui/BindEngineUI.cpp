// The engine's UI toolkit and content assets as scripts see them. A control's listener list
// (Button.onClick) takes script functions: the function added is the function removed.

#include "src/ui/BindEngineUI.h"

#include "engine/content/AssetBundle.h"
#include "engine/content/Sprite.h"
#include "engine/content/TextAsset.h"
#include "engine/content/Texture2D.h"
#include "engine/core/Console.h"
#include "engine/script/ScriptConvert.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Collider2D.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayerMask.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LoopVerticalList.h"
#include "engine/ui/Material.h"
#include "engine/ui/MeshText.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Renderer.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "src/base/ScriptNames.h"

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace Quarn::Script {

// The script names of the classes bound here: scripts reach each as CS.<name>.
// clang-format off
template <> inline constexpr std::string_view ScriptName<Engine::RectTransform> = "Engine.RectTransform";
// BindClass and BindEnum below receive a type and the registry but no name, so the script path
// comes from this list: Engine::Canvas becomes CS.Engine.Canvas. The entries must stay above the
// binding functions, because a template may not be specialized after its first use for that type.
template <> inline constexpr std::string_view ScriptName<Engine::Canvas> = "Engine.Canvas";
template <> inline constexpr std::string_view ScriptName<Engine::RenderMode> = "Engine.RenderMode";
template <> inline constexpr std::string_view ScriptName<Engine::CanvasScaler> = "Engine.CanvasScaler";
template <> inline constexpr std::string_view ScriptName<Engine::CanvasGroup> = "Engine.CanvasGroup";
template <> inline constexpr std::string_view ScriptName<Engine::Material> = "Engine.Material";
template <> inline constexpr std::string_view ScriptName<Engine::Camera> = "Engine.Camera";
template <> inline constexpr std::string_view ScriptName<Engine::LayerMask> = "Engine.LayerMask";
template <> inline constexpr std::string_view ScriptName<Engine::EventSystem> = "Engine.EventSystem";
template <> inline constexpr std::string_view ScriptName<Engine::PointerEventData> = "Engine.PointerEventData";
template <> inline constexpr std::string_view ScriptName<Engine::PointerButton> = "Engine.PointerButton";
template <> inline constexpr std::string_view ScriptName<Engine::RaycastResult> = "Engine.RaycastResult";
template <> inline constexpr std::string_view ScriptName<Engine::SpriteRenderer> = "Engine.SpriteRenderer";
template <> inline constexpr std::string_view ScriptName<Engine::Renderer> = "Engine.Renderer";
template <> inline constexpr std::string_view ScriptName<Engine::MeshRenderer> = "Engine.MeshRenderer";
template <> inline constexpr std::string_view ScriptName<Engine::ParticleSystem> = "Engine.ParticleSystem";
template <> inline constexpr std::string_view ScriptName<Engine::Collider2D> = "Engine.Collider2D";
template <> inline constexpr std::string_view ScriptName<Engine::BoxCollider2D> = "Engine.BoxCollider2D";
template <> inline constexpr std::string_view ScriptName<Engine::CircleCollider2D> = "Engine.CircleCollider2D";
template <> inline constexpr std::string_view ScriptName<Engine::Font> = "Engine.Font";
template <> inline constexpr std::string_view ScriptName<Engine::Sprite> = "Engine.Sprite";
template <> inline constexpr std::string_view ScriptName<Engine::SpriteArray> = "Engine.SpriteArray";
template <> inline constexpr std::string_view ScriptName<Engine::Texture2D> = "Engine.Texture2D";
template <> inline constexpr std::string_view ScriptName<Engine::TextAsset> = "Engine.TextAsset";
template <> inline constexpr std::string_view ScriptName<Engine::AssetBundle> = "Engine.AssetBundle";
template <> inline constexpr std::string_view ScriptName<Engine::AssetBundleCreateRequest> = "Engine.AssetBundleCreateRequest";
template <> inline constexpr std::string_view ScriptName<Engine::AssetBundleRequest> = "Engine.AssetBundleRequest";
template <> inline constexpr std::string_view ScriptName<Engine::UI::Graphic> = "Engine.UI.Graphic";
template <> inline constexpr std::string_view ScriptName<Engine::UI::Image> = "Engine.UI.Image";
template <> inline constexpr std::string_view ScriptName<Engine::UI::Text> = "Engine.UI.Text";
template <> inline constexpr std::string_view ScriptName<Engine::UI::FontStyle> = "Engine.UI.FontStyle";
template <> inline constexpr std::string_view ScriptName<Engine::UI::TextAnchor> = "Engine.UI.TextAnchor";
template <> inline constexpr std::string_view ScriptName<Engine::UI::HorizontalWrapMode> = "Engine.UI.HorizontalWrapMode";
template <> inline constexpr std::string_view ScriptName<Engine::UI::VerticalWrapMode> = "Engine.UI.VerticalWrapMode";
template <> inline constexpr std::string_view ScriptName<Engine::UI::Selectable> = "Engine.UI.Selectable";
template <> inline constexpr std::string_view ScriptName<Engine::UI::Button> = "Engine.UI.Button";
template <> inline constexpr std::string_view ScriptName<Engine::UI::UIEvent<>> = "Engine.UI.UIEvent";
template <> inline constexpr std::string_view ScriptName<Engine::UI::MeshText> = "Engine.UI.MeshText";
// Each UIEvent instantiation is a class of its own and needs its own name. A script path cannot
// carry template arguments, so the argument type is written into the name: UIEventFloat here,
// UIEventVector2 below, plain UIEvent for the list without arguments.
template <> inline constexpr std::string_view ScriptName<Engine::UI::UIEvent<float>> = "Engine.UI.UIEventFloat";
template <> inline constexpr std::string_view ScriptName<Engine::UI::UIEvent<Engine::Vector2>> = "Engine.UI.UIEventVector2";
template <> inline constexpr std::string_view ScriptName<Engine::UI::Scrollbar> = "Engine.UI.Scrollbar";
// The path of a nested enum repeats its owner's path and ends in the short name given to
// BindNestedEnum: Engine.UI.Scrollbar plus Direction. Keep the two in step when either is renamed.
template <> inline constexpr std::string_view ScriptName<Engine::UI::Scrollbar::Direction> = "Engine.UI.Scrollbar.Direction";
template <> inline constexpr std::string_view ScriptName<Engine::UI::ScrollRect> = "Engine.UI.ScrollRect";
template <> inline constexpr std::string_view ScriptName<Engine::UI::ScrollRect::MovementType> = "Engine.UI.ScrollRect.MovementType";
template <> inline constexpr std::string_view ScriptName<Engine::UI::LoopVerticalList> = "Engine.UI.LoopVerticalList";
// The script path leaves out UI although the C++ type lives in Engine::UI. Scripts depend on the
// path as written, so do not derive it from the namespace.
template <> inline constexpr std::string_view ScriptName<Engine::UI::RectOffset> = "Engine.RectOffset";
template <> inline constexpr std::string_view ScriptName<Engine::UI::LayoutGroup> = "Engine.UI.LayoutGroup";
template <> inline constexpr std::string_view ScriptName<Engine::UI::HorizontalOrVerticalLayoutGroup> = "Engine.UI.HorizontalOrVerticalLayoutGroup";
template <> inline constexpr std::string_view ScriptName<Engine::UI::HorizontalLayoutGroup> = "Engine.UI.HorizontalLayoutGroup";
template <> inline constexpr std::string_view ScriptName<Engine::UI::VerticalLayoutGroup> = "Engine.UI.VerticalLayoutGroup";
template <> inline constexpr std::string_view ScriptName<Engine::UI::GridLayoutGroup> = "Engine.UI.GridLayoutGroup";
template <> inline constexpr std::string_view ScriptName<Engine::UI::GridLayoutGroup::Constraint> = "Engine.UI.GridLayoutGroup.Constraint";
template <> inline constexpr std::string_view ScriptName<Engine::UI::GridLayoutGroup::Axis> = "Engine.UI.GridLayoutGroup.Axis";
template <> inline constexpr std::string_view ScriptName<Engine::UI::LayoutRebuilder> = "Engine.UI.LayoutRebuilder";
// clang-format on
namespace {

// Adds a list of name and value pairs to an enum's binding. E is deduced from the builder alone,
// since nested braces give the compiler nothing to deduce from; that is what lets callers write
// plain braced pairs. Each name is tied to its enumerator explicitly, so the order of a list
// carries no meaning, and an enumerator left out of the list is not added for scripts.
template <class E>
void Values(Engine::EnumBuilder<E> b, std::initializer_list<std::pair<const char*, E>> values) {
    for (auto [name, v] : values) b.Value(name, v);
}

// Three forms recur in the bindings from here on. Property with a getter and a setter sends a
// script's assignment through the setter. Property with a getter alone registers no way to write.
// Field names the data member itself, so an assignment runs no setter of the class. When a member
// gains a setter with side effects, its binding has to move from Field to Property.
void BindLayout(Engine::ScriptRegistry& reg) {
    using RT = Engine::RectTransform;
    // rect is registered with a getter alone: a script changes the rectangle through the anchors,
    // offsets and sizeDelta, or through the two sizing methods, and reads the outcome from rect.
    BindClass<RT>(reg)
        .Base<Engine::Transform>()
        .Property("anchorMin", &RT::anchorMin, &RT::SetAnchorMin)
        .Property("anchorMax", &RT::anchorMax, &RT::SetAnchorMax)
        .Property("pivot", &RT::pivot, &RT::SetPivot)
        .Property("anchoredPosition", &RT::anchoredPosition, &RT::SetAnchoredPosition)
        .Property("anchoredPosition3D", &RT::anchoredPosition3D, &RT::SetAnchoredPosition3D)
        .Property("sizeDelta", &RT::sizeDelta, &RT::SetSizeDelta)
        .Property("offsetMin", &RT::offsetMin, &RT::SetOffsetMin)
        .Property("offsetMax", &RT::offsetMax, &RT::SetOffsetMax)
        .Property<&RT::rect>("rect")
        .Method<&RT::SetInsetAndSizeFromParentEdge>("SetInsetAndSizeFromParentEdge")
        .Method<&RT::SetSizeWithCurrentAnchors>("SetSizeWithCurrentAnchors")
        // The four corners come back as a table (lower-left, upper-left, upper-right, lower-right).
        .Method(
            "GetWorldCorners", +[](const RT& rt) {
                // The C++ function fills an array supplied by its caller, which a script cannot
                // supply, so the wrapper provides one of exactly four elements.
                Engine::Vector3 c[4];
                rt.GetWorldCorners(c);
                // c + 4 points one past the last corner, so the elements 0 to 3 are copied. The
                // copy is needed because c is gone when the lambda returns.
                return std::vector<Engine::Vector3>(c, c + 4);
            });
    // Edge belongs to RectTransform, so it is bound with its owner and a short name, and scripts
    // find it as CS.Engine.RectTransform.Edge.Left.
    Values(
        BindNestedEnum<RT::Edge, RT>(reg, "Edge"),
        {{"Left", RT::Edge::Left}, {"Right", RT::Edge::Right}, {"Top", RT::Edge::Top}, {"Bottom", RT::Edge::Bottom}});
    Values(BindNestedEnum<RT::Axis, RT>(reg, "Axis"),
           {{"Horizontal", RT::Axis::Horizontal}, {"Vertical", RT::Axis::Vertical}});

    using C = Engine::Canvas;
    // isRootCanvas, rootCanvas and renderOrder have getters alone, so a script can ask where a
    // canvas stands but not assign it. The remaining properties all go through setters, so a
    // script's change takes the same path as one made in C++.
    BindClass<C>(reg)
        .Base<Engine::Component>()
        .Property("renderMode", &C::renderMode, &C::SetRenderMode)
        .Property<&C::isRootCanvas>("isRootCanvas")
        .Property<&C::rootCanvas>("rootCanvas")
        .Property("scaleFactor", &C::scaleFactor, &C::SetScaleFactor)
        .Property("overrideSorting", &C::overrideSorting, &C::SetOverrideSorting)
        .Property("sortingOrder", &C::sortingOrder, &C::SetSortingOrder)
        .Property("sortingLayerID", &C::sortingLayerID, &C::SetSortingLayerID)
        .Property("sortingLayerName", &C::sortingLayerName, &C::SetSortingLayerName)
        .Property("worldCamera", &C::worldCamera, &C::SetWorldCamera)
        .Property("planeDistance", &C::planeDistance, &C::SetPlaneDistance)
        .Property<&C::renderOrder>("renderOrder");
    // RenderMode is declared in the Engine namespace rather than inside Canvas, so it is bound
    // with BindEnum and takes its full path from the list at the top. Scripts write
    // CS.Engine.RenderMode.WorldSpace, not CS.Engine.Canvas.RenderMode.
    Values(BindEnum<Engine::RenderMode>(reg), {{"ScreenSpaceOverlay", Engine::RenderMode::ScreenSpaceOverlay},
                                               {"ScreenSpaceCamera", Engine::RenderMode::ScreenSpaceCamera},
                                               {"WorldSpace", Engine::RenderMode::WorldSpace}});

    using CS = Engine::CanvasScaler;
    // scaleFactor here is the scaler's own setting. Canvas has a property of the same name, and
    // the two are separate members of separate components, so a script has to pick the right one.
    BindClass<CS>(reg)
        .Base<Engine::Component>()
        .Property("uiScaleMode", &CS::uiScaleMode, &CS::SetUiScaleMode)
        .Property("referenceResolution", &CS::referenceResolution, &CS::SetReferenceResolution)
        .Property("screenMatchMode", &CS::screenMatchMode, &CS::SetScreenMatchMode)
        .Property("matchWidthOrHeight", &CS::matchWidthOrHeight, &CS::SetMatchWidthOrHeight)
        .Property("scaleFactor", &CS::scaleFactor, &CS::SetScaleFactor)
        .Property("referencePixelsPerUnit", &CS::referencePixelsPerUnit, &CS::SetReferencePixelsPerUnit)
        .Property("physicalUnit", &CS::physicalUnit, &CS::SetPhysicalUnit)
        .Property("fallbackScreenDPI", &CS::fallbackScreenDPI, &CS::SetFallbackScreenDPI);
    // The three enums that follow are nested in CanvasScaler and are reached through it, as in
    // CS.Engine.CanvasScaler.ScaleMode.ScaleWithScreenSize.
    Values(BindNestedEnum<CS::ScaleMode, CS>(reg, "ScaleMode"),
           {{"ConstantPixelSize", CS::ScaleMode::ConstantPixelSize},
            {"ScaleWithScreenSize", CS::ScaleMode::ScaleWithScreenSize},
            {"ConstantPhysicalSize", CS::ScaleMode::ConstantPhysicalSize}});
    Values(BindNestedEnum<CS::ScreenMatchMode, CS>(reg, "ScreenMatchMode"),
           {{"MatchWidthOrHeight", CS::ScreenMatchMode::MatchWidthOrHeight},
            {"Expand", CS::ScreenMatchMode::Expand},
            {"Shrink", CS::ScreenMatchMode::Shrink}});
    Values(BindNestedEnum<CS::Unit, CS>(reg, "Unit"), {{"Centimeters", CS::Unit::Centimeters},
                                                       {"Millimeters", CS::Unit::Millimeters},
                                                       {"Inches", CS::Unit::Inches},
                                                       {"Points", CS::Unit::Points},
                                                       {"Picas", CS::Unit::Picas}});

    using CG = Engine::CanvasGroup;
    // alpha goes through SetAlpha, while the three flags are plain members that a script writes
    // directly, without a call into the class.
    BindClass<CG>(reg)
        .Base<Engine::Component>()
        .Property("alpha", &CG::alpha, &CG::SetAlpha)
        .Field("interactable", &CG::interactable)
        .Field("blocksRaycasts", &CG::blocksRaycasts)
        .Field("ignoreParentGroups", &CG::ignoreParentGroups);
}

// Each class here is bound after the class it names as its base: Graphic before Image and Text,
// Text before MeshText, Renderer before its two kinds, Collider2D before the box and the circle.
// Keep that order when adding a class. The short aliases hold within one function only: SR is the
// sprite renderer here and the scroll rect in BindScrolling, and G is Graphic here and the grid in
// BindLayoutGroups.
void BindGraphics(Engine::ScriptRegistry& reg) {
    using M = Engine::Material;
    // The base is Engine::Object rather than Engine::Component, as for fonts, textures, sprites,
    // text assets and bundles below, so scripts are offered no component members on them. Values
    // are read and written by method calls instead of properties.
    BindClass<M>(reg)
        .Base<Engine::Object>()
        .Method<&M::GetFloat>("GetFloat")
        .Method<&M::SetFloat>("SetFloat")
        .Method<&M::GetColor>("GetColor")
        .Method<&M::SetColor>("SetColor")
        .Method<&M::GetVector>("GetVector")
        .Method<&M::SetVector>("SetVector")
        .Method<&M::HasProperty>("HasProperty")
        .Method<&M::GetHashCode>("GetHashCode");

    using G = Engine::UI::Graphic;
    // Image and Text name this class as their base, and MeshText reaches it through Text, so a
    // member added here is offered on all three. canvas and rectTransform are for reading only.
    BindClass<G>(reg)
        .Base<Engine::Component>()
        .Property("color", &G::color, &G::SetColor)
        .Property("material", &G::material, &G::SetMaterial)
        .Property("raycastTarget", &G::raycastTarget, &G::SetRaycastTarget)
        .Property<&G::canvas>("canvas")
        .Property<&G::rectTransform>("rectTransform")
        .Method<&G::SetNativeSize>("SetNativeSize");

    using I = Engine::UI::Image;
    // The image's settings go through setters. hasBorder and pixelsPerUnit have getters alone; the
    // value a script can change in that area is pixelsPerUnitMultiplier.
    BindClass<I>(reg)
        .Base<G>()
        .Property("sprite", &I::sprite, &I::SetSprite)
        .Property("type", &I::type, &I::SetType)
        .Property("fillMethod", &I::fillMethod, &I::SetFillMethod)
        .Property("fillOrigin", &I::fillOrigin, &I::SetFillOrigin)
        .Property("fillAmount", &I::fillAmount, &I::SetFillAmount)
        .Property("fillClockwise", &I::fillClockwise, &I::SetFillClockwise)
        .Property("fillCenter", &I::fillCenter, &I::SetFillCenter)
        .Property("preserveAspect", &I::preserveAspect, &I::SetPreserveAspect)
        .Property("pixelsPerUnitMultiplier", &I::pixelsPerUnitMultiplier, &I::SetPixelsPerUnitMultiplier)
        .Property<&I::hasBorder>("hasBorder")
        .Property<&I::pixelsPerUnit>("pixelsPerUnit");
    // The enum Type and the property type live on the same class and differ only in case. Lua
    // tells them apart, so a script writes image.type = CS.Engine.UI.Image.Type.Filled. FillMethod
    // and fillMethod pair up in the same way, as do the nested enums of the scrollbar and the
    // scroll rect.
    Values(BindNestedEnum<I::Type, I>(reg, "Type"), {{"Simple", I::Type::Simple},
                                                     {"Sliced", I::Type::Sliced},
                                                     {"Tiled", I::Type::Tiled},
                                                     {"Filled", I::Type::Filled}});
    Values(BindNestedEnum<I::FillMethod, I>(reg, "FillMethod"), {{"Horizontal", I::FillMethod::Horizontal},
                                                                 {"Vertical", I::FillMethod::Vertical},
                                                                 {"Radial90", I::FillMethod::Radial90},
                                                                 {"Radial180", I::FillMethod::Radial180},
                                                                 {"Radial360", I::FillMethod::Radial360}});

    using T = Engine::UI::Text;
    // preferredWidth and preferredHeight have no setter: a script reads them to learn what size
    // the text asks for, and changes them only indirectly, through the text and its settings.
    BindClass<T>(reg)
        .Base<G>()
        .Property("text", &T::text, &T::SetText)
        .Property("font", &T::font, &T::SetFont)
        .Property("fontSize", &T::fontSize, &T::SetFontSize)
        .Property("fontStyle", &T::fontStyle, &T::SetFontStyle)
        .Property("lineSpacing", &T::lineSpacing, &T::SetLineSpacing)
        .Property("alignment", &T::alignment, &T::SetAlignment)
        .Property("supportRichText", &T::supportRichText, &T::SetSupportRichText)
        .Property("horizontalOverflow", &T::horizontalOverflow, &T::SetHorizontalOverflow)
        .Property("verticalOverflow", &T::verticalOverflow, &T::SetVerticalOverflow)
        .Property("alignByGeometry", &T::alignByGeometry, &T::SetAlignByGeometry)
        .Property<&T::preferredWidth>("preferredWidth")
        .Property<&T::preferredHeight>("preferredHeight");
    // The text with per-character meshes: a text to scripts.
    BindClass<Engine::UI::MeshText>(reg).Base<T>();
    using namespace Engine::UI;
    // The using-directive above lets FontStyle, TextAnchor and the two wrap modes stand without a
    // prefix. It holds to the end of this function, which is one reason to keep writing Engine::
    // in full for the classes further down.
    Values(BindEnum<FontStyle>(reg), {{"Normal", FontStyle::Normal},
                                      {"Bold", FontStyle::Bold},
                                      {"Italic", FontStyle::Italic},
                                      {"BoldAndItalic", FontStyle::BoldAndItalic}});
    // Three rows of three columns, so 3 x 3 = 9 names, each made of the row and then the column.
    Values(BindEnum<TextAnchor>(reg), {{"UpperLeft", TextAnchor::UpperLeft},
                                       {"UpperCenter", TextAnchor::UpperCenter},
                                       {"UpperRight", TextAnchor::UpperRight},
                                       {"MiddleLeft", TextAnchor::MiddleLeft},
                                       {"MiddleCenter", TextAnchor::MiddleCenter},
                                       {"MiddleRight", TextAnchor::MiddleRight},
                                       {"LowerLeft", TextAnchor::LowerLeft},
                                       {"LowerCenter", TextAnchor::LowerCenter},
                                       {"LowerRight", TextAnchor::LowerRight}});
    // Overflow exists in both wrap enums, but they are different C++ types. Values takes pairs of
    // a single enum, so the two need separate calls, and a script takes the name from the enum
    // that belongs to the direction it sets.
    Values(BindEnum<HorizontalWrapMode>(reg),
           {{"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}});
    Values(BindEnum<VerticalWrapMode>(reg),
           {{"Truncate", VerticalWrapMode::Truncate}, {"Overflow", VerticalWrapMode::Overflow}});

    BindClass<Engine::Font>(reg).Base<Engine::Object>().Field("fontNames", &Engine::Font::fontNames);

    using R = Engine::Renderer;
    // Holds what the mesh and the sprite renderer have in common. The sorting values go through
    // setters, and isVisible can be read but not assigned.
    BindClass<R>(reg)
        .Base<Engine::Component>()
        .Property("sortingOrder", &R::sortingOrder, &R::SetSortingOrder)
        .Property("sortingLayerID", &R::sortingLayerID, &R::SetSortingLayerID)
        .Property("sortingLayerName", &R::sortingLayerName, &R::SetSortingLayerName)
        .Property<&R::isVisible>("isVisible");
    // Adds no member of its own. The binding gives the class its script name and its link to
    // Renderer, through which the sorting properties are offered.
    BindClass<Engine::MeshRenderer>(reg).Base<R>();
    using SR = Engine::SpriteRenderer;
    // The sprite goes through a setter, but color is the bare member, unlike the color of a
    // Graphic, which is set through SetColor.
    BindClass<SR>(reg).Base<R>().Property("sprite", &SR::sprite, &SR::SetSprite).Field("color", &SR::color);

    using PS = Engine::ParticleSystem;
    // The base is Component, not Renderer, so the sorting properties above are not offered on a
    // particle system. Its settings are plain fields; isPlaying and time are for reading, and a
    // script steers playback with Play and Stop.
    BindClass<PS>(reg)
        .Base<Engine::Component>()
        .Field("duration", &PS::duration)
        .Field("loop", &PS::loop)
        .Field("playOnAwake", &PS::playOnAwake)
        .Field("simulationSpeed", &PS::simulationSpeed)
        .Field("textureSheetRowIndex", &PS::textureSheetRowIndex)
        .Method<&PS::Play>("Play")
        .Method<&PS::Stop>("Stop")
        .Property<&PS::isPlaying>("isPlaying")
        .Property<&PS::time>("time");

    using C2 = Engine::Collider2D;
    // OverlapPointAt is registered twice under one name. A pointer to a function carries no
    // default arguments, so the lambda supplies the call with a point alone and lets C++ fill in
    // the rest, while the second entry takes the full parameter list. OverlapPoint differs from
    // both: it is called on one collider, not on the class.
    BindClass<C2>(reg)
        .Base<Engine::Component>()
        .Field("offset", &C2::offset)
        .Method<&C2::OverlapPoint>("OverlapPoint")
        .Static(
            "OverlapPointAt", +[](Engine::Vector2 p) { return C2::OverlapPointAt(p); })
        .Static<&C2::OverlapPointAt>("OverlapPointAt");
    // Only the measure of the shape is added here, size for a box and radius for the circle below.
    // The offset and the overlap tests come from Collider2D.
    BindClass<Engine::BoxCollider2D>(reg).Base<C2>().Field("size", &Engine::BoxCollider2D::size);
    BindClass<Engine::CircleCollider2D>(reg).Base<C2>().Field("radius", &Engine::CircleCollider2D::radius);
}

void BindControls(Engine::ScriptRegistry& reg) {
    // Listeners from script functions: removing a function removes every listener it was added
    // as. A listener that raises is logged and the others still run.
    using Ev = Engine::UI::UIEvent<>;
    // C++ closures cannot be compared, so each listener is filed under the key of its script
    // function, and RemoveListener looks for that key instead of a closure. If a script adds f
    // twice, Invoke calls it twice, and a single RemoveListener(f) takes out both.
    BindClass<Ev>(reg)
        .Method(
            "AddListener",
            +[](Ev& ev, Engine::LuaFunction fn) {
                // An empty function is ignored, so no listener is stored that would have nothing
                // to call. fn is captured by value: the listener outlives this call, and a
                // captured reference to the parameter would dangle.
                if (fn) ev.AddListener(fn.Key(), [fn] { fn.Call(); });
            })
        .Method(
            "RemoveListener", +[](Ev& ev, Engine::LuaFunction fn) { ev.RemoveListenersOf(fn.Key()); })
        .Method<&Ev::RemoveAllListeners>("RemoveAllListeners")
        .Method<&Ev::Invoke>("Invoke");

    using S = Engine::UI::Selectable;
    // These members are shared by Button just below and by Scrollbar in BindScrolling.
    // interactable is the control's own setting and can be assigned; IsInteractable is a separate
    // question put to the object, and the two are kept as separate names.
    BindClass<S>(reg)
        .Base<Engine::Component>()
        .Property("interactable", &S::interactable, &S::SetInteractable)
        .Field("targetGraphic", &S::targetGraphic)
        .Method<&S::IsInteractable>("IsInteractable");

    using B = Engine::UI::Button;
    // onClick is read-only in the sense that a script cannot put another list in its place. It can
    // still add and remove listeners on the list it reads, through the UIEvent binding above.
    BindClass<B>(reg).Base<S>().ReadOnlyField("onClick", &B::onClick).Method<&B::Press>("Press");
}

void BindViews(Engine::ScriptRegistry& reg) {
    using Cam = Engine::Camera;
    // main and allCameras are static properties, read on the class as CS.Engine.Camera.main,
    // without an instance. The lens settings and rect are plain fields a script may write, while
    // the pixel sizes and aspect have getters alone. The six conversion methods come in pairs, one
    // for each direction between world, screen and viewport.
    BindClass<Cam>(reg)
        .Base<Engine::Component>()
        .Field("orthographic", &Cam::orthographic)
        .Field("orthographicSize", &Cam::orthographicSize)
        .Field("fieldOfView", &Cam::fieldOfView)
        .Field("nearClipPlane", &Cam::nearClipPlane)
        .Field("farClipPlane", &Cam::farClipPlane)
        .Field("depth", &Cam::depth)
        .Field("cullingMask", &Cam::cullingMask)
        .Field("rect", &Cam::rect)
        .Field("backgroundColor", &Cam::backgroundColor)
        .StaticProperty("main", &Cam::main)
        .StaticProperty("allCameras", &Cam::allCameras)
        .Property<&Cam::pixelRect>("pixelRect")
        .Property<&Cam::pixelWidth>("pixelWidth")
        .Property<&Cam::pixelHeight>("pixelHeight")
        .Property<&Cam::aspect>("aspect")
        .Method<&Cam::WorldToScreenPoint>("WorldToScreenPoint")
        .Method<&Cam::ScreenToWorldPoint>("ScreenToWorldPoint")
        .Method<&Cam::WorldToViewportPoint>("WorldToViewportPoint")
        .Method<&Cam::ViewportToWorldPoint>("ViewportToWorldPoint")
        .Method<&Cam::ScreenToViewportPoint>("ScreenToViewportPoint")
        .Method<&Cam::ViewportToScreenPoint>("ViewportToScreenPoint");

    using LM = Engine::LayerMask;
    // Registers static functions only, so scripts call them on the class and need no LayerMask
    // object.
    BindClass<LM>(reg)
        .Static<&LM::NameToLayer>("NameToLayer")
        .Static<&LM::LayerToName>("LayerToName")
        // GetMask(name, ...): unknown names and values that are not texts add nothing.
        .Static(
            "GetMask", +[](Engine::ScriptVarArgs names) {
                // Gathers one bit for each known layer. If the names stand for the layers 3 and 5,
                // the result is 8 + 32 = 40. With no arguments, or none that is known, it stays 0.
                // A name given twice changes nothing, since its bit is already set.
                uint32_t mask = 0;
                // first is the Lua stack index of the first argument, so argument i sits at first
                // + i: with first 1 and count 2 the loop reads the indexes 1 and 2.
                for (int i = 0; i < names.count; ++i) {
                    // The exact type is tested because lua_isstring would accept numbers as well,
                    // and lua_tolstring turns a number into a string in place on the stack. With
                    // this test a number such as 5 is skipped instead of being looked up as a
                    // layer called "5".
                    if (lua_type(names.L, names.first + i) != LUA_TSTRING) continue;
                    size_t n = 0;
                    // The length is fetched along with the pointer because a Lua string may
                    // contain zero bytes. The pointer belongs to Lua and stays valid while the
                    // value is on the stack, which covers the lookup on the next line.
                    const char* s = lua_tolstring(names.L, names.first + i, &n);
                    int layer = LM::NameToLayer(std::string_view(s, n));
                    // A negative result means the name is unknown, and shifting by a negative
                    // count would be undefined, so it is skipped. The unsigned 1u keeps the top
                    // bit usable: layer 31 gives 0x80000000.
                    if (layer >= 0) mask |= 1u << layer;
                }
                return mask;
            });

    using ES = Engine::EventSystem;
    // current is read on the class. The selection can be read as a property but is changed only
    // through SetSelectedGameObject. IsPointerOverGameObject is registered in two forms: the
    // lambda serves the call without an argument, which the plain method pointer cannot, since it
    // carries no default.
    BindClass<ES>(reg)
        .Base<Engine::Component>()
        .StaticProperty("current", &ES::current)
        .Field("pixelDragThreshold", &ES::pixelDragThreshold)
        .Property<&ES::currentSelectedGameObject>("currentSelectedGameObject")
        .Method<&ES::SetSelectedGameObject>("SetSelectedGameObject")
        .Method(
            "IsPointerOverGameObject", +[](const ES& es) { return es.IsPointerOverGameObject(); })
        .Method<&ES::IsPointerOverGameObject>("IsPointerOverGameObject");

    // Pointer data and hits reach handlers as copies: a script may keep one past the event.
    using RR = Engine::RaycastResult;
    // No constructor is registered, so scripts receive hits but are given no way here to make one,
    // unlike the event data below. isValid is asked of the hit and cannot be assigned.
    BindClass<RR>(reg)
        .ValueType()
        .Field("gameObject", &RR::gameObject)
        .Field("graphic", &RR::graphic)
        .Field("sortingLayer", &RR::sortingLayer)
        .Field("sortingOrder", &RR::sortingOrder)
        .Field("depth", &RR::depth)
        .Field("distance", &RR::distance)
        .Field("screenPosition", &RR::screenPosition)
        .Field("worldPosition", &RR::worldPosition)
        .Property<&RR::isValid>("isValid");

    using PD = Engine::PointerEventData;
    // The constructor lets a script build event data of its own, for example to pass to a function
    // that expects some. Because a handler gets a copy, fields it assigns and a call of Use()
    // change that copy, not the event the engine is still handing round.
    BindClass<PD>(reg)
        .ValueType()
        .Constructor<>()
        .Field("pointerId", &PD::pointerId)
        .Field("button", &PD::button)
        .Field("position", &PD::position)
        .Field("delta", &PD::delta)
        .Field("pressPosition", &PD::pressPosition)
        .Field("scrollDelta", &PD::scrollDelta)
        .Field("clickCount", &PD::clickCount)
        .Field("clickTime", &PD::clickTime)
        .Field("eligibleForClick", &PD::eligibleForClick)
        .Field("dragging", &PD::dragging)
        .Field("useDragThreshold", &PD::useDragThreshold)
        .Field("used", &PD::used)
        .Field("pointerEnter", &PD::pointerEnter)
        .Field("pointerPress", &PD::pointerPress)
        .Field("rawPointerPress", &PD::rawPointerPress)
        .Field("lastPress", &PD::lastPress)
        .Field("pointerDrag", &PD::pointerDrag)
        .Field("pointerCurrentRaycast", &PD::pointerCurrentRaycast)
        .Field("pointerPressRaycast", &PD::pointerPressRaycast)
        .Property<&PD::pressEventCamera>("pressEventCamera")
        .Property<&PD::enterEventCamera>("enterEventCamera")
        .Method<&PD::IsPointerMoving>("IsPointerMoving")
        .Method<&PD::IsScrolling>("IsScrolling")
        .Method<&PD::Use>("Use");
    Values(BindEnum<Engine::PointerButton>(reg), {{"Left", Engine::PointerButton::Left},
                                                  {"Right", Engine::PointerButton::Right},
                                                  {"Middle", Engine::PointerButton::Middle}});
}

// A listener list with one argument, from script functions (as UIEvent above).
template <class A>
void BindEventOf(Engine::ScriptRegistry& reg) {
    using Ev = Engine::UI::UIEvent<A>;
    // Ev depends on A, so the compiler cannot know that Method is a template when it is followed
    // by a bracketed argument. The word template says so; without it the bracket would be read as
    // a less-than sign. The calls that pass a name and a lambda in parentheses do not need it.
    BindClass<Ev>(reg)
        .Method(
            "AddListener",
            +[](Ev& ev, Engine::LuaFunction fn) {
                // Works like the listener without arguments: an empty function is ignored, the
                // closure keeps its own copy of fn, and the key makes removal possible. The
                // event's value, a float or a Vector2, is handed on as the function's one
                // argument.
                if (fn) ev.AddListener(fn.Key(), [fn](A v) { fn.Call(v); });
            })
        .Method(
            "RemoveListener", +[](Ev& ev, Engine::LuaFunction fn) { ev.RemoveListenersOf(fn.Key()); })
        .template Method<&Ev::RemoveAllListeners>("RemoveAllListeners")
        .template Method<&Ev::Invoke>("Invoke");
}

// A script function as a pull-to-load callback: the value goes in as its one argument.
std::function<void(bool)> PullCallback(Engine::LuaFunction fn) {
    // An empty script function becomes an empty std::function, which tests as false. Wrapping it
    // in a closure would give the list something that looks like a callback but has no function
    // behind it.
    if (!fn) return {};
    // Captured by value, so the callback keeps the script function for as long as the list holds
    // on to it.
    return [fn](bool v) { fn.Call(v); };
}

void BindScrolling(Engine::ScriptRegistry& reg) {
    // Both one-argument lists are bound before the controls that offer onValueChanged. A new
    // argument type needs two additions: a call here and a ScriptName entry at the top of the
    // file.
    BindEventOf<float>(reg);
    BindEventOf<Engine::Vector2>(reg);

    using SB = Engine::UI::Scrollbar;
    // Builds on Selectable, which BindControls has bound by the time this runs. A script has two
    // ways to change the position: assigning value runs SetValue, and SetValueWithoutNotify is a
    // call of its own. The onValueChanged list can be used but not replaced.
    BindClass<SB>(reg)
        .Base<Engine::UI::Selectable>()
        .Field("direction", &SB::direction)
        .Field("size", &SB::size)
        .Field("handleRect", &SB::handleRect)
        .Property("value", &SB::value, &SB::SetValue)
        .Method<&SB::SetValueWithoutNotify>("SetValueWithoutNotify")
        .ReadOnlyField("onValueChanged", &SB::onValueChanged);
    Values(BindNestedEnum<SB::Direction, SB>(reg, "Direction"), {{"LeftToRight", SB::Direction::LeftToRight},
                                                                 {"RightToLeft", SB::Direction::RightToLeft},
                                                                 {"BottomToTop", SB::Direction::BottomToTop},
                                                                 {"TopToBottom", SB::Direction::TopToBottom}});

    using SR = Engine::UI::ScrollRect;
    // SetNormalizedPosition is overloaded, and its bare name would be ambiguous as an argument, so
    // the cast selects the version that takes a Vector2. content and viewport are plain fields,
    // whereas the two scrollbars and the velocity go through setters.
    BindClass<SR>(reg)
        .Base<Engine::Component>()
        .Field("content", &SR::content)
        .Field("viewport", &SR::viewport)
        .Field("horizontal", &SR::horizontal)
        .Field("vertical", &SR::vertical)
        .Field("movementType", &SR::movementType)
        .Field("elasticity", &SR::elasticity)
        .Field("inertia", &SR::inertia)
        .Field("decelerationRate", &SR::decelerationRate)
        .Field("scrollSensitivity", &SR::scrollSensitivity)
        .ReadOnlyField("onValueChanged", &SR::onValueChanged)
        .Property("velocity", &SR::velocity, &SR::SetVelocity)
        .Property("horizontalScrollbar", &SR::horizontalScrollbar, &SR::SetHorizontalScrollbar)
        .Property("verticalScrollbar", &SR::verticalScrollbar, &SR::SetVerticalScrollbar)
        .Property("normalizedPosition", &SR::normalizedPosition,
                  static_cast<void (SR::*)(Engine::Vector2)>(&SR::SetNormalizedPosition))
        .Property("horizontalNormalizedPosition", &SR::horizontalNormalizedPosition,
                  &SR::SetHorizontalNormalizedPosition)
        .Property("verticalNormalizedPosition", &SR::verticalNormalizedPosition, &SR::SetVerticalNormalizedPosition)
        .Property<&SR::viewRect>("viewRect")
        .Method<&SR::StopMovement>("StopMovement");
    Values(BindNestedEnum<SR::MovementType, SR>(reg, "MovementType"), {{"Unrestricted", SR::MovementType::Unrestricted},
                                                                       {"Elastic", SR::MovementType::Elastic},
                                                                       {"Clamped", SR::MovementType::Clamped}});

    using LL = Engine::UI::LoopVerticalList;
    // Inherits the scroll rect's members and adds those of a list that fills itself with cells.
    // totalCount goes through its setter, unlike the plain fields above it. The two AddLuaFunction
    // entries pass the script function through PullCallback, because the list stores C++ callbacks
    // that take a bool and knows nothing of Lua functions.
    BindClass<LL>(reg)
        .Base<SR>()
        .Field("prefabSource", &LL::prefabSource)
        .Field("spacing", &LL::spacing)
        .Field("threshold", &LL::threshold)
        .Field("needGetMore", &LL::needGetMore)
        .Field("isBottom", &LL::isBottom)
        .Field("lastPosition", &LL::lastPosition)
        .Property("totalCount", &LL::totalCount, &LL::SetTotalCount)
        .Method(
            "AddLuaFunction", +[](LL& list, Engine::LuaFunction fn) { list.AddLuaFunction(PullCallback(fn)); })
        .Method(
            "AddLuaFunction2", +[](LL& list, Engine::LuaFunction fn) { list.AddLuaFunction2(PullCallback(fn)); })
        .Method<&LL::ClearCells>("ClearCells")
        .Method<&LL::RefillCells>("RefillCells")
        .Method<&LL::RefreshCells>("RefreshCells")
        .Method<&LL::ScrollToCell>("ScrollToCell")
        .Method<&LL::GetCell>("GetCell");
}

// Layout groups. padding is a value: a script sets a changed copy back (g.padding = p).
void BindLayoutGroups(Engine::ScriptRegistry& reg) {
    using RO = Engine::UI::RectOffset;
    // As a value type it is changed in three steps: p = g.padding, p.left = 10, g.padding = p.
    // Writing g.padding.left = 10 would change a copy and leave the group as it was. The
    // constructor lets a script start from a new RectOffset instead.
    BindClass<RO>(reg)
        .ValueType()
        .Constructor()
        .Field("left", &RO::left)
        .Field("right", &RO::right)
        .Field("top", &RO::top)
        .Field("bottom", &RO::bottom);
    using LG = Engine::UI::LayoutGroup;
    // padding and the two layout calls are bound here once, for the row, the column and the grid
    // alike.
    BindClass<LG>(reg)
        .Base<Engine::Component>()
        .Field("padding", &LG::padding)
        .Method<&LG::SetLayoutHorizontal>("SetLayoutHorizontal")
        .Method<&LG::SetLayoutVertical>("SetLayoutVertical");
    using HV = Engine::UI::HorizontalOrVerticalLayoutGroup;
    // A step between LayoutGroup and the row and column groups, holding the members those two
    // share. The grid is not derived from it.
    BindClass<HV>(reg)
        .Base<LG>()
        .Field("spacing", &HV::spacing)
        .Field("childControlWidth", &HV::childControlWidth)
        .Field("childControlHeight", &HV::childControlHeight);
    // The row and the column add no members of their own; what they offer comes from the two bases
    // above. They are bound so that scripts can name each kind.
    BindClass<Engine::UI::HorizontalLayoutGroup>(reg).Base<HV>();
    BindClass<Engine::UI::VerticalLayoutGroup>(reg).Base<HV>();
    using G = Engine::UI::GridLayoutGroup;
    // The grid derives from LayoutGroup directly, so it does not inherit the spacing bound for
    // rows and columns and registers its own.
    BindClass<G>(reg)
        .Base<LG>()
        .Field("cellSize", &G::cellSize)
        .Field("spacing", &G::spacing)
        .Field("startAxis", &G::startAxis)
        .Field("constraint", &G::constraint)
        .Field("constraintCount", &G::constraintCount);
    Values(BindNestedEnum<G::Constraint, G>(reg, "Constraint"), {{"Flexible", G::Constraint::Flexible},
                                                                 {"FixedColumnCount", G::Constraint::FixedColumnCount},
                                                                 {"FixedRowCount", G::Constraint::FixedRowCount}});
    // This Axis belongs to the grid and is a different type from RectTransform.Axis, although both
    // offer Horizontal and Vertical. A script should take startAxis values from this one.
    Values(BindNestedEnum<G::Axis, G>(reg, "Axis"),
           {{"Horizontal", G::Axis::Horizontal}, {"Vertical", G::Axis::Vertical}});
    using LR = Engine::UI::LayoutRebuilder;
    BindClass<LR>(reg).Static<&LR::ForceRebuildLayoutImmediate>("ForceRebuildLayoutImmediate");
}

void BindAssets(Engine::ScriptRegistry& reg) {
    using Tex = Engine::Texture2D;
    // Both sizes have getters alone, so scripts can measure a texture but not resize it.
    BindClass<Tex>(reg).Base<Engine::Object>().Property<&Tex::width>("width").Property<&Tex::height>("height");
    using Sp = Engine::Sprite;
    // Everything about a sprite is registered for reading only. To show something else, a script
    // assigns another sprite to the Image or SpriteRenderer.
    BindClass<Sp>(reg)
        .Base<Engine::Object>()
        .Property<&Sp::texture>("texture")
        .Property<&Sp::rect>("rect")
        .Property<&Sp::pivot>("pivot")
        .Property<&Sp::pixelsPerUnit>("pixelsPerUnit")
        .Property<&Sp::border>("border");
    using SA = Engine::SpriteArray;
    // Unlike the sprite itself, the array's sprites member is a field, so a script may assign it
    // as well as read it.
    BindClass<SA>(reg).Base<Engine::Object>().Field("sprites", &SA::sprites).Method<&SA::Find>("Find");
    // text is the content as UTF-8 text, bytes the same content as a byte string.
    using TA = Engine::TextAsset;
    BindClass<TA>(reg).Base<Engine::Object>().Property<&TA::text>("text").Property<&TA::bytes>("bytes");
    // Bundles load from a file path or from a byte string; both requests finish on a later frame.
    using AB = Engine::AssetBundle;
    // Loading takes two waits. A script starts a bundle request with one of the static calls and
    // reads assetBundle from it once isDone is true; it then calls LoadAssetAsync on the bundle
    // and reads asset from that second request in the same way. The wrappers fix the argument
    // types scripts pass, and Unload takes its flag explicitly.
    BindClass<AB>(reg)
        .Base<Engine::Object>()
        .Static(
            "LoadFromFileAsync", +[](const std::string& path) { return AB::LoadFromFileAsync(path); })
        .Static(
            "LoadFromMemoryAsync",
            +[](const std::string& bytes) {
                // Copies the bytes, because the string lasts only for this call while the load
                // finishes on a later frame. Zero bytes are kept, since the copy goes by length.
                // Each char becomes an unsigned byte modulo 256, so one that holds -1 is stored as
                // 255.
                return AB::LoadFromMemoryAsync(std::vector<uint8_t>(bytes.begin(), bytes.end()));
            })
        .Method(
            "LoadAssetAsync", +[](AB& b, const std::string& name) { return b.LoadAssetAsync(name); })
        .Method(
            "Contains", +[](const AB& b, const std::string& name) { return b.Contains(name); })
        .Method<&AB::GetAllAssetNames>("GetAllAssetNames")
        .Method(
            "Unload", +[](AB& b, bool unloadAllLoadedObjects) { b.Unload(unloadAllLoadedObjects); });
    using ABC = Engine::AssetBundleCreateRequest;
    // IsDone is a method in C++ but is bound as a property with a lower-case name, so scripts
    // write request.isDone without parentheses. Calling it as a function would fail, since the
    // property yields a plain value.
    BindClass<ABC>(reg)
        .ValueType()
        .Property<&ABC::IsDone>("isDone")
        .Property<&ABC::progress>("progress")
        .Property<&ABC::assetBundle>("assetBundle");
    using ABR = Engine::AssetBundleRequest;
    // The counterpart for a single asset: same isDone and progress, with asset in place of
    // assetBundle. As in the request above, nothing can be assigned.
    BindClass<ABR>(reg)
        .ValueType()
        .Property<&ABR::IsDone>("isDone")
        .Property<&ABR::progress>("progress")
        .Property<&ABR::asset>("asset");
}

}  // namespace

// The one entry point of these bindings; the functions it calls are local to this file. The order
// matters for reading the base links: BindScrolling derives Scrollbar from Selectable, which
// BindControls binds, so controls come before scrolling. A new group of classes needs its call
// added here, after the groups that hold its bases.
void BindEngineUI(Engine::ScriptRegistry& registry) {
    BindLayout(registry);
    BindGraphics(registry);
    BindControls(registry);
    BindViews(registry);
    BindScrolling(registry);
    BindLayoutGroups(registry);
    BindAssets(registry);
}

}  // namespace Quarn::Script
