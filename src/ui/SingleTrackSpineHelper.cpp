/*
 * Plays animations on one track of a skeleton for scripts and can swap in skeleton data loaded at
 * run time. Play, PlayByFrame, GotoAndPlay and Replay all go through PlayByTime, with frames
 * turned into seconds by FrameTime and negative values meaning "not given". m_Load holds the
 * catalog handle to give back, and m_Serial tells a load's completion whether it is still the
 * current one.
 */
#include "src/ui/SingleTrackSpineHelper.h"

#include "engine/content/Catalog.h"
#include "engine/core/Console.h"
#include "engine/core/ScriptErrorLog.h"
#include "engine/skeleton/SkeletonDataLoader.h"

#include <fmt/format.h>

#include <algorithm>

namespace Quarn::Extension {

// Without an object or a skeleton component the helper still exists, and its playback calls do
// nothing.
SingleTrackSpineHelper::SingleTrackSpineHelper(Engine::GameObject* go) : gameObject(go) {
    if (!go) return;
    _transform = go->transform();
    _skeletonAnimation = go->GetComponent<Engine::SkeletonAnimation>();
}

SingleTrackSpineHelper::~SingleTrackSpineHelper() {
    if (m_Load.IsValid()) Engine::Catalog::Release(m_Load);
}

std::string SingleTrackSpineHelper::Who() const {
    const Engine::GameObject* go = gameObject.Get();
    return fmt::format("SingleTrackSpineHelper on \"{}\"", go ? go->name() : std::string("(none)"));
}

void SingleTrackSpineHelper::SetTimeScale(float v) {
    if (auto* skeleton = _skeletonAnimation.Get()) skeleton->SetTimeScale(v);
}

void SingleTrackSpineHelper::AddEvent(const std::string& eventName, Engine::LuaFunction function,
                                      Engine::LuaValue scope, Engine::LuaValue args) {
    if (auto* skeleton = _skeletonAnimation.Get())
        _eventDic.Add(*skeleton, eventName, std::move(function), std::move(scope), std::move(args));
}

void SingleTrackSpineHelper::AddCompleteEvent(const std::string& eventName, Engine::LuaFunction function,
                                              Engine::LuaValue scope, Engine::LuaValue args) {
    if (auto* skeleton = _skeletonAnimation.Get())
        _completeEventDic.Add(*skeleton, eventName, std::move(function), std::move(scope), std::move(args));
}

std::shared_ptr<Engine::TrackEntry> SingleTrackSpineHelper::Current() const {
    auto* skeleton = _skeletonAnimation.Get();
    return skeleton ? skeleton->animationState().GetCurrent(CurrentTrack) : nullptr;
}

bool SingleTrackSpineHelper::LoopOf(const std::string& name) const {
    auto it = _loopDic.find(name);
    // A name without an entry does not loop.
    return it != _loopDic.end() && it->second;
}

// At a FrameRate of 30, frame 45 is 1.5 seconds. A rate of 0 or less is reported and answered with
// -1, which also keeps it from being a divisor.
float SingleTrackSpineHelper::FrameTime(int frame) const {
    if (frame < 0) return -1;
    if (FrameRate <= 0) {
        Engine::Console::Error("{}: FrameRate {} is not a frame rate; frame {} is taken as not given", Who(), FrameRate,
                               frame);
        return -1;
    }
    return static_cast<float>(frame) / static_cast<float>(FrameRate);
}

void SingleTrackSpineHelper::Stop() {
    if (auto* skeleton = _skeletonAnimation.Get()) skeleton->animationState().ClearTrack(CurrentTrack);
}

void SingleTrackSpineHelper::Pause() {
    auto entry = Current();
    if (!entry) return;
    // Read before Stop, which clears the entry. With nothing playing, the time of an earlier pause
    // is kept.
    _curPlayTime = entry->AnimationTime();
    Stop();
}

std::shared_ptr<Engine::TrackEntry> SingleTrackSpineHelper::Play() {
    auto entry = PlayByTime(AnimationName, LoopOf(AnimationName), -1, -1);
    // _curPlayTime is a time within the animation, while trackTime counts from animationStart,
    // hence the subtraction. Play leaves _curPlayTime as it is, so a second Play starts from the
    // same point.
    if (entry) entry->trackTime = std::max(0.0f, _curPlayTime - entry->animationStart);
    return entry;
}

std::shared_ptr<Engine::TrackEntry> SingleTrackSpineHelper::PlayByTime(const std::string& animationName, bool loop,
                                                                       float fromTime, float toTime) {
    auto* skeleton = _skeletonAnimation.Get();
    if (!skeleton || !skeleton->skeletonData()) return nullptr;
    auto entry = skeleton->animationState().SetAnimation(CurrentTrack, animationName, loop);
    if (!entry) return nullptr;
    if (fromTime >= 0) {
        entry->trackTime = 0;
        entry->animationStart = fromTime;
    }
    // trackEnd counts from the start of the entry, not of the animation: from 0.5 to 2 gives 1.5,
    // and without a start time it is 2 itself.
    if (toTime >= 0) entry->trackEnd = fromTime >= 0 ? toTime - fromTime : toTime;
    // The range runs to the animation's full length; toTime limits trackEnd alone.
    entry->animationEnd = entry->animation().duration;
    return entry;
}

std::shared_ptr<Engine::TrackEntry> SingleTrackSpineHelper::PlayByFrame(const std::string& animationName, bool loop,
                                                                        int fromFrame, int toFrame) {
    return PlayByTime(animationName, loop, FrameTime(fromFrame), FrameTime(toFrame));
}

// A negative frame plays from the start of the animation.
void SingleTrackSpineHelper::GotoAndPlay(int frameIndex) {
    PlayByTime(AnimationName, LoopOf(AnimationName), FrameTime(frameIndex), -1);
}

void SingleTrackSpineHelper::GotoAndStop(int frameIndex) {
    if (frameIndex < 0) return;
    auto entry = Current();
    const float at = FrameTime(frameIndex);
    if (!entry || at < 0) return;
    // Narrows the entry already playing instead of starting a new one: frame 45 at rate 30 leaves
    // the range 0 to 1.5 seconds.
    entry->animationStart = 0;
    entry->animationEnd = at;
}

// This is time on the track, so after a start at 0.5 seconds it begins at 0, not 0.5.
float SingleTrackSpineHelper::GetCurrentFrameTime() const {
    auto entry = Current();
    return entry ? entry->trackTime : 0;
}

std::shared_ptr<Engine::TrackEntry> SingleTrackSpineHelper::Replay(int fromFrame) {
    // Clearing the track first leaves no previous animation to blend from.
    Stop();
    return PlayByTime(AnimationName, LoopOf(AnimationName), FrameTime(fromFrame), -1);
}

void SingleTrackSpineHelper::BuildSkeletonWithFunc(const std::string& skeletonPath, BaseAction<> callback) {
    Engine::Console::Log("SingleTrackSpineHelper: building the skeleton \"{}\" at run time", skeletonPath);
    // Gives back the former load and makes its pending completion stale before a new one starts.
    ReleaseAddressable();
    Engine::RegisterSkeletonDataLoader();
    const std::string address = skeletonPath + ".asset";
    m_Load = Engine::Catalog::LoadAssetAsync<Engine::SkeletonData>(address);
    const uint64_t serial = ++*m_Serial;
    std::weak_ptr<uint64_t> current = m_Serial;
    // m_Load is assigned before this registration because the callback uses it. The serial is
    // captured weakly, so the callback can tell that the helper is gone before it touches any
    // member.
    m_Load.Completed([this, current, serial, address, callback](const auto& done) {
        auto live = current.lock();
        if (!live || *live != serial) return;  // released since: ReleaseAddressable gave it back
        if (done.Status() != Engine::AsyncOperationStatus::Succeeded || !done.Result()) {
            Engine::Console::Error("{}: no skeleton data at \"{}\"; it keeps what it shows", Who(), address);
            // A failed load still holds a handle, which has to be given back too.
            if (m_Load.IsValid()) Engine::Catalog::Release(m_Load);
            m_Load = {};
            return;
        }
        auto* skeleton = _skeletonAnimation.Get();
        // With the skeleton gone the callback is not called, and the handle stays in m_Load until
        // ReleaseAddressable or the destructor.
        if (!skeleton) return;
        std::shared_ptr<Engine::SkeletonData> data = done.Result();
        skeleton->SetSkeletonData(nullptr);
        // A mix of 0 switches animations without blending; it is set here so that it is in place
        // when Initialize runs.
        data->defaultMix = 0;
        skeleton->SetSkeletonData(data);
        skeleton->Initialize(true, false);
        // Goes on track 0 without looping, whatever CurrentTrack and _loopDic hold.
        if (!AnimationName.empty()) skeleton->animationState().SetAnimation(0, AnimationName, false);
        skeleton->animationState().timeScale = 1;
        // Comes last, so the script finds the new skeleton initialized.
        if (callback)
            Engine::GuardScript([&] { return fmt::format("{}: the callback of building \"{}\"", Who(), address); },
                                [&] { callback(); });
    });
}

void SingleTrackSpineHelper::ReleaseAddressable() {
    // Raised even when no load is held, so a completion from before this call drops out.
    ++*m_Serial;
    if (!m_Load.IsValid()) return;
    Engine::Catalog::Release(m_Load);
    m_Load = {};
    // Reached only when a load was held, so a skeleton still using the data it came with keeps it.
    if (auto* skeleton = _skeletonAnimation.Get()) skeleton->SetSkeletonData(nullptr);
}

}  // namespace Quarn::Extension
