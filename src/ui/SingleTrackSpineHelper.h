#pragma once
// SingleTrackSpineHelper: a player for one track (CurrentTrack) of an object's world skeleton,
// driven by frame numbers at FrameRate frames a second (30). It loads its skeleton data itself,
// through the catalog and outside the UI manager's cache, and holds that load (sdaHandle) until
// ReleaseAddressable or its own end.
//
// Times are seconds; -1 (a negative frame) stands for a time that is not given, which leaves the
// entry's own value:
//   PlayByTime(name, loop, from, to)  name on CurrentTrack with loop; from given: track time 0
//                          and animation start from; to given: the clip ends (the entry leaves
//                          its track) at animation time to, i.e. track end to - from (to alone
//                          when from is not given); animation end the animation's duration.
//                          Returns the entry (nil without component, data or such an animation).
//   PlayByFrame(name, loop, fromFrame, toFrame)   PlayByTime with the frames' times
//   GotoAndPlay(frame)     AnimationName from that frame, its loop flag from SetLoop (else false)
//   Replay(frame)          clears the track first, then as GotoAndPlay; returns the entry
//   GotoAndStop(frame)     frame given: the current entry plays from 0 to that frame and holds there
//   Pause()                keeps the current entry's animation time, then Stop (clears the track)
//   Play()                 AnimationName from the kept animation time (a looping clip then loops
//                          over its whole length); returns the entry
//   GetCurrentFrameTime()  the current entry's track time, 0 for none
//   SetTimeScale(v)        the component's own time scale
// Handlers as SkeletonGraphicHelper's (SkeletonHandlerStore.h), events and completions.
// BuildSkeletonWithFunc(path, callback): logs that it builds at run time, gives back its load,
// loads path + ".asset"; on completion (of its latest load only) binds the data (default mix 0,
// initialised with overwrite), plays AnimationName once on track 0 at time scale 1 and calls
// callback (one that raises is logged). A failed load is logged and keeps what is shown.
// ReleaseAddressable(): gives back its load, once, and clears the component's data reference.

#include "engine/content/AsyncOperationHandle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/script/LuaValue.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "src/base/BaseAction.h"
#include "src/ui/SkeletonHandlerStore.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace Quarn::Extension {

class SingleTrackSpineHelper {
public:
    explicit SingleTrackSpineHelper(Engine::GameObject* go);
    ~SingleTrackSpineHelper();
    SingleTrackSpineHelper(const SingleTrackSpineHelper&) = delete;
    SingleTrackSpineHelper& operator=(const SingleTrackSpineHelper&) = delete;

    Engine::Ref<Engine::GameObject> gameObject;
    int32_t CurrentTrack = 0;
    int32_t FrameRate = 30;
    std::string AnimationName;

    Engine::SkeletonAnimation* GetSkeletonAnimation() const { return _skeletonAnimation.Get(); }
    void SetTimeScale(float v);

    void AddEvent(const std::string& eventName, Engine::LuaFunction function, Engine::LuaValue scope,
                  Engine::LuaValue args);
    void RemoveEvent(const std::string& eventName) { _eventDic.Remove(eventName); }
    void RemoveAllEvent() { _eventDic.RemoveAll(); }
    void AddCompleteEvent(const std::string& eventName, Engine::LuaFunction function, Engine::LuaValue scope,
                          Engine::LuaValue args);
    void RemoveCompleteEvent(const std::string& eventName) { _completeEventDic.Remove(eventName); }
    void RemoveAllCompleteEvent() { _completeEventDic.RemoveAll(); }

    void SetLoop(bool loop, const std::string& animationName) { _loopDic[animationName] = loop; }
    void Stop();
    void Pause();
    std::shared_ptr<Engine::TrackEntry> Play();
    std::shared_ptr<Engine::TrackEntry> PlayByTime(const std::string& animationName, bool loop, float fromTime,
                                                   float toTime);
    std::shared_ptr<Engine::TrackEntry> PlayByFrame(const std::string& animationName, bool loop, int fromFrame,
                                                    int toFrame);
    void GotoAndPlay(int frameIndex);
    void GotoAndStop(int frameIndex);
    float GetCurrentFrameTime() const;
    std::shared_ptr<Engine::TrackEntry> Replay(int fromFrame);

    void BuildSkeletonWithFunc(const std::string& skeletonPath, BaseAction<> callback);
    void ReleaseAddressable();

    // The load it holds (tests).
    const Engine::AsyncOperationHandle<Engine::SkeletonData>& sdaHandle() const { return m_Load; }
    float curPlayTime() const { return _curPlayTime; }

private:
    std::shared_ptr<Engine::TrackEntry> Current() const;
    bool LoopOf(const std::string& name) const;
    float FrameTime(int frame) const;  // seconds, -1 for a negative frame
    std::string Who() const;

    Engine::Ref<Engine::Transform> _transform;
    Engine::Ref<Engine::SkeletonAnimation> _skeletonAnimation;
    float _curPlayTime = 0;
    std::map<std::string, bool> _loopDic;
    SkeletonHandlerStore _eventDic{SkeletonHandlerStore::Signal::Event, "SingleTrackSpineHelper"};
    SkeletonHandlerStore _completeEventDic{SkeletonHandlerStore::Signal::Complete, "SingleTrackSpineHelper"};
    Engine::AsyncOperationHandle<Engine::SkeletonData> m_Load;
    std::shared_ptr<uint64_t> m_Serial = std::make_shared<uint64_t>(0);
};

}  // namespace Quarn::Extension
