/*
 * Registers the widget library's animation, button and motion classes with the script registry, so
 * that scripts can use their fields and methods by string name. BindWidgets is the entry point: it
 * binds UIAnimBase before the classes that name it as their base, then goes through the groups and
 * ends by calling BindWidgetsEffects. A class needs two things here: a ScriptName specialisation,
 * which fixes its full script name, and a BindClass chain, which lists its base and members. The
 * registry is the only state the functions share. BindWidgetsBattle is a separate entry point that
 * BindWidgets does not call.
 */
#include "src/widgets/BindWidgets.h"
#include "src/widgets/BindWidgetsEffects.h"

#include "src/base/ScriptNames.h"
#include "src/ui/UIFormBase.h"
#include "src/widgets/ButtonScaleEffect.h"
#include "src/widgets/Rotate.h"
#include "src/widgets/UIAlphaAnim.h"
#include "src/widgets/UIAlphaAnim2.h"
#include "src/widgets/UIAnimBase.h"
#include "src/widgets/UIBlurAnim.h"
#include "src/widgets/UIButton.h"
#include "src/widgets/UIClickEffect.h"
#include "src/widgets/UIItemAnim.h"
#include "src/widgets/UIJump.h"
#include "src/widgets/UILoadingAnim.h"
#include "src/widgets/UILoopAnim.h"
#include "src/widgets/UILoopValue.h"
#include "src/widgets/UIMainPanelAnim.h"
#include "src/widgets/UIMoveAnim.h"
#include "src/widgets/UIMoveAnim2.h"
#include "src/widgets/UIRotate.h"
#include "src/widgets/UISizeAnim.h"
#include "src/widgets/UISizeAnim2.h"
#include "src/widgets/UIWaitCloseAnim.h"
#include "src/widgets/UIZCAnim.h"

