/*
 * Exposes the touch and gesture widgets to scripts, from the card carousel to the draggable grid
 * items. BindWidgetsTouch hands one registry to five file-local binders, which split the classes
 * by theme and do not depend on each other. Besides ordinary components they describe nested
 * types, value types and classes with static functions, and each kind needs a slightly different
 * chain. The ScriptName constants above them supply the names, with nested types written as a
 * dotted path through their owner. All of it is registration; gestures are handled in the widget
 * classes themselves.
 */
#include "src/widgets/BindWidgetsTouch.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/base/ScriptNames.h"
#include "src/widgets/AllTrainBtn.h"
#include "src/widgets/ColliderClickEvent.h"
#include "src/widgets/CopyText.h"
#include "src/widgets/DragEvent.h"
#include "src/widgets/MapWin.h"
#include "src/widgets/PetItemMove.h"
#include "src/widgets/ScrollViewExtras.h"
#include "src/widgets/SlideEvent.h"
#include "src/widgets/TrainBtnMove.h"
#include "src/widgets/UIDrawCardAnim.h"

namespace Quarn::Script {

// clang-format off
template <> inline constexpr std::string_view ScriptName<UIDrawCardAnim> = "Quarn.UIDrawCardAnim";
// A nested type repeats its owner's full script name before its own, as in
// Quarn.UIDrawCardAnim.AnimInfo. The string is written out in full, so renaming the owner's script
// name means editing this line too, or the two no longer match.
template <> inline constexpr std::string_view ScriptName<UIDrawCardAnim::AnimInfo> = "Quarn.UIDrawCardAnim.AnimInfo";
template <> inline constexpr std::string_view ScriptName<SlideEvent> = "Quarn.SlideEvent";
template <> inline constexpr std::string_view ScriptName<SlideEvent::slideVector> = "Quarn.SlideEvent.slideVector";
template <> inline constexpr std::string_view ScriptName<ScrollViewExtras> = "Quarn.ScrollViewExtras";
template <> inline constexpr std::string_view ScriptName<ScrollViewExtras::SnapState> = "Quarn.ScrollViewExtras.SnapState";
template <> inline constexpr std::string_view ScriptName<AllTrainBtn> = "Quarn.AllTrainBtn";
template <> inline constexpr std::string_view ScriptName<TrainBtnMove> = "Quarn.TrainBtnMove";
template <> inline constexpr std::string_view ScriptName<DragEvent> = "Quarn.DragEvent";
template <> inline constexpr std::string_view ScriptName<ColliderClickEvent> = "Quarn.ColliderClickEvent";
template <> inline constexpr std::string_view ScriptName<CopyText> = "Quarn.CopyText";
// The spelling follows the C++ identifier letter for letter, as do field names such as SclaeMin
// and mapLegtTop further down. Scripts match these strings exactly, so respelling one is a change
// to the script interface and has to be made together with the scripts.
template <> inline constexpr std::string_view ScriptName<PositionArear> = "Quarn.PositionArear";
template <> inline constexpr std::string_view ScriptName<MapWin> = "Quarn.MapWin";
template <> inline constexpr std::string_view ScriptName<PetItemMove> = "Quarn.PetItemMove";
// clang-format on

namespace {

void BindCarousel(Engine::ScriptRegistry& reg) {
    using AI = UIDrawCardAnim::AnimInfo;
    // AnimInfo is a plain record: it has no base, and its registered constructor takes no
    // arguments, so a script creates one and then fills in the fields. Several settings come in
    // pairs, the second marked with a 2, for example delayTime with delayTime2 and t with t2; a
    // new field of that kind needs both lines.
    BindClass<AI>(reg)
        .Constructor()
        .Field("rect", &AI::rect)
        .Field("delayTime", &AI::delayTime)
        .Field("duration", &AI::duration)
        .Field("delayTime2", &AI::delayTime2)
        .Field("duration2", &AI::duration2)
        .Field("offsetxSize", &AI::offsetxSize)
        .Field("offsetxSize2", &AI::offsetxSize2)
        .Field("startPos", &AI::startPos)
        .Field("leftEndPos", &AI::leftEndPos)
        .Field("rightEndPos", &AI::rightEndPos)
        .Field("easeType", &AI::easeType)
        .Field("t", &AI::t)
        .Field("t2", &AI::t2);

    using C = UIDrawCardAnim;
    // The base is UIAnimBase, whereas the other classes with a base in these binders name
    // Engine::Component directly. The cast on Init selects the form without parameters and keeps
    // the line valid even when the class has several overloads. Another form would need an entry
    // of its own with its own cast.
    BindClass<C>(reg)
        .Base<UIAnimBase>()
        .Field("AnimInfos", &C::AnimInfos)
        .Field("width", &C::width)
        .Field("widthSize", &C::widthSize)
        .Field("state", &C::state)
        .Field("index", &C::index)
        .Field("slideEvent", &C::slideEvent)
        .Method("Init", static_cast<void (C::*)()>(&C::Init))
        .Method<&C::SetPos>("SetPos")
        .Method<&C::ResetAnim>("ResetAnim")
        .Method<&C::EnterAnim>("EnterAnim")
        .Method<&C::ExitAnim>("ExitAnim")
        .Method<&C::OnFingerSlideHandler>("OnFingerSlideHandler")
        .Method<&C::SetPosAtStart>("SetPosAtStart");

    using S = SlideEvent;
    // prevAnim, currentAnim and nextAnim are bound as fields, and SetCurrentAnim is bound as a
    // method beside them. currentVector and isDisable are properties, so they take the template
    // form and can't simply be moved up among the fields.
    BindClass<S>(reg)
        .Base<Engine::Component>()
        .Field("offsetTime", &S::offsetTime)
        .Field("invalidTime", &S::invalidTime)
        .Field("animGroup", &S::animGroup)
        .Field("prevAnim", &S::prevAnim)
        .Field("currentAnim", &S::currentAnim)
        .Field("nextAnim", &S::nextAnim)
        .Field("isSetPos", &S::isSetPos)
        .Field("uiOBJ", &S::uiOBJ)
        .Field("checkTime", &S::checkTime)
        .Property<&S::currentVector>("currentVector")
        .Property<&S::isDisable>("isDisable")
        .Method<&S::ReInit>("ReInit")
        .Method<&S::SetPosAtStart>("SetPosAtStart")
        .Method<&S::SetCurrentAnim>("SetCurrentAnim");
    // BindNestedEnum takes the owner as its second template argument and only the short name as a
    // string, while the ScriptName constant for the same enum holds the full path. The two
    // spellings must agree: slideVector here is the last part of Quarn.SlideEvent.slideVector. It
    // follows the owner's own entry, as it does for SnapState.
    BindNestedEnum<S::slideVector, S>(reg, "slideVector")
        .Value("nullVector", S::slideVector::nullVector)
        .Value("left", S::slideVector::left)
        .Value("right", S::slideVector::right);
}

void BindSnapping(Engine::ScriptRegistry& reg) {
    using V = ScrollViewExtras;
    // OnScrollStartDrag, OnScrollEndDrag and OnSelectGridChanged are bound as fields despite their
    // method-like names; OnBeginDrag, OnDrag and OnEndDrag are the methods. snapReverseSpeed is
    // different again: Constant receives the value itself, read when this line runs, and not a
    // member pointer.
    BindClass<V>(reg)
        .Base<Engine::Component>()
        .Field("OnScrollStartDrag", &V::OnScrollStartDrag)
        .Field("OnScrollEndDrag", &V::OnScrollEndDrag)
        .Field("OnSelectGridChanged", &V::OnSelectGridChanged)
        .Field("Speed", &V::Speed)
        .Field("curSelectIndex", &V::curSelectIndex)
        .Field("gridSpace", &V::gridSpace)
        .Field("isSnap", &V::isSnap)
        .Field("isScale", &V::isScale)
        .Constant("snapReverseSpeed", V::snapReverseSpeed)
        .Property<&V::snapState>("snapState")
        .Property<&V::isInited>("isInited")
        .Method<&V::Init>("Init")
        .Method<&V::Load>("Load")
        .Method<&V::StartSnap>("StartSnap")
        .Method<&V::BreakSnap>("BreakSnap")
        .Method<&V::OnClose>("OnClose")
        .Method<&V::OnBeginDrag>("OnBeginDrag")
        .Method<&V::OnDrag>("OnDrag")
        .Method<&V::OnEndDrag>("OnEndDrag");
    // The enum SnapState and the property snapState belong to the same owner and differ only in
    // the case of the first letter. Keep that difference in both strings, since it is all that
    // tells the type from the current value.
    BindNestedEnum<V::SnapState, V>(reg, "SnapState")
        .Value("None", V::SnapState::None)
        .Value("Inertia", V::SnapState::Inertia)
        .Value("Reverse", V::SnapState::Reverse);
}

void BindSweep(Engine::ScriptRegistry& reg) {
    using A = AllTrainBtn;
    // CheckPointInRectTransform is bound with Static, so it is called on the class and needs no
    // instance, unlike OnMove, CheckAllBtn and MoveEnd, which work on one.
    BindClass<A>(reg)
        .Base<Engine::Component>()
        .Field("buttons", &A::buttons)
        .Field("isMove", &A::isMove)
        .Field("offsetTime", &A::offsetTime)
        .Method<&A::OnMove>("OnMove")
        .Method<&A::CheckAllBtn>("CheckAllBtn")
        .Method<&A::MoveEnd>("MoveEnd")
        .Static<&A::CheckPointInRectTransform>("CheckPointInRectTransform");

    using T = TrainBtnMove;
    // AddLuaFunction and AddLuaFunction2 are two names for two functions, not overloads of one, so
    // the short template form is enough. The static CheckPointInRectTransform carries the same
    // script name as the one on AllTrainBtn, but it is entered under this class, and changing one
    // entry leaves the other as it was.
    BindClass<T>(reg)
        .Base<Engine::Component>()
        .Field("state", &T::state)
        .Method<&T::AddLuaFunction>("AddLuaFunction")
        .Method<&T::AddLuaFunction2>("AddLuaFunction2")
        .Method<&T::MoveToStartPos>("MoveToStartPos")
        .Method<&T::MoveOthersToStartPos>("MoveOthersToStartPos")
        .Method<&T::StartDetection>("StartDetection")
        .Method<&T::StopDetection>("StopDetection")
        .Method<&T::OnPointerDown>("OnPointerDown")
        .Method<&T::OnPointerExit>("OnPointerExit")
        .Method<&T::OnPointerUp>("OnPointerUp")
        .Static<&T::CheckPointInRectTransform>("CheckPointInRectTransform");
}

void BindBridges(Engine::ScriptRegistry& reg) {
    // DragEvent has neither a base nor a constructor in its entry, just one static function. For
    // scripts it serves as a holder for AddDragListener, not as something to create or attach.
    BindClass<DragEvent>(reg).Static<&DragEvent::AddDragListener>("AddDragListener");
    BindClass<ColliderClickEvent>(reg)
        .Base<Engine::Component>()
        .Method<&ColliderClickEvent::AddEvent>("AddEvent")
        .Method<&ColliderClickEvent::OnColliderPress>("OnColliderPress");
    // Only the two fields are exposed. The class offers scripts no method through this entry, so
    // they can set it up but not trigger it by a call.
    BindClass<CopyText>(reg)
        .Base<Engine::Component>()
        .Field("copyText", &CopyText::copyText)
        .Field("copyBtn", &CopyText::copyBtn);
}

void BindMap(Engine::ScriptRegistry& reg) {
    // The four limits form a value type that stands ahead of MapWin. The constructor takes no
    // arguments, so minX, maxX, minY and maxY are filled in one by one, and nothing in this entry
    // checks that a minimum lies below its maximum.
    BindClass<PositionArear>(reg)
        .ValueType()
        .Constructor()
        .Field("minX", &PositionArear::minX)
        .Field("maxX", &PositionArear::maxX)
        .Field("minY", &PositionArear::minY)
        .Field("maxY", &PositionArear::maxY);

    using M = MapWin;
    // The corner references come in two sets of four, one starting with mask and one with map, and
    // maskCenter has no counterpart in the second set. The names are close enough to swap by
    // accident, and if the members have the same type the compiler will not notice a string paired
    // with the wrong pointer.
    BindClass<M>(reg)
        .Base<Engine::Component>()
        .Field("map", &M::map)
        .Field("ScaleRateMin", &M::ScaleRateMin)
        .Field("ScaleRateMid", &M::ScaleRateMid)
        .Field("ScaleRateMax", &M::ScaleRateMax)
        .Field("SclaeMin", &M::SclaeMin)
        .Field("SclaeMax", &M::SclaeMax)
        .Field("DispatchID", &M::DispatchID)
        .Field("ScaleSpeed", &M::ScaleSpeed)
        .Field("maskCenter", &M::maskCenter)
        .Field("maskLeftTop", &M::maskLeftTop)
        .Field("maskRightTop", &M::maskRightTop)
        .Field("maskLeftBottom", &M::maskLeftBottom)
        .Field("maskRightBottom", &M::maskRightBottom)
        .Field("mapLegtTop", &M::mapLegtTop)
        .Field("mapRightTop", &M::mapRightTop)
        .Field("mapLeftBottom", &M::mapLeftBottom)
        .Field("mapRightBottom", &M::mapRightBottom)
        .Field("scale", &M::scale)
        .Method<&M::OnZoom>("OnZoom")
        .Method<&M::GetPositionArear>("GetPositionArear")
        .Method<&M::OnBeginDrag>("OnBeginDrag")
        .Method<&M::OnDrag>("OnDrag")
        .Method<&M::OnEndDrag>("OnEndDrag");

    using P = PetItemMove;
    // VectX, VectY and VectZ are three separate fields, so a script sets them one at a time and
    // not as a single vector. The drag methods are bound under the same names as on MapWin and
    // ScrollViewExtras, with no common base for them in these entries.
    BindClass<P>(reg)
        .Base<Engine::Component>()
        .Field("dragingParent", &P::dragingParent)
        .Field("VectX", &P::VectX)
        .Field("VectY", &P::VectY)
        .Field("VectZ", &P::VectZ)
        .Method<&P::AddEndDragEvent>("AddEndDragEvent")
        .Method<&P::IsRaycastLocationValid>("IsRaycastLocationValid")
        .Method<&P::OnBeginDrag>("OnBeginDrag")
        .Method<&P::OnDrag>("OnDrag")
        .Method<&P::OnEndDrag>("OnEndDrag");
}

}  // namespace

// A new binder must be called from here as well as written above. It sits in the unnamed
// namespace, so no other source file can call it.
void BindWidgetsTouch(Engine::ScriptRegistry& reg) {
    BindCarousel(reg);
    BindSnapping(reg);
    BindSweep(reg);
    BindBridges(reg);
    BindMap(reg);
}

}  // namespace Quarn::Script
