/*
 * Registers the mesh effects, text widgets and screen helpers with the script registry, together
 * with the event and vertex types they need. BindWidgetsEffects, called at the end of BindWidgets,
 * runs four file-local groups in order. The first binds BaseMeshEffect, which the last group names
 * as the base of its three effects. Most entries point straight at a member; small wrapper
 * functions stand in where the script call has to differ from the C++ one, as with event listeners
 * that are Lua functions.
 */
#include "src/widgets/BindWidgetsEffects.h"

#include "engine/script/LuaValue.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/VertexHelper.h"
#include "src/base/ScriptNames.h"
#include "src/widgets/AddSortingOrder.h"
#include "src/widgets/CheckTest.h"
#include "src/widgets/DrawBlackBackground.h"
#include "src/widgets/FPSInfo.h"
#include "src/widgets/FontGradient.h"
#include "src/widgets/FriendShipContent.h"
#include "src/widgets/GuideMask.h"
#include "src/widgets/GyroManager.h"
#include "src/widgets/GyroUI.h"
#include "src/widgets/HyperlinkText.h"
#include "src/widgets/Text2DOutline.h"
#include "src/widgets/UGUISpriteAnimation.h"
#include "src/widgets/UIGrid.h"
#include "src/widgets/UIImageGradient.h"

#include <string>

