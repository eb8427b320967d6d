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
        .template Method<&C::Initialize>("Initialize")
        .template Method<&C::ClearState>("ClearState")
        .template Property<&C::AnimationName>("AnimationName")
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
        .Method<&TrackEntry::AnimationName>("AnimationName")
        .Method<&TrackEntry::AnimationTime>("AnimationTime")
        .Property<&TrackEntry::completedCount>("completedCount");

    using Ev = Engine::SkeletonEvent;
    BindClass<Ev>(reg)
        .ValueType()
        .ReadOnlyField("name", &Ev::name)
        .ReadOnlyField("time", &Ev::time)
        .ReadOnlyField("intValue", &Ev::intValue)
        .ReadOnlyField("floatValue", &Ev::floatValue)
        .ReadOnlyField("stringValue", &Ev::stringValue);

    BindClass<AnimationState>(reg)
        .Method<&AnimationState::SetAnimation>("SetAnimation")
        .Method<&AnimationState::GetCurrent>("GetCurrent")
        .Method<&AnimationState::ClearTrack>("ClearTrack")
        .Method<&AnimationState::ClearTracks>("ClearTracks")
        .Property<&AnimationState::trackCount>("trackCount")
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
        .Method<&AnimationState::RemoveComplete>("RemoveComplete")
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
        .Method<&AnimationState::RemoveEvent>("RemoveEvent");

    BindPlayer(BindClass<Engine::SkeletonAnimation>(reg).Base<Engine::Component>());
    BindPlayer(BindClass<Engine::SkeletonGraphic>(reg).Base<Engine::UI::Graphic>());

    using BF = Engine::BoneFollower;
    BindClass<BF>(reg)
        .Base<Engine::Component>()
        .Field("skeletonRenderer", &BF::skeletonRenderer)
        .Field("boneName", &BF::boneName)
        .Field("followBoneRotation", &BF::followBoneRotation)
        .Method<&BF::SetBone>("SetBone")
        .Method<&BF::Follow>("Follow");
    using BFG = Engine::BoneFollowerGraphic;
    BindClass<BFG>(reg)
        .Base<Engine::Component>()
        .Field("skeletonGraphic", &BFG::skeletonGraphic)
        .Field("boneName", &BFG::boneName)
        .Field("followBoneRotation", &BFG::followBoneRotation)
        .Method<&BFG::SetBone>("SetBone")
        .Method<&BFG::Follow>("Follow");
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
        .Method<&G::BuildSkeletonWithFunc>("BuildSkeletonWithFunc")
        .Method<&G::BuildSkeletonDataAsset>("BuildSkeletonDataAsset")
        .Method<&G::ClearSkeletonDataAsset>("ClearSkeletonDataAsset")
        .Method<&G::ReleaseAddressable>("ReleaseAddressable")
        .Method<&G::Clear>("Clear")
        .Method<&G::PlayAnimation>("PlayAnimation")
        .Method<&G::PlayAnimation2>("PlayAnimation2")
        .Method<&G::ChangeAnimationTime>("ChangeAnimationTime")
        .Method<&G::GetAnimationTime>("GetAnimationTime")
        .Method<&G::GetCurrentAnimationName>("GetCurrentAnimationName")
        .Method<&G::CheckAnimationExist>("CheckAnimationExist")
        .Method<&G::AddEvent>("AddEvent")
        .Method<&G::RemoveEvent>("RemoveEvent")
        .Method<&G::RemoveAllEvent>("RemoveAllEvent")
        .Method<&G::AddCompleteEvent>("AddCompleteEvent")
        .Method<&G::RemoveCompleteEvent>("RemoveCompleteEvent")
        .Method<&G::RemoveAllCompleteEvent>("RemoveAllCompleteEvent");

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
        .Method<&A::BuildSkeletonWithFunc>("BuildSkeletonWithFunc")
        .Method<&A::BuildSkeletonDataAsset>("BuildSkeletonDataAsset")
        .Method<&A::ReleaseAddressable>("ReleaseAddressable")
        .Method<&A::Clear>("Clear")
        .Method<&A::AddCompleteEvent>("AddCompleteEvent")
        .Method<&A::PlayAnimation>("PlayAnimation")
        .Method<&A::ChangeAnimationTime>("ChangeAnimationTime");

    using S = Extension::SingleTrackSpineHelper;
    BindClass<S>(reg)
        .Constructor<Engine::GameObject*>()
        .Field("gameObject", &S::gameObject)
        .Field("CurrentTrack", &S::CurrentTrack)
        .Field("FrameRate", &S::FrameRate)
        .Field("AnimationName", &S::AnimationName)
        .Method<&S::GetSkeletonAnimation>("GetSkeletonAnimation")
        .Method<&S::SetTimeScale>("SetTimeScale")
        .Method<&S::AddEvent>("AddEvent")
        .Method<&S::RemoveEvent>("RemoveEvent")
        .Method<&S::RemoveAllEvent>("RemoveAllEvent")
        .Method<&S::AddCompleteEvent>("AddCompleteEvent")
        .Method<&S::RemoveCompleteEvent>("RemoveCompleteEvent")
        .Method<&S::RemoveAllCompleteEvent>("RemoveAllCompleteEvent")
        .Method<&S::SetLoop>("SetLoop")
        .Method<&S::Stop>("Stop")
        .Method<&S::Pause>("Pause")
        .Method<&S::Play>("Play")
        .Method<&S::PlayByTime>("PlayByTime")
        .Method<&S::PlayByFrame>("PlayByFrame")
        .Method<&S::GotoAndPlay>("GotoAndPlay")
        .Method<&S::GotoAndStop>("GotoAndStop")
        .Method<&S::GetCurrentFrameTime>("GetCurrentFrameTime")
        .Method<&S::Replay>("Replay")
        .Method<&S::BuildSkeletonWithFunc>("BuildSkeletonWithFunc")
        .Method<&S::ReleaseAddressable>("ReleaseAddressable");

    using H = Extension::SpineHelper;
    BindClass<H>(reg)
        .Constructor<>()
        .Method<&H::AddBoneFollower>("AddBoneFollower")
        .Method<&H::RemoveBoneFollower>("RemoveBoneFollower")
        .Method<&H::BindEffectToBone>("BindEffectToBone");
}

}  // namespace

void BindSkeleton(Engine::ScriptRegistry& reg) {
    BindRuntime(reg);
    BindWrappers(reg);
}

}  // namespace Quarn::Script
