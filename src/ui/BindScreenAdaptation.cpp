#include "src/ui/BindScreenAdaptation.h"

#include "engine/script/ScriptConvert.h"
#include "src/base/ScriptNames.h"
#include "src/ui/CameraSize.h"
#include "src/ui/GridAdaptation.h"
#include "src/ui/ScaleByWidth.h"
#include "src/ui/ScreenAdaptation.h"
#include "src/ui/SizeFixed.h"
#include "src/ui/UIFit.h"
#include "src/ui/UiAdaptScreenSafeArea.h"
#include "src/ui/UiAreaBorder.h"
#include "src/ui/Width.h"

namespace Quarn::Script {

// clang-format off
template <> inline constexpr std::string_view ScriptName<ScaleByWidth> = "Quarn.ScaleByWidth";
template <> inline constexpr std::string_view ScriptName<ScreenAdaptation> = "Quarn.ScreenAdaptation";
template <> inline constexpr std::string_view ScriptName<UiAdaptScreenSafeArea> = "Quarn.UiAdaptScreenSafeArea";
template <> inline constexpr std::string_view ScriptName<UiAreaBorder> = "Quarn.UiAreaBorder";
template <> inline constexpr std::string_view ScriptName<UIFit> = "Quarn.UIFit";
template <> inline constexpr std::string_view ScriptName<SizeInfo> = "Quarn.SizeInfo";
template <> inline constexpr std::string_view ScriptName<SizeFixed> = "Quarn.SizeFixed";
template <> inline constexpr std::string_view ScriptName<Width> = "Quarn.Width";
template <> inline constexpr std::string_view ScriptName<CameraSize> = "Quarn.CameraSize";
template <> inline constexpr std::string_view ScriptName<GridAdaptation> = "Quarn.GridAdaptation";
// clang-format on

void BindScreenAdaptation(Engine::ScriptRegistry& reg) {
    using GA = GridAdaptation;
    BindClass<GA>(reg)
        .Base<Engine::Component>()
        .Field("m_GridLayoutGroup", &GA::m_GridLayoutGroup)
        .Field("WidthNode", &GA::WidthNode)
        .Field("minSpaceX", &GA::minSpaceX)
        .Field("useScale", &GA::useScale)
        .Field("baseAction", &GA::baseAction)
        .Field("hasPlayOnce", &GA::hasPlayOnce)
        .Method<&GA::AddCompleteFunc>("AddCompleteFunc");
    using SBW = ScaleByWidth;
    BindClass<SBW>(reg)
        .Base<Engine::Component>()
        .Field("nodeList", &SBW::nodeList)
        .Field("HeightScale", &SBW::HeightScale)
        .Field("AddHeight", &SBW::AddHeight)
        .Field("fullScreenList", &SBW::fullScreenList)
        .Field("fullScreenNodeList", &SBW::fullScreenNodeList)
        .Field("Parent", &SBW::Parent)
        .Field("uiScaleX", &SBW::uiScaleX)
        .Field("uiScaleY", &SBW::uiScaleY)
        .Field("uiScaleZ", &SBW::uiScaleZ);
    BindClass<ScreenAdaptation>(reg).Base<UIFormBase>().Field("ScaleImage", &ScreenAdaptation::ScaleImage);
    BindClass<UiAdaptScreenSafeArea>(reg).Base<Engine::Component>().Field("_rectTrans",
                                                                          &UiAdaptScreenSafeArea::_rectTrans);
    using AB = UiAreaBorder;
    BindClass<AB>(reg)
        .Base<Engine::Component>()
        .Field("_rectTrans", &AB::_rectTrans)
        .Field("UIRootRect", &AB::UIRootRect)
        .Field("TopRectsForm", &AB::TopRectsForm)
        .Field("BottomRectsForm", &AB::BottomRectsForm)
        .Field("TestRect", &AB::TestRect)
        .Field("ExHeight", &AB::ExHeight)
        .Field("ExTopToHeight", &AB::ExTopToHeight)
        .Field("scaleUseMax", &AB::scaleUseMax)
        .Field("bottomHeight", &AB::bottomHeight)
        .Field("maxScale", &AB::maxScale);
    BindClass<UIFit>(reg)
        .Base<Engine::Component>()
        .Field("uiRect", &UIFit::uiRect)
        .Field("downRect", &UIFit::downRect)
        .Field("rootRect", &UIFit::rootRect)
        .Field("rootHeight", &UIFit::rootHeight)
        .Field("rootWidth", &UIFit::rootWidth)
        .Method<&UIFit::Fit>("Fit");
    BindClass<SizeInfo>(reg)
        .ValueType()
        .Constructor<>()
        .Field("maxHeight", &SizeInfo::maxHeight)
        .Field("minHeight", &SizeInfo::minHeight)
        .Field("fixedSize", &SizeInfo::fixedSize);
    BindClass<SizeFixed>(reg).Base<Engine::Component>().Field("SizeInfos", &SizeFixed::SizeInfos);
    BindClass<Width>(reg)
        .Base<Engine::Component>()
        .Field("ReduceWidth", &Width::ReduceWidth)
        .Field("CurrWidth", &Width::CurrWidth);
    BindClass<CameraSize>(reg)
        .Base<Engine::Component>()
        .Field("currentCamera", &CameraSize::currentCamera)
        .Field("parentCamera", &CameraSize::parentCamera);
}

}  // namespace Quarn::Script
