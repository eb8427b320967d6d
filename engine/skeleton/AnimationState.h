#pragma once
// AnimationState: the animations playing on a skeleton, one entry per track, advanced by Update.
//
//   AnimationState state(data);
//   int id = state.AddComplete([&](TrackEntry& e) { if (e.AnimationName() == "action") ... });
//   state.SetAnimation(0, "idle", /*loop*/ true);
//   state.Update(Time::deltaTime());          // a skeleton component does this every frame
//
// Update advances every track by delta times timeScale (and the entry's own timeScale), then
// raises what happened, in order: event keys passed, completions (a looping entry once per pass,
// at most kMaxPassesPerUpdate per call), and entries that reached their trackEnd leave their
// track. Handlers run after the advance, so they may set or clear animations and add or remove
// handlers (a handler added first hears the next notice); entries they replace still have
// their notifications delivered.
// Main thread only.

#include "engine/core/WalkList.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/TrackEntry.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace Engine {

// An event raised by an animation's key; `data` is valid while the handler runs.
struct SkeletonEvent {
    const EventData* data = nullptr;
    float time = 0;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

class AnimationState {
public:
    static constexpr int kMaxPassesPerUpdate = 100;
    using CompleteHandler = std::function<void(TrackEntry& entry)>;
    using EventHandler = std::function<void(TrackEntry& entry, const SkeletonEvent& event)>;

    explicit AnimationState(std::shared_ptr<const SkeletonData> data = nullptr);

    const std::shared_ptr<const SkeletonData>& data() const { return m_Data; }
    // Clears every track and takes new data; handlers stay.
    void SetData(std::shared_ptr<const SkeletonData> data);

    // Plays the named animation on the track at once, replacing the entry there. An unknown name
    // or missing data is a console error and gives null (the track is left as it was).
    std::shared_ptr<TrackEntry> SetAnimation(int trackIndex, std::string_view animationName, bool loop);
    std::shared_ptr<TrackEntry> GetCurrent(int trackIndex) const;  // null when the track is empty
    void ClearTrack(int trackIndex);
    void ClearTracks();
    int trackCount() const { return static_cast<int>(m_Tracks.size()); }

    void Update(float delta);

    int AddComplete(CompleteHandler handler);  // returns an id for RemoveComplete
    void RemoveComplete(int id);
    int AddEvent(EventHandler handler);
    void RemoveEvent(int id);

    float timeScale = 1;

private:
    struct Notice {
        std::shared_ptr<TrackEntry> entry;
        bool complete;  // else an event
        SkeletonEvent event;
    };
    void Advance(const std::shared_ptr<TrackEntry>& entry, float delta);
    void QueueEvents(const std::shared_ptr<TrackEntry>& entry, float from, float to, bool includeEnd);

    std::shared_ptr<const SkeletonData> m_Data;
    std::vector<std::shared_ptr<TrackEntry>> m_Tracks;
    std::vector<Notice> m_Notices;
    template <class H>
    struct Handler {
        int id;
        H call;
        bool operator==(const Handler& o) const { return id == o.id; }
    };
    WalkList<Handler<CompleteHandler>> m_Complete;
    WalkList<Handler<EventHandler>> m_Events;
    int m_NextHandlerId = 1;
};

}  // namespace Engine
