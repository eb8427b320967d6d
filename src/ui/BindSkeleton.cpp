// The skeleton runtime as scripts see it, and the skeleton wrappers scripts create. A skeleton
// component's animation state lives as long as the component (a call on it after the component
// is destroyed raises the destroyed error); track entries are shared, so a script may keep one
// past its track; an event reaches scripts as a copy. Handlers and callbacks are script
// functions; one that raises is logged with what it was called for, and the others still run.

#include "src/ui/BindSkeleton.h"

#include "engine/core/ScriptErrorLog.h"
#include "engine/script/ScriptConvert.h"
#include "engine/skeleton/BoneFollower.h"
#include "engine/skeleton/BoneFollowerGraphic.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "src/base/ScriptNames.h"
#include "src/ui/SingleTrackSpineHelper.h"
#include "src/ui/SkeletonAnimationHelper.h"
#include "src/ui/SkeletonGraphicHelper.h"
#include "src/ui/SpineHelper.h"

#include <exception>

namespace Quarn::Script {

// The script names of the classes bound here: scripts reach each as CS.<name>.
// clang-format off
template <> inline constexpr std::string_view ScriptName<Engine::SkeletonData> = "Engine.SkeletonData";
template <> inline constexpr std::string_view ScriptName<Engine::SkeletonAnimation> = "Engine.SkeletonAnimation";
template <> inline constexpr std::string_view ScriptName<Engine::SkeletonGraphic> = "Engine.SkeletonGraphic";
template <> inline constexpr std::string_view ScriptName<Engine::AnimationState> = "Engine.AnimationState";
template <> inline constexpr std::string_view ScriptName<Engine::TrackEntry> = "Engine.TrackEntry";
template <> inline constexpr std::string_view ScriptName<Engine::SkeletonEvent> = "Engine.SkeletonEvent";
template <> inline constexpr std::string_view ScriptName<Engine::BoneFollower> = "Engine.BoneFollower";
template <> inline constexpr std::string_view ScriptName<Engine::BoneFollowerGraphic> = "Engine.BoneFollowerGraphic";
template <> inline constexpr std::string_view ScriptName<Extension::SkeletonGraphicHelper> = "Quarn.Extension.SkeletonGraphicHelper";
template <> inline constexpr std::string_view ScriptName<Extension::SkeletonAnimationHelper> = "Quarn.Extension.SkeletonAnimationHelper";
template <> inline constexpr std::string_view ScriptName<Extension::SingleTrackSpineHelper> = "Quarn.Extension.SingleTrackSpineHelper";
template <> inline constexpr std::string_view ScriptName<Extension::SpineHelper> = "Quarn.Extension.SpineHelper";
// clang-format on

namespace {

// What both skeleton components have of their shared player.
template <class C>
void BindPlayer(Engine::ClassBuilder<C> b) {
    b.Field("startingAnimation", &C::startingAnimation)
        .Field("startingLoop", &C::startingLoop)
        .Field("skeletonDataAsset", &C::skeletonDataAsset)
        .Property("skeletonData", &C::skeletonData, &C::SetSkeletonData)
        .Method(
            "Initialize", +[](C& c, bool overwrite) { c.Initialize(overwrite); })
        .Method("Initialize", &C::Initialize)
        .Method("ClearState", &C::ClearState)
        .Property("AnimationName", &C::AnimationName)
        .Property("timeScale", &C::timeScale, &C::SetTimeScale)
        .Property(
            "AnimationState", +[](C& s) {
                return Engine::PartOf<Engine::AnimationState>{&s.animationState(), &s};
            });
}

void BindRuntime(Engine::ScriptRegistry& reg) {
    using Engine::AnimationState;
    using Engine::TrackEntry;

    BindClass<Engine::SkeletonData>(reg).Base<Engine::Object>().Field("defaultMix", &Engine::SkeletonData::defaultMix);

    BindClass<TrackEntry>(reg)
        .ReadOnlyField("trackIndex", &TrackEntry::trackIndex)
        .Field("loop", &TrackEntry::loop)
        .Field("timeScale", &TrackEntry::timeScale)
        .Field("trackTime", &TrackEntry::trackTime)
        .Field("trackEnd", &TrackEntry::trackEnd)
        .Field("animationStart", &TrackEntry::animationStart)
        .Field("animationEnd", &TrackEntry::animationEnd)
        .Method("AnimationName", &TrackEntry::AnimationName)
        .Method("AnimationTime", &TrackEntry::AnimationTime)
        .Property("completedCount", &TrackEntry::completedCount);

    using Ev = Engine::SkeletonEvent;
    BindClass<Ev>(reg)
        .ValueType()
        .ReadOnlyField("name", &Ev::name)
        .ReadOnlyField("time", &Ev::time)
        .ReadOnlyField("intValue", &Ev::intValue)
        .ReadOnlyField("floatValue", &Ev::floatValue)
        .ReadOnlyField("stringValue", &Ev::stringValue);

    BindClass<AnimationState>(reg)
        .Method("SetAnimation", &AnimationState::SetAnimation)
        .Method("GetCurrent", &AnimationState::GetCurrent)
        .Method("ClearTrack", &AnimationState::ClearTrack)
        .Method("ClearTracks", &AnimationState::ClearTracks)
        .Property("trackCount", &AnimationState::trackCount)
        .Field("timeScale", &AnimationState::timeScale)
        .Method(
            "AddComplete",
            +[](AnimationState& state, Engine::LuaFunction fn) {
                if (!fn) return 0;
                return state.AddComplete([fn](TrackEntry& entry) {
                    Engine::GuardScript(
                        [&] {
                            return "AnimationState: a script completion handler (animation \"" + entry.AnimationName() +
                                   "\")";
                        },
                        [&] { fn.Call(entry.shared_from_this()); });
                });
            })
        .Method("RemoveComplete", &AnimationState::RemoveComplete)
        .Method(
            "AddEvent",
            +[](AnimationState& state, Engine::LuaFunction fn) {
                if (!fn) return 0;
                return state.AddEvent([fn](TrackEntry& entry, const Engine::SkeletonEvent& event) {
                    Engine::GuardScript(
                        [&] {
                            return "AnimationState: a script event handler (animation \"" + entry.AnimationName() +
                                   "\", event \"" + event.name + "\")";
                        },
                        [&] { fn.Call(entry.shared_from_this(), event); });
                });
            })
        .Method("RemoveEvent", &AnimationState::RemoveEvent);

    BindPlayer(BindClass<Engine::SkeletonAnimation>(reg).Base<Engine::Component>());
    BindPlayer(BindClass<Engine::SkeletonGraphic>(reg).Base<Engine::UI::Graphic>());

    using BF = Engine::BoneFollower;
    BindClass<BF>(reg)
        .Base<Engine::Component>()
        .Field("skeletonRenderer", &BF::skeletonRenderer)
        .Field("boneName", &BF::boneName)
        .Field("followBoneRotation", &BF::followBoneRotation)
        .Method("SetBone", &BF::SetBone)
        .Method("Follow", &BF::Follow);
    using BFG = Engine::BoneFollowerGraphic;
    BindClass<BFG>(reg)
        .Base<Engine::Component>()
        .Field("skeletonGraphic", &BFG::skeletonGraphic)
        .Field("boneName", &BFG::boneName)
        .Field("followBoneRotation", &BFG::followBoneRotation)
        .Method("SetBone", &BFG::SetBone)
        .Method("Follow", &BFG::Follow);
}

void BindWrappers(Engine::ScriptRegistry& reg) {
    using G = Extension::SkeletonGraphicHelper;
    BindClass<G>(reg)
        .Constructor<Engine::GameObject*>()
        .Field("gameObject", &G::gameObject)
        .Field("_skeletonGraphic", &G::_skeletonGraphic)
        .Field("spinePath", &G::spinePath)
        .Field("animName", &G::animName)
        .Field("loop", &G::loop)
        .Field("timeScale", &G::timeScale)
        .Field("a", &G::a)
        .Method("BuildSkeletonWithFunc", &G::BuildSkeletonWithFunc)
        .Method("BuildSkeletonDataAsset", &G::BuildSkeletonDataAsset)
        .Method("ClearSkeletonDataAsset", &G::ClearSkeletonDataAsset)
        .Method("ReleaseAddressable", &G::ReleaseAddressable)
        .Method("Clear", &G::Clear)
        .Method("PlayAnimation", &G::PlayAnimation)
        .Method("PlayAnimation2", &G::PlayAnimation2)
        .Method("ChangeAnimationTime", &G::ChangeAnimationTime)
        .Method("GetAnimationTime", &G::GetAnimationTime)
        .Method("GetCurrentAnimationName", &G::GetCurrentAnimationName)
        .Method("CheckAnimationExist", &G::CheckAnimationExist)
        .Method("AddEvent", &G::AddEvent)
        .Method("RemoveEvent", &G::RemoveEvent)
        .Method("RemoveAllEvent", &G::RemoveAllEvent)
        .Method("AddCompleteEvent", &G::AddCompleteEvent)
        .Method("RemoveCompleteEvent", &G::RemoveCompleteEvent)
        .Method("RemoveAllCompleteEvent", &G::RemoveAllCompleteEvent);

    using A = Extension::SkeletonAnimationHelper;
    BindClass<A>(reg)
        .Constructor<Engine::GameObject*>()
        .Field("gameObject", &A::gameObject)
        .Field("_skeletonGraphic", &A::_skeletonGraphic)
        .Field("skeletonDataAsset", &A::skeletonDataAsset)
        .Field("spinePath", &A::spinePath)
        .Field("animName", &A::animName)
        .Field("loop", &A::loop)
        .Field("timeScale", &A::timeScale)
        .Field("a", &A::a)
        .Method("BuildSkeletonWithFunc", &A::BuildSkeletonWithFunc)
        .Method("BuildSkeletonDataAsset", &A::BuildSkeletonDataAsset)
        .Method("ReleaseAddressable", &A::ReleaseAddressable)
        .Method("Clear", &A::Clear)
        .Method("AddCompleteEvent", &A::AddCompleteEvent)
        .Method("PlayAnimation", &A::PlayAnimation)
        .Method("ChangeAnimationTime", &A::ChangeAnimationTime);

    using S = Extension::SingleTrackSpineHelper;
    BindClass<S>(reg)
        .Constructor<Engine::GameObject*>()
        .Field("gameObject", &S::gameObject)
        .Field("CurrentTrack", &S::CurrentTrack)
        .Field("FrameRate", &S::FrameRate)
        .Field("AnimationName", &S::AnimationName)
        .Method("GetSkeletonAnimation", &S::GetSkeletonAnimation)
        .Method("SetTimeScale", &S::SetTimeScale)
        .Method("AddEvent", &S::AddEvent)
        .Method("RemoveEvent", &S::RemoveEvent)
        .Method("RemoveAllEvent", &S::RemoveAllEvent)
        .Method("AddCompleteEvent", &S::AddCompleteEvent)
        .Method("RemoveCompleteEvent", &S::RemoveCompleteEvent)
        .Method("RemoveAllCompleteEvent", &S::RemoveAllCompleteEvent)
        .Method("SetLoop", &S::SetLoop)
        .Method("Stop", &S::Stop)
        .Method("Pause", &S::Pause)
        .Method("Play", &S::Play)
        .Method("PlayByTime", &S::PlayByTime)
        .Method("PlayByFrame", &S::PlayByFrame)
        .Method("GotoAndPlay", &S::GotoAndPlay)
        .Method("GotoAndStop", &S::GotoAndStop)
        .Method("GetCurrentFrameTime", &S::GetCurrentFrameTime)
        .Method("Replay", &S::Replay)
        .Method("BuildSkeletonWithFunc", &S::BuildSkeletonWithFunc)
        .Method("ReleaseAddressable", &S::ReleaseAddressable);

    using H = Extension::SpineHelper;
    BindClass<H>(reg)
        .Constructor<>()
        .Method("AddBoneFollower", &H::AddBoneFollower)
        .Method("RemoveBoneFollower", &H::RemoveBoneFollower)
        .Method("BindEffectToBone", &H::BindEffectToBone);
}

}  // namespace

void BindSkeleton(Engine::ScriptRegistry& reg) {
    BindRuntime(reg);
    BindWrappers(reg);
}

}  // namespace Quarn::Script