namespace Quarn::Script {

// clang-format off
template <> inline constexpr std::string_view ScriptName<Engine::UI::UIEvent<std::string>> = "Engine.UI.UIEventString";
template <> inline constexpr std::string_view ScriptName<Engine::UI::VertexHelper> = "Engine.UI.VertexHelper";
template <> inline constexpr std::string_view ScriptName<Engine::UI::BaseMeshEffect> = "Engine.UI.BaseMeshEffect";
template <> inline constexpr std::string_view ScriptName<GyroManager> = "Quarn.GyroManager";
template <> inline constexpr std::string_view ScriptName<GyroUI> = "Quarn.GyroUI";
template <> inline constexpr std::string_view ScriptName<FPSInfo> = "Quarn.FPSInfo";
template <> inline constexpr std::string_view ScriptName<GuideMask> = "Quarn.GuideMask";
template <> inline constexpr std::string_view ScriptName<FriendShipContent> = "Quarn.FriendShipContent";
template <> inline constexpr std::string_view ScriptName<DrawBlackBackground> = "Quarn.DrawBlackBackground";
template <> inline constexpr std::string_view ScriptName<SortingOrderOBJ> = "Quarn.SortingOrderOBJ";
template <> inline constexpr std::string_view ScriptName<AddSortingOrder> = "Quarn.AddSortingOrder";
template <> inline constexpr std::string_view ScriptName<CheckTest> = "Quarn.CheckTest";
template <> inline constexpr std::string_view ScriptName<ClickAreas> = "Quarn.ClickAreas";
template <> inline constexpr std::string_view ScriptName<HyperlinkInfo> = "Quarn.HyperlinkInfo";
template <> inline constexpr std::string_view ScriptName<HyperlinkText> = "Quarn.HyperlinkText";
template <> inline constexpr std::string_view ScriptName<UGUISpriteAnimation> = "Quarn.UGUISpriteAnimation";
template <> inline constexpr std::string_view ScriptName<UIGrid> = "Quarn.UIGrid";
template <> inline constexpr std::string_view ScriptName<FontGradient> = "Quarn.FontGradient";
template <> inline constexpr std::string_view ScriptName<UIImageGradient> = "Quarn.UIImageGradient";
template <> inline constexpr std::string_view ScriptName<Text2DOutline> = "Quarn.Text2DOutline";
// clang-format on

namespace {

// Binds the shared types: the string event, the vertex buffer helper and the base of the mesh
// effects.
void BindMeshes(Engine::ScriptRegistry& reg) {
    using Ev = Engine::UI::UIEvent<std::string>;
    // Only the std::string form of the event is bound, under the flat name
    // Engine.UI.UIEventString. An event with another argument type is a different C++ class and
    // would need its own ScriptName and its own BindClass chain.
    BindClass<Ev>(reg)
        .Method(
            "AddListener",
            +[](Ev& ev, Engine::LuaFunction fn) {
                // An empty function is ignored, so adding nil leaves no listener that would fail
                // at Invoke. The listener captures its own copy of fn because the parameter is
                // gone once this call returns. Closures cannot be compared with each other, so the
                // listener is stored under fn.Key(), and RemoveListener finds it again by the same
                // key.
                if (fn) ev.AddListener(fn.Key(), [fn](std::string v) { fn.Call(v); });
            })
        .Method(
            "RemoveListener", +[](Ev& ev, Engine::LuaFunction fn) { ev.RemoveListenersOf(fn.Key()); })
        .Method<&Ev::RemoveAllListeners>("RemoveAllListeners")
        .Method<&Ev::Invoke>("Invoke");

    using VH = Engine::UI::VertexHelper;
    // Scripts can create a helper themselves and clear it. The two counts have no setter, so they
    // can be read but not assigned.
    BindClass<VH>(reg)
        .Constructor<>()
        .Property<&VH::currentVertCount>("currentVertCount")
        .Property<&VH::currentIndexCount>("currentIndexCount")
        .Method<&VH::Clear>("Clear");

    using ME = Engine::UI::BaseMeshEffect;
    // ModifyMesh is not listed on the base. FontGradient, UIImageGradient and Text2DOutline each
    // list their own, so a new effect has to do the same to be callable from scripts.
    BindClass<ME>(reg).Base<Engine::Component>().Property<&ME::graphic>("graphic").Method<&ME::IsActive>("IsActive");
}

// Binds the components that deal with the screen and with drawing order. They share no base beyond
// Engine::Component, so equal names such as rootWidth on GuideMask and FriendShipContent are
// separate members.
void BindScreenWidgets(Engine::ScriptRegistry& reg) {
    // gyroManager is a static field, read from the class itself, and so gives scripts a way to the
    // manager without searching for its object. The remaining entries need an instance.
    BindClass<GyroManager>(reg)
        .Base<Engine::Component>()
        .StaticField("gyroManager", &GyroManager::gyroManager)
        .Field("x", &GyroManager::x)
        .Field("z", &GyroManager::z)
        .Method<&GyroManager::SetGyroEnable>("SetGyroEnable");
    BindClass<GyroUI>(reg)
        .Base<Engine::Component>()
        .Field("maxValue", &GyroUI::maxValue)
        .Field("maxValue2", &GyroUI::maxValue2)
        .Field("speed", &GyroUI::speed)
        .Method<&GyroUI::SetDefaultValue>("SetDefaultValue");
    BindClass<FPSInfo>(reg)
        .Base<Engine::Component>()
        .Field("_updateRateTime", &FPSInfo::_updateRateTime)
        .Field("_FPS", &FPSInfo::_FPS);

    using GM = GuideMask;
    // SetArea and SetArea2 have separate names, so a script chooses between them by name.
    // FriendShipContent has a SetArea too, but it is a different function on an unrelated class.
    BindClass<GM>(reg)
        .Base<Engine::Component>()
        .Field("maskRects", &GM::maskRects)
        .Field("isInit", &GM::isInit)
        .Field("rootRect", &GM::rootRect)
        .Field("rootWidth", &GM::rootWidth)
        .Field("rootHeight", &GM::rootHeight)
        .Field("size", &GM::size)
        .Method<&GM::SetArea>("SetArea")
        .Method<&GM::SetArea2>("SetArea2");

    BindClass<FriendShipContent>(reg)
        .Base<Engine::Component>()
        .Field("rootHeight", &FriendShipContent::rootHeight)
        .Field("rootWidth", &FriendShipContent::rootWidth)
        .Method<&FriendShipContent::SetArea>("SetArea");
    using DB = DrawBlackBackground;
    BindClass<DB>(reg)
        .Base<Engine::Component>()
        .Method<&DB::StartDrawBlack>("StartDrawBlack")
        .Method<&DB::ShowBlackDraw>("ShowBlackDraw")
        .Method<&DB::HideBlackDraw>("HideBlackDraw")
        .Method<&DB::ShowBlackByType>("ShowBlackByType")
        .Method<&DB::ChangeCanvasSort>("ChangeCanvasSort");
    // This is one of three records marked ValueType, with ClickAreas and HyperlinkInfo. Each also
    // lists an empty constructor, so a script can make one and fill in its fields before handing
    // it over.
    BindClass<SortingOrderOBJ>(reg)
        .ValueType()
        .Constructor<>()
        .Field("obj", &SortingOrderOBJ::obj)
        .Field("addSortingOrder", &SortingOrderOBJ::addSortingOrder)
        .Field("type", &SortingOrderOBJ::type);
    // Changing SortingOrderObjList from a script only changes the list; FixSortingOrder is a
    // separate call.
    BindClass<AddSortingOrder>(reg)
        .Base<Engine::Component>()
        .Field("curCanvas", &AddSortingOrder::curCanvas)
        .Field("SortingOrderObjList", &AddSortingOrder::SortingOrderObjList)
        .Method<&AddSortingOrder::FixSortingOrder>("FixSortingOrder");
    // Registered with its base alone: scripts can name the type and use what Engine::Component
    // offers, but no member of its own is listed. UIGrid is bound in the same way.
    BindClass<CheckTest>(reg).Base<Engine::Component>();
}

// Binds the two hyperlink records ahead of HyperlinkText, then the sprite animation and the grid.
void BindTextWidgets(Engine::ScriptRegistry& reg) {
    BindClass<ClickAreas>(reg)
        .ValueType()
        .Constructor<>()
        .Field("xMin", &ClickAreas::xMin)
        .Field("xMax", &ClickAreas::xMax)
        .Field("yMin", &ClickAreas::yMin)
        .Field("yMax", &ClickAreas::yMax);
    BindClass<HyperlinkInfo>(reg)
        .ValueType()
        .Constructor<>()
        .Field("startIndex", &HyperlinkInfo::startIndex)
        .Field("endIndex", &HyperlinkInfo::endIndex)
        .Field("linkUrl", &HyperlinkInfo::linkUrl)
        .Field("clickAreas", &HyperlinkInfo::clickAreas);
    using HT = HyperlinkText;
    // perCharVerCount is passed as a value and not as a member pointer, since it is a constant of
    // the class. onHrefClick is the script name of the C++ member onHrefClickCB, and it is
    // read-only, so a script can use the object but cannot put another in its place. The wrappers
    // pin SetText to the form without arguments and GetDealedText to one string in and the result
    // out.
    BindClass<HT>(reg)
        .Base<Engine::UI::Text>()
        .Constant("perCharVerCount", HT::perCharVerCount)
        .Field("colorAddedStr", &HT::colorAddedStr)
        .Field("hrefInfos", &HT::hrefInfos)
        .ReadOnlyField("onHrefClick", &HT::onHrefClickCB)
        .Method(
            "SetText", +[](HT& t) { t.SetText(); })
        .Method(
            "GetDealedText", +[](HT& t, const std::string& origin) { return t.GetDealedText(origin); })
        .Method<&HT::OnPointerClick>("OnPointerClick")
        .Method<&HT::SetVerticesDirty>("SetVerticesDirty");

    using SA = UGUISpriteAnimation;
    // IsPlaying and Foward are plain fields next to Play, PlayReverse, Pause and Stop. Assigning
    // them sets the value and calls none of those methods. FrameCount has no setter and is read
    // without a call.
    BindClass<SA>(reg)
        .Base<Engine::Component>()
        .Field("ImageSource", &SA::ImageSource)
        .Field("SpriteFrames", &SA::SpriteFrames)
        .Field("FPS", &SA::FPS)
        .Field("IsPlaying", &SA::IsPlaying)
        .Field("Foward", &SA::Foward)
        .Field("AutoPlay", &SA::AutoPlay)
        .Field("Loop", &SA::Loop)
        .Property<&SA::FrameCount>("FrameCount")
        .Method<&SA::Play>("Play")
        .Method<&SA::PlayReverse>("PlayReverse")
        .Method<&SA::Pause>("Pause")
        .Method<&SA::Resume>("Resume")
        .Method<&SA::Stop>("Stop")
        .Method<&SA::Rewind>("Rewind")
        .Method<&SA::SetSprite>("SetSprite");
    BindClass<UIGrid>(reg).Base<Engine::Component>();
}

// Binds the three mesh effects. BindMeshes must already have bound BaseMeshEffect, their common
// base.
void BindEffects(Engine::ScriptRegistry& reg) {
    using ME = Engine::UI::BaseMeshEffect;
    // The colours are plain fields, so a script's assignment goes straight into the object with no
    // setter in between, unlike the properties of Text2DOutline.
    BindClass<FontGradient>(reg)
        .Base<ME>()
        .Field("topColor", &FontGradient::topColor)
        .Field("bottomColor", &FontGradient::bottomColor)
        .Field("useGraphicAlpha", &FontGradient::useGraphicAlpha)
        .Method<&FontGradient::ModifyMesh>("ModifyMesh");
    using IG = UIImageGradient;
    // Multiply is static and is called on the class, while SetColors works on one instance.
    // gradientColor can also be assigned directly, which does not run SetColors.
    BindClass<IG>(reg)
        .Base<ME>()
        .Field("gradientColor", &IG::gradientColor)
        .Field("isVertical", &IG::isVertical)
        .Field("isMultiplyTextColor", &IG::isMultiplyTextColor)
        .Field("FadoTime", &IG::FadoTime)
        .Method<&IG::ModifyMesh>("ModifyMesh")
        .Method<&IG::SetColors>("SetColors")
        .Static<&IG::Multiply>("Multiply");
    using TO = Text2DOutline;
    // Each setting is a property with its own setter, so a write from a script runs class code:
    // assigning OutlineWidth calls SetOutlineWidth. A new setting therefore needs a getter and a
    // setter, not just a member. sOutlineShader has no setter, and each read builds a new
    // std::string, so the script side does not depend on how the class stores the name.
    BindClass<TO>(reg)
        .Base<ME>()
        .StaticProperty(
            "sOutlineShader", +[] { return std::string(TO::sOutlineShader); })
        .Property("BUseTextGradient", &TO::BUseTextGradient, &TO::SetBUseTextGradient)
        .Property("TextGradient", &TO::TextGradient, &TO::SetTextGradient)
        .Property("OutlineColor", &TO::OutlineColor, &TO::SetOutlineColor)
        .Property("OutlineWidth", &TO::OutlineWidth, &TO::SetOutlineWidth)
        .Property("BUseShadow", &TO::BUseShadow, &TO::SetBUseShadow)
        .Property("BShadowAlphaStand", &TO::BShadowAlphaStand, &TO::SetBShadowAlphaStand)
        .Property("BUseShadowGradient", &TO::BUseShadowGradient, &TO::SetBUseShadowGradient)
        .Property("ShadowGradient", &TO::ShadowGradient, &TO::SetShadowGradient)
        .Property("ShadowOutlineColor", &TO::ShadowOutlineColor, &TO::SetShadowOutlineColor)
        .Property("ShadowOutlineOffset", &TO::ShadowOutlineOffset, &TO::SetShadowOutlineOffset)
        .Property("ShadowOutlineWidth", &TO::ShadowOutlineWidth, &TO::SetShadowOutlineWidth)
        .Method<&TO::ModifyColorKeys>("ModifyColorKeys")
        .Method<&TO::ModifyMesh>("ModifyMesh");
}

}  // namespace

// Keep BindMeshes first, because BindEffects relies on the base it registers. The two groups
// between them use neither that base nor each other's classes as a base.
void BindWidgetsEffects(Engine::ScriptRegistry& reg) {
    BindMeshes(reg);
    BindScreenWidgets(reg);
    BindTextWidgets(reg);
    BindEffects(reg);
}

}  // namespace Quarn::Script