namespace Quarn::Script {

// The script names of the classes bound here: scripts reach each as CS.<name>.
// clang-format off
template <> inline constexpr std::string_view ScriptName<UIAnimBase> = "Quarn.UIAnimBase";
// BindClass gets no name in its call, so the name comes from the specialisation for its type. C++
// wants an explicit specialisation declared before the first use that would instantiate the
// template, so new names belong up here, above the binding functions.
template <> inline constexpr std::string_view ScriptName<UIWaitCloseAnim> = "Quarn.UIWaitCloseAnim";
template <> inline constexpr std::string_view ScriptName<UIButton> = "Quarn.UIButton";
template <> inline constexpr std::string_view ScriptName<UIAlphaAnim> = "Quarn.UIAlphaAnim";
template <> inline constexpr std::string_view ScriptName<UIBlurAnim> = "Quarn.UIBlurAnim";
template <> inline constexpr std::string_view ScriptName<UIMoveAnim> = "Quarn.UIMoveAnim";
template <> inline constexpr std::string_view ScriptName<UISizeAnim> = "Quarn.UISizeAnim";
template <> inline constexpr std::string_view ScriptName<UIAlphaAnim2> = "Quarn.UIAlphaAnim2";
template <> inline constexpr std::string_view ScriptName<UISizeAnim2> = "Quarn.UISizeAnim2";
template <> inline constexpr std::string_view ScriptName<UILoopAnim> = "Quarn.UILoopAnim";
template <> inline constexpr std::string_view ScriptName<UILoopValue> = "Quarn.UILoopValue";
template <> inline constexpr std::string_view ScriptName<UIItemAnim> = "Quarn.UIItemAnim";
template <> inline constexpr std::string_view ScriptName<UIMoveAnim2> = "Quarn.UIMoveAnim2";
template <> inline constexpr std::string_view ScriptName<UILoadingAnim> = "Quarn.UILoadingAnim";
template <> inline constexpr std::string_view ScriptName<UIMainPanelAnim> = "Quarn.UIMainPanelAnim";
template <> inline constexpr std::string_view ScriptName<UIZCAnim> = "Quarn.UIZCAnim";
// A nested class takes its outer class as one more part of the name: scripts reach this one as
// CS.Quarn.UIZCAnim.AnimInfo.
template <> inline constexpr std::string_view ScriptName<UIZCAnim::AnimInfo> = "Quarn.UIZCAnim.AnimInfo";
template <> inline constexpr std::string_view ScriptName<UIJump> = "Quarn.UIJump";
template <> inline constexpr std::string_view ScriptName<Rotate> = "Quarn.Rotate";
template <> inline constexpr std::string_view ScriptName<UIRotate> = "Quarn.UIRotate";
template <> inline constexpr std::string_view ScriptName<ButtonScaleEffect> = "Quarn.ButtonScaleEffect";
template <> inline constexpr std::string_view ScriptName<UIClickEffect> = "Quarn.UIClickEffect";
// clang-format on

namespace {

// The two-way members' shared fields and hooks (their enabling and disabling for IsEnable).
template <class T>
auto& TwoWay(Engine::ClassBuilder<T>& b) {
    // The type of b depends on T, so the word template is needed before Base for the angle
    // brackets to be read as template arguments. The chain is returned by reference: a caller can
    // carry on with it, as UIBlurAnim does, or drop it and start again from its own variable. A
    // class passed here must have these four members under exactly these names, or the build stops
    // at that instantiation.
    return b.template Base<UIAnimBase>()
        .Field("delayTime", &T::delayTime)
        .Field("duration", &T::duration)
        .Field("immediateReset", &T::immediateReset)
        .Field("onlyOnce", &T::onlyOnce);
}
// Adds the second shared group, used by UIAlphaAnim, UIMoveAnim and UISizeAnim. It sets no base,
// so TwoWay has to run on the same builder as well. UIBlurAnim goes through TwoWay alone.
template <class T>
auto& EnableDriven(Engine::ClassBuilder<T>& b) {
    // IsEnable and IsDisable are data members, so scripts read them without a call, while the
    // three hooks are methods. A method goes in as a template argument, which must name exactly
    // one function: a second overload of OnEnable in T would make it ambiguous and stop the build.
    return b.Field("notPlayFirstTime", &T::notPlayFirstTime)
        .Field("IsEnable", &T::IsEnable)
        .Field("IsDisable", &T::IsDisable)
        .template Method<&T::OnEnable>("OnEnable")
        .template Method<&T::OnDisable>("OnDisable")
        .template Method<&T::Close>("Close");
}

// Binds the two-way animations, then the pair with a stayTime, then the looping ones. The first
// four stand in braces of their own because each declares a builder named b, and a second b in the
// same scope would be a redefinition.
void BindFormAnimations(Engine::ScriptRegistry& reg) {
    {
        // The builder gets a name because both helpers take it by non-const reference, which
        // cannot bind to a temporary, and because both have to add to the same class.
        auto b = BindClass<UIAlphaAnim>(reg);
        TwoWay(b);
        // Starts again from b instead of TwoWay's result. Both lead to the same class, so
        // UIAlphaAnim ends up with the shared timing fields, the enable group and its own members.
        EnableDriven(b)
            .Field("group", &UIAlphaAnim::group)
            .Field("startAlpha", &UIAlphaAnim::startAlpha)
            .Field("endAlpha", &UIAlphaAnim::endAlpha)
            .Method<&UIAlphaAnim::PlayAlphaAnim>("PlayAlphaAnim");
    }
    {
        auto b = BindClass<UIBlurAnim>(reg);
        // Carries straight on from TwoWay, as no enable group follows: this chain has no IsEnable,
        // OnEnable or Close entry.
        TwoWay(b)
            .Field("startBlur", &UIBlurAnim::startBlur)
            .Field("endBlur", &UIBlurAnim::endBlur)
            .Field("mat", &UIBlurAnim::mat);
    }
    {
        using M = UIMoveAnim;
        auto b = BindClass<M>(reg);
        TwoWay(b);
        // PlayMoveAnim and PlayMoveAnim2 are two functions under two script names, so a script
        // picks one by name and not by its arguments. OnComplete is open as a plain field next to
        // AddCompleteEvent; assigning the field does not run that method.
        EnableDriven(b)
            .Field("rect", &M::rect)
            .Field("startPos", &M::startPos)
            .Field("endPos", &M::endPos)
            .Field("onlyMoveX", &M::onlyMoveX)
            .Field("onlyMoveY", &M::onlyMoveY)
            .Field("easeType", &M::easeType)
            .Field("isExtendAnim", &M::isExtendAnim)
            .Field("OnComplete", &M::OnComplete)
            .Method<&M::PlayMoveAnim>("PlayMoveAnim")
            .Method<&M::PlayMoveAnim2>("PlayMoveAnim2")
            .Method<&M::AddCompleteEvent>("AddCompleteEvent");
    }
    {
        using S = UISizeAnim;
        auto b = BindClass<S>(reg);
        TwoWay(b);
        // The axis switches are onlyX and onlyY here but onlyMoveX and onlyMoveY on UIMoveAnim, so
        // script code cannot set both classes through one field name.
        EnableDriven(b)
            .Field("startSize", &S::startSize)
            .Field("endSize", &S::endSize)
            .Field("easeType", &S::easeType)
            .Field("isUseScaleByWidth", &S::isUseScaleByWidth)
            .Field("onlyX", &S::onlyX)
            .Field("onlyY", &S::onlyY)
            .Method<&S::PlaySizeAnim>("PlaySizeAnim");
    }
    // This class and UISizeAnim2 stay out of TwoWay, which would also register delayTime,
    // immediateReset and onlyOnce. Their timing consists of duration and stayTime.
    BindClass<UIAlphaAnim2>(reg)
        .Base<UIAnimBase>()
        .Field("startAlpha", &UIAlphaAnim2::startAlpha)
        .Field("endAlpha", &UIAlphaAnim2::endAlpha)
        .Field("duration", &UIAlphaAnim2::duration)
        .Field("stayTime", &UIAlphaAnim2::stayTime);
    BindClass<UISizeAnim2>(reg)
        .Base<UIAnimBase>()
        .Field("startSize", &UISizeAnim2::startSize)
        .Field("endSize", &UISizeAnim2::endSize)
        .Field("duration", &UISizeAnim2::duration)
        .Field("stayTime", &UISizeAnim2::stayTime);
    using V = UILoopValue;
    // The base is Engine::Component and not UIAnimBase, so calls such as Init, OnOpen and RePlay
    // do not come with it. easeType is listed with the positions, easeType2 with the sizes and
    // easeType3 with the angles; no easing field is listed with the alpha range.
    BindClass<V>(reg)
        .Base<Engine::Component>()
        .Field("hasMoveAnim", &V::hasMoveAnim)
        .Field("hasAlphaAnim", &V::hasAlphaAnim)
        .Field("hasSizeAnim", &V::hasSizeAnim)
        .Field("hasRotateAnim", &V::hasRotateAnim)
        .Field("delayTime", &V::delayTime)
        .Field("duration", &V::duration)
        .Field("startPos", &V::startPos)
        .Field("endPos", &V::endPos)
        .Field("easeType", &V::easeType)
        .Field("startAlpha", &V::startAlpha)
        .Field("endAlpha", &V::endAlpha)
        .Field("startSize", &V::startSize)
        .Field("endSize", &V::endSize)
        .Field("easeType2", &V::easeType2)
        .Field("isUseScaleByWidth", &V::isUseScaleByWidth)
        .Field("scrollBar", &V::scrollBar)
        .Field("scrollEndPos", &V::scrollEndPos)
        .Field("startAngle", &V::startAngle)
        .Field("endAngle", &V::endAngle)
        .Field("easeType3", &V::easeType3);
    // The hooks are listed by hand because EnableDriven would also ask for notPlayFirstTime,
    // IsEnable and IsDisable. The field here is isEnable with a small i, a different key from the
    // IsEnable of the other animations.
    BindClass<UILoopAnim>(reg)
        .Base<UIAnimBase>()
        .Field("Values", &UILoopAnim::Values)
        .Field("isLoop", &UILoopAnim::isLoop)
        .Field("isEnable", &UILoopAnim::isEnable)
        .Method<&UILoopAnim::PlayMoveAnim>("PlayMoveAnim")
        .Method<&UILoopAnim::Close>("Close")
        .Method<&UILoopAnim::OnEnable>("OnEnable")
        .Method<&UILoopAnim::OnDisable>("OnDisable");
}

// UIItemAnim, UIMoveAnim2 and UIZCAnim list methods of their own. UILoadingAnim and
// UIMainPanelAnim list only fields, so the animation calls scripts have on them are those of
// UIAnimBase.
void BindShowAnimations(Engine::ScriptRegistry& reg) {
    using I = UIItemAnim;
    // delayTime and duration are written out here because TwoWay would bring immediateReset and
    // onlyOnce along with them.
    BindClass<I>(reg)
        .Base<UIAnimBase>()
        .Field("startAlpha", &I::startAlpha)
        .Field("endAlpha", &I::endAlpha)
        .Field("startOffSet", &I::startOffSet)
        .Field("delayTime", &I::delayTime)
        .Field("duration", &I::duration)
        .Field("intervalTime", &I::intervalTime)
        .Field("easeType", &I::easeType)
        .Field("tweenList", &I::tweenList)
        .Field("scrollRect", &I::scrollRect)
        .Field("waitMoveScrollTime", &I::waitMoveScrollTime)
        .Field("ScrollPos", &I::ScrollPos)
        .Field("ScrollMoveTime", &I::ScrollMoveTime)
        .Field("easeType2", &I::easeType2)
        .Method<&I::ShowAnim>("ShowAnim")
        .Method<&I::ShowAnim2>("ShowAnim2")
        .Method<&I::ShowAnim3>("ShowAnim3");
    using M = UIMoveAnim2;
    // UILoopValue has one delayTime and duration for everything; this class has three pairs. The
    // plain pair is listed with the positions, the pair ending in 2 with the alphas and the pair
    // ending in 3 with the sizes. A script that wants to change only the second pair's length
    // writes duration2 and leaves duration and duration3 alone.
    BindClass<M>(reg)
        .Base<UIAnimBase>()
        .Field("hasMoveAnim", &M::hasMoveAnim)
        .Field("hasAlphaAnim", &M::hasAlphaAnim)
        .Field("hasSizeAnim", &M::hasSizeAnim)
        .Field("startPos", &M::startPos)
        .Field("endPos", &M::endPos)
        .Field("delayTime", &M::delayTime)
        .Field("duration", &M::duration)
        .Field("easeType", &M::easeType)
        .Field("startAlpha", &M::startAlpha)
        .Field("endAlpha", &M::endAlpha)
        .Field("delayTime2", &M::delayTime2)
        .Field("duration2", &M::duration2)
        .Field("startSize", &M::startSize)
        .Field("endSize", &M::endSize)
        .Field("delayTime3", &M::delayTime3)
        .Field("duration3", &M::duration3)
        .Field("isUseScaleByWidth", &M::isUseScaleByWidth)
        .Field("_ScrollBar", &M::_ScrollBar)
        .Field("ScrollPos", &M::ScrollPos)
        .Method<&M::ShowAnim>("ShowAnim");
    using L = UILoadingAnim;
    BindClass<L>(reg)
        .Base<UIAnimBase>()
        .Field("whiteMask", &L::whiteMask)
        .Field("jianbianMask", &L::jianbianMask)
        .Field("roleAnim1", &L::roleAnim1)
        .Field("roleAnim2", &L::roleAnim2)
        .Field("logo", &L::logo)
        .Field("otherUI", &L::otherUI);
    using P = UIMainPanelAnim;
    BindClass<P>(reg)
        .Base<UIAnimBase>()
        .Field("roleAnim", &P::roleAnim)
        .Field("roleSize", &P::roleSize)
        .Field("heightSize", &P::heightSize)
        .Field("delayTime", &P::delayTime)
        .Field("delayTime2", &P::delayTime2)
        .Field("duration", &P::duration);
    using A = UIZCAnim::AnimInfo;
    // The chain names no base and no constructor: it opens the fields of existing records and
    // lists no way for scripts to make a new one.
    BindClass<A>(reg)
        .Field("rect", &A::rect)
        .Field("delayTime", &A::delayTime)
        .Field("duration", &A::duration)
        .Field("startPos", &A::startPos)
        .Field("endPos", &A::endPos)
        .Field("easeType", &A::easeType)
        .Field("t", &A::t)
        .Field("t2", &A::t2);
    using Z = UIZCAnim;
    // The line animations are eight separate fields and not two lists. A script that builds the
    // keys in a loop must treat the first of each row apart, because it is HLineAnim and not
    // HLineAnim1.
    BindClass<Z>(reg)
        .Base<UIAnimBase>()
        .Field("HLineAnim", &Z::HLineAnim)
        .Field("HLineAnim2", &Z::HLineAnim2)
        .Field("HLineAnim3", &Z::HLineAnim3)
        .Field("HLineAnim4", &Z::HLineAnim4)
        .Field("VLineAnim", &Z::VLineAnim)
        .Field("VLineAnim2", &Z::VLineAnim2)
        .Field("VLineAnim3", &Z::VLineAnim3)
        .Field("VLineAnim4", &Z::VLineAnim4)
        .Field("roleAnim", &Z::roleAnim)
        .Field("nameAnim", &Z::nameAnim)
        .Field("roleImage", &Z::roleImage)
        .Field("roleNameText", &Z::roleNameText)
        .Field("logoBG", &Z::logoBG)
        .Field("roleBG", &Z::roleBG)
        .Field("whiteBG", &Z::whiteBG)
        .Field("height", &Z::height)
        .Field("width", &Z::width)
        .Method<&Z::ShowAnim>("ShowAnim")
        .Method<&Z::PlayAnim>("PlayAnim");
}

// The widgets in this group sit directly on Engine::Component, so none of them gets UIAnimBase
// calls such as OnOpen or RePlay.
void BindMotionWidgets(Engine::ScriptRegistry& reg) {
    using J = UIJump;
    // OnUpdate is published as Update, as on UIAnimBase, so scripts must call it by the shorter
    // name.
    BindClass<J>(reg)
        .Base<Engine::Component>()
        .Field("rect", &J::rect)
        .Field("isInit", &J::isInit)
        .Field("jumpPower", &J::jumpPower)
        .Field("jumpTime", &J::jumpTime)
        .Field("changeSizeValue", &J::changeSizeValue)
        .Field("changeSizeTime", &J::changeSizeTime)
        .Field("changeSizeTime2", &J::changeSizeTime2)
        .Field("easeType1", &J::easeType1)
        .Field("easeType2", &J::easeType2)
        .Field("easeType3", &J::easeType3)
        .Field("tweenList", &J::tweenList)
        .Method<&J::PlayAnim>("PlayAnim")
        .Method<&J::OnUpdate>("Update");
    // Rotate and UIRotate are unrelated entries: the first offers a method and no field, the
    // second a field and no method.
    BindClass<Rotate>(reg).Base<Engine::Component>().Method<&Rotate::RotateSelf>("RotateSelf");
    BindClass<UIRotate>(reg).Base<Engine::Component>().Field("speed", &UIRotate::speed);
    BindClass<ButtonScaleEffect>(reg)
        .Base<Engine::Component>()
        .Method<&ButtonScaleEffect::OnPointerDown>("OnPointerDown")
        .Method<&ButtonScaleEffect::OnPointerUp>("OnPointerUp");
    using C = UIClickEffect;
    BindClass<C>(reg)
        .Base<Engine::Component>()
        .Field("UICamera", &C::UICamera)
        .Field("Name", &C::Name)
        .Method<&C::PlayEffect>("PlayEffect");
}

}  // namespace

// Fills the registry from base to derived: UIAnimBase is registered by the time another class
// names it in Base. Keep that order when adding a class.
void BindWidgets(Engine::ScriptRegistry& reg) {
    // Init goes through a wrapper that fixes the script call to one UIFormBase pointer and returns
    // nothing. The plus turns the lambda into an ordinary function pointer, whose type spells out
    // the arguments; this works only while the lambda captures nothing.
    BindClass<UIAnimBase>(reg)
        .Base<Engine::Component>()
        .Field("hasCloseAnim", &UIAnimBase::hasCloseAnim)
        .Field("waitLoadingState", &UIAnimBase::waitLoadingState)
        .Method(
            "Init", +[](UIAnimBase& anim, UIFormBase* form) { anim.Init(form); })
        .Method<&UIAnimBase::OnInit>("OnInit")
        .Method<&UIAnimBase::OnOpen>("OnOpen")
        .Method<&UIAnimBase::OnClose>("OnClose")
        .Method<&UIAnimBase::RePlay>("RePlay")
        .Method<&UIAnimBase::OnUpdate>("Update");
    BindClass<UIWaitCloseAnim>(reg).Base<UIAnimBase>().Field("waitTime", &UIWaitCloseAnim::waitTime);
    using B = UIButton;
    // Scripts look members up by the quoted names, and the compiler checks only the member
    // pointers. A spelling such as onPointDwon is therefore part of the script interface: changing
    // the string breaks the scripts that use it while the build still passes.
    BindClass<B>(reg)
        .Base<Engine::UI::Button>()
        .Field("ClickCD", &B::ClickCD)
        .Field("m_LongPressCD", &B::m_LongPressCD)
        .Field("Index", &B::Index)
        .Field("m_CD", &B::m_CD)
        .Field("isClickDown", &B::isClickDown)
        .Field("m_lastInputDownTime", &B::m_lastInputDownTime)
        .Field("IsLong", &B::IsLong)
        .Field("onPointDwon", &B::onPointDwon)
        .Field("onPointUp", &B::onPointUp)
        .Field("onLongPress", &B::onLongPress)
        .Method<&B::OnPointerDown>("OnPointerDown")
        .Method<&B::OnPointerUp>("OnPointerUp")
        .Method<&B::SetCallback>("SetCallback");
    BindFormAnimations(reg);
    BindShowAnimations(reg);
    BindMotionWidgets(reg);
    // Passes the same registry on, so a caller of BindWidgets gets the effect, text and screen
    // widgets without a second call.
    BindWidgetsEffects(reg);
}

}  // namespace Quarn::Script
