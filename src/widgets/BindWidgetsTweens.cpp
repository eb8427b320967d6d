/*
 * Registers the tweening widgets for scripts, together with the engine's keyframe and curve types.
 * BindWidgetsTweens runs three binders on one registry, starting with the curve types. The tweens
 * that share the same timing fields get them from the TweenFields helper, which adds entries to a
 * class builder that the caller has already opened. The remaining classes are bound in a single
 * chain each.
 */
#include "src/widgets/BindWidgetsTweens.h"

#include "engine/core/AnimationCurve.h"
#include "src/base/ScriptNames.h"
#include "src/widgets/AchievementAnim.h"
#include "src/widgets/ChangeSize.h"
#include "src/widgets/CurveMove.h"
#include "src/widgets/Delay.h"
#include "src/widgets/LineMove.h"
#include "src/widgets/ParMove.h"

namespace Quarn::Script {

// clang-format off
template <> inline constexpr std::string_view ScriptName<Engine::Keyframe> = "Engine.Keyframe";
template <> inline constexpr std::string_view ScriptName<Engine::AnimationCurve> = "Engine.AnimationCurve";
template <> inline constexpr std::string_view ScriptName<ChangeSize> = "Quarn.ChangeSize";
template <> inline constexpr std::string_view ScriptName<LineMove> = "Quarn.LineMove";
template <> inline constexpr std::string_view ScriptName<CurveMove> = "Quarn.CurveMove";
template <> inline constexpr std::string_view ScriptName<Delay> = "Quarn.Delay";
template <> inline constexpr std::string_view ScriptName<AchievementAnim> = "Quarn.AchievementAnim";
template <> inline constexpr std::string_view ScriptName<ParMove> = "Quarn.ParMove";
// clang-format on

namespace {

void BindCurves(Engine::ScriptRegistry& reg) {
    using K = Engine::Keyframe;
    // The three constructors are told apart by the number of floats: none, two or four.
    // Keyframe(0, 1) matches the second, while a call with three floats matches none of them.
    BindClass<K>(reg)
        .ValueType()
        .Constructor<>()
        .Constructor<float, float>()
        .Constructor<float, float, float, float>()
        .Field("time", &K::time)
        .Field("value", &K::value)
        .Field("inTangent", &K::inTangent)
        .Field("outTangent", &K::outTangent);
    using C = Engine::AnimationCurve;
    // Linear is static, so a script calls it on the class, while Evaluate and AddKey need an
    // existing curve.
    BindClass<C>(reg)
        .Constructor<>()
        .Static<&C::Linear>("Linear")
        .Method<&C::Evaluate>("Evaluate")
        .Method<&C::AddKey>("AddKey");
}

// The fields every self-starting tween has besides its start and end.
template <class T, class Builder>
Builder& TweenFields(Builder& b) {
    // T has to be named by the caller, while Builder is deduced from the argument. The five
    // members are found by name only, without a common base, so a type that lacks one of them, t2
    // for example, fails to compile here.
    return b.Field("delayTime", &T::delayTime)
        .Field("duration", &T::duration)
        .Field("curve", &T::curve)
        .Field("t", &T::t)
        .Field("t2", &T::t2);
}

void BindSelfStarting(Engine::ScriptRegistry& reg) {
    // The builder is kept in a variable because three statements use it. Plain auto drops any
    // reference, so size is an object of its own and outlives this statement; auto& would not give
    // that guarantee.
    auto size = BindClass<ChangeSize>(reg).Base<Engine::Component>();
    size.Field("startSize", &ChangeSize::startSize).Field("endSize", &ChangeSize::endSize);
    TweenFields<ChangeSize>(size);
    auto line = BindClass<LineMove>(reg).Base<Engine::Component>();
    line.Field("startPos", &LineMove::startPos).Field("endPos", &LineMove::endPos);
    TweenFields<LineMove>(line);
    // CurveMove has one pathList where the other two tweens have a start and an end, so only this
    // line differs and the shared fields follow as before.
    auto curve = BindClass<CurveMove>(reg).Base<Engine::Component>();
    curve.Field("pathList", &CurveMove::pathList);
    TweenFields<CurveMove>(curve);
    // Delay is bound by hand with its single field. TweenFields would also ask for duration,
    // curve, t and t2.
    BindClass<Delay>(reg).Base<Engine::Component>().Field("delayTime", &Delay::delayTime);
}

void BindToastsAndParticles(Engine::ScriptRegistry& reg) {
    using A = AchievementAnim;
    BindClass<A>(reg)
        .Base<Engine::Component>()
        .Field("achievementPrefab", &A::achievementPrefab)
        .Field("maxCount", &A::maxCount)
        .Field("curCount", &A::curCount)
        .Field("achievementList", &A::achievementList)
        .Field("isPlaying", &A::isPlaying)
        .Method<&A::PlayAnim>("PlayAnim");
    using P = ParMove;
    // GetPointOnCircle goes through Method and not Static, so scripts need a ParMove instance to
    // call it. The numbered names, such as endScaleTime1 to endScaleTime3, are separate fields and
    // not an array, so another step would need its own line.
    BindClass<P>(reg)
        .Base<Engine::Component>()
        .Field("particlePrefab", &P::particlePrefab)
        .Field("createNum", &P::createNum)
        .Field("diffuseTime", &P::diffuseTime)
        .Field("diffuseWaitTime", &P::diffuseWaitTime)
        .Field("moveSpeed", &P::moveSpeed)
        .Field("scaleWaitTime", &P::scaleWaitTime)
        .Field("endScale1", &P::endScale1)
        .Field("endScaleTime1", &P::endScaleTime1)
        .Field("needReScale", &P::needReScale)
        .Field("endScale2", &P::endScale2)
        .Field("endScaleTime2", &P::endScaleTime2)
        .Field("endScaleTime3", &P::endScaleTime3)
        .Field("prefabList", &P::prefabList)
        .Field("hasMoveEndList2", &P::hasMoveEndList2)
        .Field("hasStartScale", &P::hasStartScale)
        .Method<&P::PlayParticleAni>("PlayParticleAni")
        .Method<&P::GetPointOnCircle>("GetPointOnCircle");
}

}  // namespace

void BindWidgetsTweens(Engine::ScriptRegistry& reg) {
    BindCurves(reg);
    BindSelfStarting(reg);
    BindToastsAndParticles(reg);
}

}  // namespace Quarn::Script
