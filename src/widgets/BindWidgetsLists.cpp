/*
 * Registers a group of list and picker widgets with the script registry, so that scripts can reach
 * their members by string name. BindWidgetsLists is the only function visible outside; it passes
 * one registry reference through three file-local binders. Each binder opens a class entry with
 * BindClass and chains its base, fields and methods onto it. The ScriptName constants tie a C++
 * type to its script name and have to stand above the binders that use the type. Nothing here runs
 * widget logic; the code only hands over names and member pointers.
 */
#include "src/widgets/BindWidgetsLists.h"

#include "engine/ui/Camera.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "src/base/ScriptNames.h"
#include "src/widgets/AutoSizeLayoutScrollFlow.h"
#include "src/widgets/E_Direction.h"
#include "src/widgets/ExpandableView.h"
#include "src/widgets/RecycleView.h"
#include "src/widgets/ScrollMechanic.h"

namespace Quarn::Script {

// clang-format off
template <> inline constexpr std::string_view ScriptName<E_Direction> = "Quarn.E_Direction";
// BindClass and BindEnum are given a type but no name string, which is why the name is attached to
// the type here. C++ requires an explicit specialisation to be declared before the first use that
// would instantiate the general template, so a new widget needs its line up here, not beside its
// binder.
template <> inline constexpr std::string_view ScriptName<AutoSizeLayoutScrollFlow> = "Quarn.AutoSizeLayoutScrollFlow";
template <> inline constexpr std::string_view ScriptName<ScrollMechanic> = "Quarn.ScrollMechanic";
template <> inline constexpr std::string_view ScriptName<RecycleView> = "Quarn.RecycleView";
template <> inline constexpr std::string_view ScriptName<ExpandableView> = "Quarn.ExpandableView";
// clang-format on

namespace {

// The string and the member pointer on a line are independent. Renaming the C++ member breaks the
// build until the pointer is updated, but a changed string still compiles and only shows up in
// scripts that use the old name.
void BindFlow(Engine::ScriptRegistry& reg) {
    using F = AutoSizeLayoutScrollFlow;
    BindClass<F>(reg)
        .Base<Engine::Component>()
        .Field("isLoopUpdate", &F::isLoopUpdate)
        .Field("isVertical", &F::isVertical)
        .Field("isResizeSelf", &F::isResizeSelf)
        .Field("topPad", &F::topPad)
        .Field("bottomPad", &F::bottomPad)
        .Field("leftPad", &F::leftPad)
        .Field("rightPad", &F::rightPad)
        .Field("spacing", &F::spacing)
        .Field("repeatFrames", &F::repeatFrames)
        .Method<&F::UpdateLayout>("UpdateLayout");
}

void BindPicker(Engine::ScriptRegistry& reg) {
    using S = ScrollMechanic;
    // MouseScroll is registered through Property, with its member pointer as a template argument,
    // while the settings around it go through Field with the pointer as an ordinary argument.
    // Moving an entry from one form to the other therefore means changing the syntax as well as
    // the word.
    BindClass<S>(reg)
        .Base<Engine::Component>()
        .Field("scaleByMove", &S::scaleByMove)
        .Field("initTest", &S::initTest)
        .Field("isInfinite", &S::isInfinite)
        .Field("testData", &S::testData)
        .Field("templateValues", &S::templateValues)
        .Field("camera", &S::camera)
        .Field("targetCanvas", &S::targetCanvas)
        .Field("contentTarget", &S::contentTarget)
        .Field("contentSize", &S::contentSize)
        .Field("heightTemplate", &S::heightTemplate)
        .Field("speedLerp", &S::speedLerp)
        .Field("minVelocity", &S::minVelocity)
        .Field("shiftUp", &S::shiftUp)
        .Field("shiftDown", &S::shiftDown)
        .Field("padding", &S::padding)
        .Field("colorPad", &S::colorPad)
        .Field("maxFontSize", &S::maxFontSize)
        .Field("isElastic", &S::isElastic)
        .Field("maxElastic", &S::maxElastic)
        .Field("inertiaSense", &S::inertiaSense)
        .Field("isCanUseMouseWheel", &S::isCanUseMouseWheel)
        .Field("isInvertMouseWheel", &S::isInvertMouseWheel)
        .Field("canDrag", &S::canDrag)
        .Field("mouseWheelSensibility", &S::mouseWheelSensibility)
        .Field("touchpadSensibility", &S::touchpadSensibility)
        .Field("baseColor", &S::baseColor)
        .Field("lockColor", &S::lockColor)
        .Property<&S::MouseScroll>("MouseScroll")
        .Method<&S::preInit>("preInit")
        .Method<&S::Initialize>("Initialize")
        .Method<&S::InitShowList>("InitShowList")
        .Method<&S::GetCurrentValue>("GetCurrentValue")
        .Method<&S::ChangePosToIndex>("ChangePosToIndex")
        .Method<&S::SetValueChangeListener>("SetValueChangeListener")
        .Method<&S::SetLimitValue>("SetLimitValue")
        .Method<&S::ChangeDragState>("ChangeDragState")
        .Method<&S::OnBeginDrag>("OnBeginDrag")
        .Method<&S::OnDrop>("OnDrop")
        .Method<&S::OnDrag>("OnDrag")
        .Method<&S::OnPointerEnter>("OnPointerEnter")
        .Method<&S::OnPointerExit>("OnPointerExit");
}

void BindLists(Engine::ScriptRegistry& reg) {
    // The enumerator names are typed out by hand, because C++ has no built-in way here to turn an
    // enumerator into text. An enumerator added to E_Direction stays unknown to this entry until
    // it gets its own Value call.
    BindEnum<E_Direction>(reg).Value("Horizontal", E_Direction::Horizontal).Value("Vertical", E_Direction::Vertical);

    using R = RecycleView;
    using CB = R::CellCallback;
    using BB = R::ButtonCallback;
    // Init and ShowList are overloaded, so a bare &R::Init would be ambiguous, and the static_cast
    // picks one signature for each line. Init is entered three times under one name, with one, two
    // or three callbacks: the first two are CellCallback and the third is ButtonCallback. ShowList
    // takes either two integers or one string. Methods without overloads can use the shorter
    // template form.
    BindClass<R>(reg)
        .Base<Engine::Component>()
        .Field("firstArrow", &R::firstArrow)
        .Field("endArrow", &R::endArrow)
        .Field("dir", &R::dir)
        .Field("isShowArrow", &R::isShowArrow)
        .Field("lines", &R::lines)
        .Field("squareSpacing", &R::squareSpacing)
        .Field("cell", &R::cell)
        .Field("Spacing", &R::Spacing)
        .Field("row", &R::row)
        .Field("col", &R::col)
        .Field("paddingTop", &R::paddingTop)
        .Field("paddingLeft", &R::paddingLeft)
        .Method("Init", static_cast<void (R::*)(CB)>(&R::Init))
        .Method("Init", static_cast<void (R::*)(CB, CB)>(&R::Init))
        .Method("Init", static_cast<void (R::*)(CB, CB, BB)>(&R::Init))
        .Method("ShowList", static_cast<void (R::*)(int32_t, int32_t)>(&R::ShowList))
        .Method("ShowList", static_cast<void (R::*)(const std::string&)>(&R::ShowList))
        .Method<&R::UpdateList>("UpdateList")
        .Method<&R::UpdateCell>("UpdateCell")
        .Method<&R::GetCellGameObject>("GetCellGameObject")
        .Method<&R::GetCellIndex>("GetCellIndex")
        .Method<&R::GoToCellPos>("GoToCellPos")
        .Method<&R::GoToOneLine>("GoToOneLine")
        .Method<&R::UpdateSize>("UpdateSize")
        .Method<&R::DisposeAll>("DisposeAll")
        .Method<&R::ScrollRectListener>("ScrollRectListener")
        .Method<&R::GetPoolsObj>("GetPoolsObj")
        .Method<&R::SetPoolsObj>("SetPoolsObj")
        .Method<&R::OnClickCell>("OnClickCell")
        .Method<&R::OnClickExpand>("OnClickExpand")
        .Method<&R::SetToPageIndex>("SetToPageIndex")
        .Method<&R::OnBeginDrag>("OnBeginDrag")
        .Method<&R::OnDrag>("OnDrag")
        .Method<&R::OnEndDrag>("OnEndDrag");

    using E = ExpandableView;
    using EB = E::ExpandCallback;
    // RecycleView is named as the base, so its entry comes first and its other members are not
    // listed again. The names repeated here point at ExpandableView's versions: Init takes
    // ExpandCallback in place of CellCallback but still ends with the base's ButtonCallback, and
    // ShowList is entered only in its string form. A changed signature in one class has to be
    // matched in that class's own casts.
    BindClass<E>(reg)
        .Base<R>()
        .Field("m_ExpandButton", &E::m_ExpandButton)
        .Field("m_BackgroundMargin", &E::m_BackgroundMargin)
        .Field("m_IsExpand", &E::m_IsExpand)
        .Method("Init", static_cast<void (E::*)(EB)>(&E::Init))
        .Method("Init", static_cast<void (E::*)(EB, EB)>(&E::Init))
        .Method("Init", static_cast<void (E::*)(EB, EB, BB)>(&E::Init))
        .Method("ShowList", static_cast<void (E::*)(const std::string&)>(&E::ShowList))
        .Method<&E::ScrollRectListener>("ScrollRectListener")
        .Method<&E::OnClickCell>("OnClickCell")
        .Method<&E::OnClickExpand>("OnClickExpand");
}

}  // namespace

// The three calls share nothing but the registry, and no class bound by one is named as a base in
// another. The one dependency, ExpandableView on RecycleView, is kept inside BindLists.
void BindWidgetsLists(Engine::ScriptRegistry& reg) {
    BindFlow(reg);
    BindPicker(reg);
    BindLists(reg);
}

}  // namespace Quarn::Script
