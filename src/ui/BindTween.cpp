// Tweens as scripts see them. Scripts make value tweens from a getter and a setter of their own
// and chain settings on them (t:SetEase(6):SetLoops(2):OnComplete(fn)); ease codes are the
// integers of Engine.Tweening.Ease (an unknown code is the default ease).
//
// A script getter or setter that raises is logged once and not called again: the tween runs on
// to its end without touching the value, and the other tweens of the step are not disturbed.

#include "src/ui/BindTween.h"

#include "engine/core/MathTypes.h"
#include "engine/core/ScriptErrorLog.h"
#include "engine/script/ScriptConvert.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SpriteRenderer.h"
#include "src/base/ScriptNames.h"

#include <fmt/format.h>

#include <exception>
#include <memory>
#include <string>

namespace Quarn::Script {

// The script names of the classes bound here: scripts reach each as CS.<name>.
// clang-format off
template <> inline constexpr std::string_view ScriptName<Engine::Tweening::Tween> = "Engine.Tweening.Tween";
// In C++ an explicit specialisation has to be declared before the first use that would instantiate
// the template. These names therefore stand ahead of the binding code, and the name of a newly
// bound class belongs in this block too.
template <> inline constexpr std::string_view ScriptName<Engine::Tweening::Sequence> = "Engine.Tweening.Sequence";
template <> inline constexpr std::string_view ScriptName<Engine::Tweening::Tweens> = "Engine.Tweening.Tweens";
// Tweener is a template, so each value type is a separate class and needs a script name of its
// own. The four named here are the four that BindTweener registers and that Tweens.To accepts.
template <> inline constexpr std::string_view ScriptName<Engine::Tweening::Tweener<float>> = "Engine.Tweening.FloatTweener";
template <> inline constexpr std::string_view ScriptName<Engine::Tweening::Tweener<Engine::Vector2>> = "Engine.Tweening.Vector2Tweener";
template <> inline constexpr std::string_view ScriptName<Engine::Tweening::Tweener<Engine::Vector3>> = "Engine.Tweening.Vector3Tweener";
template <> inline constexpr std::string_view ScriptName<Engine::Tweening::Tweener<Engine::Color>> = "Engine.Tweening.ColorTweener";
template <> inline constexpr std::string_view ScriptName<Engine::Tweening::Ease> = "Engine.Tweening.Ease";
template <> inline constexpr std::string_view ScriptName<Engine::Tweening::Shortcuts> = "Engine.Tweening.Shortcuts";
template <> inline constexpr std::string_view ScriptName<Engine::Tweening::ShortcutTween> = "Engine.Tweening.ShortcutTween";
template <> inline constexpr std::string_view ScriptName<Engine::Tweening::LoopType> = "Engine.Tweening.LoopType";
// clang-format on
namespace {

using Engine::Tweening::Ease;
using Engine::Tweening::LoopType;
using Engine::Tweening::Sequence;
using Engine::Tweening::Shortcuts;
using Engine::Tweening::ShortcutTween;
using Engine::Tweening::Tween;
using Engine::Tweening::Tweener;
using Engine::Tweening::Tweens;

// Runs a script accessor; after its first failure (logged) the accessor is off.
template <class F>
bool Guarded(const std::shared_ptr<bool>& failed, const char* what, F&& f) {
    // The flag belongs to the whole tween and not to one accessor: the getter and the setter are
    // given the same one. After the getter has raised, the setter is skipped as well, and the
    // other way round.
    if (*failed) return false;
    // GuardScript's result decides the path: true leaves the flag alone, so the accessor runs
    // again on the next step, and false falls through to set it. The message is built in a lambda
    // that captures just the pointer, so a caller must pass text that stays alive, such as a
    // literal.
    if (Engine::GuardScript([what] { return fmt::format("Tween: the script {} (not called again)", what); }, f))
        return true;
    *failed = true;
    // Both callers below ignore this result. The getter relies on its own default value instead,
    // and the setter has nothing to give back.
    return false;
}

// Makes a tween from two script functions by wrapping each in a C++ accessor that goes through
// Guarded. It is bound once per value type as Tweens.To and is also used by Shortcuts.FloatTo, so
// both have the same behaviour when a script function raises.
template <class V>
std::shared_ptr<Tweener<V>> ScriptTo(Engine::LuaFunction getter, Engine::LuaFunction setter, V end, float duration) {
    // The flag is on the heap because the accessors outlive this call: both lambdas copy the
    // shared pointer and go into the tween. A new flag is made on each call, so a failure in one
    // tween leaves the accessors of another running.
    auto failed = std::make_shared<bool>(false);
    // Both start out empty, and each is filled in below if the script gave that function. With a
    // nil getter or setter the empty accessor itself goes on to Tweens::To.
    typename Tweener<V>::Getter get;
    typename Tweener<V>::Setter set;
    if (getter)
        get = [getter, failed] {
            // The value starts at its default so there is something to return when the script is
            // not called or raises before the assignment. A float tween whose getter raised reads
            // 0 from then on, not the last good value.
            V v{};
            Guarded(failed, "getter", [&] { v = getter.Call<V>(); });
            return v;
        };
    // The setter lambda holds its own copy of the script function, as the getter lambda does, so
    // neither depends on this call's parameters. Nothing comes back from it: a step whose setter
    // raises looks like any other step to the tween.
    if (setter) set = [setter, failed](V v) { Guarded(failed, "setter", [&] { setter.Call(v); }); };
    return Tweens::To<V>(std::move(get), std::move(set), end, duration);
}

// Turns the loop code of t:SetLoops(n, code) into a loop type without casting, so a stray integer
// can't become a value outside the enum.
LoopType LoopTypeOf(int32_t code) {
    // 1 gives Yoyo and 2 gives Incremental. Everything else gives Restart, including 0, a negative
    // code and an unknown one such as 7, and no error is reported.
    return code == 1 ? LoopType::Yoyo : code == 2 ? LoopType::Incremental : LoopType::Restart;
}

// Registers one tweener class for the value type V. The members named here depend on V, as the
// start and end values do; the settings shared by all tweens are bound once, on Tween, which is
// named as the base.
template <class V>
void BindTweener(Engine::ScriptRegistry& reg) {
    using T = Tweener<V>;
    // The binder's type depends on V, so the compiler needs the word "template" before each member
    // template. Without it the "<" after Method or Property would be read as a less-than sign.
    BindClass<T>(reg)
        .template Base<Tween>()
        .template Method<&T::From>("From")
        .template Property<&T::startValue>("startValue")
        .template Property<&T::endValue>("endValue")
        .template Method<&T::ChangeEndValue>("ChangeEndValue");
}

}  // namespace

// Registers the base class Tween first, then the sequence and tweener classes built on it, the
// Tweens and Shortcuts functions that make tweens, and last the two enums.
void BindTween(Engine::ScriptRegistry& reg) {
    // A member pointer carries no default arguments, so a method with optional ones is bound more
    // than once under the same name. The lambda forms leave the optional arguments to C++:
    // t:Kill() takes the lambda, while a call with the argument takes the member itself. The
    // setting lambdas return the same Tween&, which lets a script chain calls.
    BindClass<Tween>(reg)
        .Method(
            "SetEase", +[](Tween& t, int32_t code) -> Tween& { return t.SetEase(code); })
        .Method(
            "SetEase",
            +[](Tween& t, int32_t code, float overshoot) -> Tween& {
                // The forms with extra numbers turn the code into an ease before calling SetEase,
                // while the plain form hands the integer straight on. The count of arguments tells
                // the forms apart: SetEase(6, 1.5) comes here with 1.5 as the overshoot.
                return t.SetEase(Engine::Tweening::EaseFromCode(code), overshoot);
            })
        .Method(
            "SetEase",
            +[](Tween& t, int32_t code, float amplitude, float period) -> Tween& {
                // With three arguments the numbers mean amplitude and period, so SetEase(6, 1,
                // 0.3) sets amplitude 1 and period 0.3. The second argument is thus an overshoot
                // or an amplitude depending on whether a third one follows.
                return t.SetEase(Engine::Tweening::EaseFromCode(code), amplitude, period);
            })
        .Method<&Tween::SetDelay>("SetDelay")
        .Method(
            "SetLoops", +[](Tween& t, int loops) -> Tween& { return t.SetLoops(loops); })
        .Method(
            "SetLoops",
            +[](Tween& t, int loops, int32_t type) -> Tween& { return t.SetLoops(loops, LoopTypeOf(type)); })
        .Method<&Tween::SetUpdate>("SetUpdate")
        .Method<&Tween::SetTarget>("SetTarget")
        .Method<&Tween::SetAutoKill>("SetAutoKill")
        .Method<&Tween::OnStart>("OnStart")
        .Method<&Tween::OnUpdate>("OnUpdate")
        .Method<&Tween::OnStepComplete>("OnStepComplete")
        .Method<&Tween::OnComplete>("OnComplete")
        .Method<&Tween::OnKill>("OnKill")
        .Method<&Tween::Play>("Play")
        .Method<&Tween::Pause>("Pause")
        .Method(
            "Restart", +[](Tween& t) { t.Restart(); })
        .Method<&Tween::Restart>("Restart")
        .Method<&Tween::Complete>("Complete")
        .Method(
            "Kill", +[](Tween& t) { t.Kill(); })
        .Method<&Tween::Kill>("Kill")
        .Method<&Tween::IsActive>("IsActive")
        .Method<&Tween::IsPlaying>("IsPlaying")
        .Method<&Tween::IsComplete>("IsComplete")
        .Method<&Tween::IsInSequence>("IsInSequence")
        .Property<&Tween::target>("target")
        .Property<&Tween::ease>("ease")
        .Property<&Tween::delay>("delay")
        .Property<&Tween::loops>("loops")
        .Property<&Tween::loopType>("loopType")
        .Method(
            "Duration", +[](const Tween& t) { return t.Duration(); })
        .Method<&Tween::Duration>("Duration")
        .Method(
            "Elapsed", +[](const Tween& t) { return t.Elapsed(); })
        .Method<&Tween::Elapsed>("Elapsed")
        .Method<&Tween::CompletedLoops>("CompletedLoops");

    // A sequence has Tween as its base, so the settings, callbacks and controls bound above apply
    // to the sequence as a whole. What is added here is how its contents are put together.
    BindClass<Sequence>(reg)
        .Base<Tween>()
        .Method<&Sequence::Append>("Append")
        .Method<&Sequence::Join>("Join")
        .Method<&Sequence::Insert>("Insert")
        .Method<&Sequence::AppendInterval>("AppendInterval")
        .Method<&Sequence::PrependInterval>("PrependInterval")
        .Method<&Sequence::AppendCallback>("AppendCallback")
        .Method<&Sequence::InsertCallback>("InsertCallback")
        .Property<&Sequence::itemCount>("itemCount");

    // A new value type needs three things: a script name at the top, a call here, and a ScriptTo
    // overload of Tweens.To below.
    BindTweener<float>(reg);
    BindTweener<Engine::Vector2>(reg);
    BindTweener<Engine::Vector3>(reg);
    BindTweener<Engine::Color>(reg);

    // To(getter, setter, end, duration): the end value's type picks the tweener.
    BindClass<Tweens>(reg)
        .Static("To", &ScriptTo<float>)
        .Static("To", &ScriptTo<Engine::Vector2>)
        .Static("To", &ScriptTo<Engine::Vector3>)
        .Static("To", &ScriptTo<Engine::Color>)
        .Static<&Tweens::NewSequence>("NewSequence")
        .Static(
            "Kill", +[](Engine::Object* target) { return Tweens::Kill(target); })
        .Static<&Tweens::Kill>("Kill")
        .Static(
            "KillAll", +[] { return Tweens::KillAll(); })
        .Static<&Tweens::KillAll>("KillAll")
        .Static<&Tweens::PauseAll>("PauseAll")
        .Static<&Tweens::PlayAll>("PlayAll")
        .Static<&Tweens::TotalActive>("TotalActive")
        .Static<&Tweens::TotalPlaying>("TotalPlaying");

    // Shortcuts.FadeTo(group, 0, 0.3) and the like; the object's type picks the overload. A
    // script float tween names its owner: FloatTo(owner, getter, setter, end, duration).
    BindClass<ShortcutTween>(reg).Base<Tween>();
    using Engine::Vector2;
    using Engine::Vector3;
    // ColorTo and FadeTo are overloaded in C++, so the address alone would be ambiguous and a cast
    // picks each version. The lambdas serve another need: they are the short forms without the
    // trailing optional arguments, so MoveTo(t, pos, 0.5) works beside the full member.
    BindClass<Shortcuts>(reg)
        .Static(
            "FloatTo",
            +[](Engine::Object* owner, Engine::LuaFunction getter, Engine::LuaFunction setter, float end,
                float duration) -> std::shared_ptr<Tweener<float>> {
                // With no owner, the script's getter and setter are dropped here and are not
                // wrapped or called. The result is whatever Shortcuts::FloatTo gives for a null
                // owner.
                if (!owner) return Shortcuts::FloatTo(nullptr, nullptr, nullptr, end, duration);
                // Goes through ScriptTo rather than Shortcuts::FloatTo, so that a getter or setter
                // that raises is guarded in the same way as in Tweens.To.
                auto t = ScriptTo<float>(std::move(getter), std::move(setter), end, duration);
                // Makes the owner the tween's target, which is the kind of object that Tweens.Kill
                // takes. ScriptTo sets no target, so without this line the tween would have no tie
                // to its owner.
                t->SetTarget(Engine::Ref<Engine::Object>(owner));
                return t;
            })
        .Static("ColorTo",
                static_cast<Shortcuts::ColorTween (*)(Engine::UI::Graphic*, Engine::Color, float)>(&Shortcuts::ColorTo))
        .Static("ColorTo", static_cast<Shortcuts::ColorTween (*)(Engine::SpriteRenderer*, Engine::Color, float)>(
                               &Shortcuts::ColorTo))
        .Static("FadeTo",
                static_cast<Shortcuts::FloatTween (*)(Engine::CanvasGroup*, float, float)>(&Shortcuts::FadeTo))
        .Static("FadeTo",
                static_cast<Shortcuts::FloatTween (*)(Engine::UI::Graphic*, float, float)>(&Shortcuts::FadeTo))
        .Static("FadeTo",
                static_cast<Shortcuts::FloatTween (*)(Engine::SpriteRenderer*, float, float)>(&Shortcuts::FadeTo))
        .Static(
            "AnchorPosTo",
            +[](Engine::RectTransform* r, Vector2 end, float d) { return Shortcuts::AnchorPosTo(r, end, d); })
        .Static<&Shortcuts::AnchorPosTo>("AnchorPosTo")
        .Static(
            "MoveTo", +[](Engine::Transform* t, Vector3 end, float d) { return Shortcuts::MoveTo(t, end, d); })
        .Static<&Shortcuts::MoveTo>("MoveTo")
        .Static(
            "LocalMoveTo",
            +[](Engine::Transform* t, Vector3 end, float d) { return Shortcuts::LocalMoveTo(t, end, d); })
        .Static<&Shortcuts::LocalMoveTo>("LocalMoveTo")
        .Static<&Shortcuts::ScaleTo>("ScaleTo")
        .Static<&Shortcuts::RotateTo>("RotateTo")
        .Static(
            "JumpTo", +[](Engine::Transform* t, Vector3 end, float power, int jumps,
                          float d) { return Shortcuts::JumpTo(t, end, power, jumps, d); })
        .Static<&Shortcuts::JumpTo>("JumpTo")
        .Static(
            "AnchorJumpTo", +[](Engine::RectTransform* r, Vector2 end, float power, int jumps,
                                float d) { return Shortcuts::AnchorJumpTo(r, end, power, jumps, d); })
        .Static<&Shortcuts::AnchorJumpTo>("AnchorJumpTo")
        .Static<&Shortcuts::PathTo>("PathTo")
        .Static<&Shortcuts::LocalPathTo>("LocalPathTo")
        .Static(
            "ScrollTo", +[](Engine::UI::ScrollRect* s, Vector2 end, float d) { return Shortcuts::ScrollTo(s, end, d); })
        .Static<&Shortcuts::ScrollTo>("ScrollTo")
        .Static(
            "VerticalScrollTo",
            +[](Engine::UI::ScrollRect* s, float end, float d) { return Shortcuts::VerticalScrollTo(s, end, d); })
        .Static<&Shortcuts::VerticalScrollTo>("VerticalScrollTo")
        .Static<&Shortcuts::OrthoSizeTo>("OrthoSizeTo")
        .Static(
            "ShakePosition",
            +[](Engine::Transform* t, float d, Vector3 strength) { return Shortcuts::ShakePosition(t, d, strength); })
        .Static<&Shortcuts::ShakePosition>("ShakePosition")
        .Static<&Shortcuts::TimeScaleTo>("TimeScaleTo");

    // The binder is kept in a variable so that the loop below can add the names to it one at a
    // time.
    auto ease = BindEnum<Ease>(reg);
    // The list's type is spelled out because a range-for can't deduce one from nested braces. Each
    // value is taken from its enumerator and not written as a number, so the names stay right if
    // the enum is renumbered. A new ease needs an entry here before scripts can use its name.
    for (auto [name, v] : std::initializer_list<std::pair<const char*, Ease>>{
             {"Unset", Ease::Unset},           {"Linear", Ease::Linear},
             {"InSine", Ease::InSine},         {"OutSine", Ease::OutSine},
             {"InOutSine", Ease::InOutSine},   {"InQuad", Ease::InQuad},
             {"OutQuad", Ease::OutQuad},       {"InOutQuad", Ease::InOutQuad},
             {"InCubic", Ease::InCubic},       {"OutCubic", Ease::OutCubic},
             {"InOutCubic", Ease::InOutCubic}, {"InQuart", Ease::InQuart},
             {"OutQuart", Ease::OutQuart},     {"InOutQuart", Ease::InOutQuart},
             {"InQuint", Ease::InQuint},       {"OutQuint", Ease::OutQuint},
             {"InOutQuint", Ease::InOutQuint}, {"InExpo", Ease::InExpo},
             {"OutExpo", Ease::OutExpo},       {"InOutExpo", Ease::InOutExpo},
             {"InCirc", Ease::InCirc},         {"OutCirc", Ease::OutCirc},
             {"InOutCirc", Ease::InOutCirc},   {"InElastic", Ease::InElastic},
             {"OutElastic", Ease::OutElastic}, {"InOutElastic", Ease::InOutElastic},
             {"InBack", Ease::InBack},         {"OutBack", Ease::OutBack},
             {"InOutBack", Ease::InOutBack},   {"InBounce", Ease::InBounce},
             {"OutBounce", Ease::OutBounce},   {"InOutBounce", Ease::InOutBounce},
             {"Flash", Ease::Flash},           {"InFlash", Ease::InFlash},
             {"OutFlash", Ease::OutFlash},     {"InOutFlash", Ease::InOutFlash}})
        ease.Value(name, v);
    // SetLoops takes an integer and goes through LoopTypeOf, which has its own table of codes. A
    // new loop type therefore needs a line in both places.
    BindEnum<LoopType>(reg)
        .Value("Restart", LoopType::Restart)
        .Value("Yoyo", LoopType::Yoyo)
        .Value("Incremental", LoopType::Incremental);
}

}  // namespace Quarn::Script
