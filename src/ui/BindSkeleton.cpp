// The skeleton runtime as scripts see it. A skeleton component's animation state lives as long
// as the component (a call on it after the component is destroyed raises the destroyed error);
// track entries are shared, so a script may keep one past its track. Completion handlers are
// script functions, added for an id; one that raises is logged and the others still run.

#include "src/ui/BindSkeleton.h"

#include "engine/core/ScriptErrorLog.h"
#include "engine/script/ScriptConvert.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "src/base/ScriptNames.h"

#include <exception>

namespace Quarn::Script {

// The script names of the classes bound here: scripts reach each as CS.<name>.
// clang-format off
template <> inline constexpr std::string_view ScriptName<Engine::SkeletonData> = "Engine.SkeletonData";
template <> inline constexpr std::string_view ScriptName<Engine::SkeletonAnimation> = "Engine.SkeletonAnimation";
template <> inline constexpr std::string_view ScriptName<Engine::AnimationState> = "Engine.AnimationState";
template <> inline constexpr std::string_view ScriptName<Engine::TrackEntry> = "Engine.TrackEntry";
// clang-format on

void BindSkeleton(Engine::ScriptRegistry& reg) {
    using Engine::AnimationState;
    using Engine::SkeletonAnimation;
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
                    Engine::GuardScript("AnimationState: a script completion handler",
                                        [&] { fn.Call(entry.shared_from_this()); });
                });
            })
        .Method("RemoveComplete", &AnimationState::RemoveComplete);

    BindClass<SkeletonAnimation>(reg)
        .Base<Engine::Component>()
        .Field("startingAnimation", &SkeletonAnimation::startingAnimation)
        .Field("startingLoop", &SkeletonAnimation::startingLoop)
        .Property("skeletonData", &SkeletonAnimation::skeletonData, &SkeletonAnimation::SetSkeletonData)
        .Method("Initialize", &SkeletonAnimation::Initialize)
        .Method("ClearState", &SkeletonAnimation::ClearState)
        .Property("AnimationName", &SkeletonAnimation::AnimationName)
        .Property("timeScale", &SkeletonAnimation::timeScale, &SkeletonAnimation::SetTimeScale)
        .Property(
            "AnimationState", +[](SkeletonAnimation& s) {
                return Engine::PartOf<AnimationState>{&s.animationState(), &s};
            });
}

}  // namespace Quarn::Script
