#pragma once
// AnimationState: the animations playing on a skeleton, one entry per track, advanced by Update.
//
//   AnimationState state(data);
//   int id = state.AddComplete([&](TrackEntry& e) { if (e.AnimationName() == "action") ... });
//   state.SetAnimation(0, "idle", /*loop*/ true);
//   state.Update(Time::deltaTime());          // a skeleton component does this every frame
//   state.Apply(pose);                        // and then poses its skeleton
//
// Update(delta), in this order:
//   1. every track, lowest index first, advances its entry by delta times the state's timeScale
//      times the entry's own timeScale (a negative or non-finite step counts as 0); what it passed
//      is queued: event keys in time order, a completion at the end of each pass (a looping entry
//      at most kMaxPassesPerUpdate per call; the key at the very end of a once-played animation
//      comes before its completion). An entry blending in over another (a mix) also advances
//      the one it replaced, silently: an entry being mixed out raises nothing. The mix is over
//      once mixTime reaches mixDuration, and the old entry is let go.
//   2. entries whose trackTime reached their trackEnd leave their track (without a completion
//      unless the same step also completed them).
//   3. the queued notices reach the handlers, in queue order: events to the event handlers and
//      completions to the completion handlers, each in the order they were added.
// Handlers run after the advance, so they may set or clear animations and add or remove handlers
// (a handler added first hears the next notice); entries they replace still have their
// notifications delivered.
//
// Mixes: SetAnimation on a track that plays an entry blends from that entry to the new one over
// the data's GetMix(old, new) (the pair's mix, else the data's defaultMix); 0 switches at once.
// Apply(pose) poses, track by track in index order, the bones each entry's animation moves, at
// the entry's AnimationTime: a blending entry poses its old entry first and then its own bones
// weighted by MixAlpha. Bones no track moves keep what the pose had (callers start from the
// setup pose).
// Main thread only.

#include "engine/core/WalkList.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/TrackEntry.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace Engine {

class Skeleton;

// An event raised by an animation's key; `data` is valid while the handler runs (name is a copy).
struct SkeletonEvent {
    const EventData* data = nullptr;
    std::string name;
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

    // Plays the named animation on the track at once, replacing the entry there (blending from it
    // over the pair's mix). An unknown name or missing data is a console error and gives null
    // (the track is left as it was).
    std::shared_ptr<TrackEntry> SetAnimation(int trackIndex, std::string_view animationName, bool loop);
    std::shared_ptr<TrackEntry> GetCurrent(int trackIndex) const;  // null when the track is empty
    void ClearTrack(int trackIndex);
    void ClearTracks();
    int trackCount() const { return static_cast<int>(m_Tracks.size()); }

    void Update(float delta);
    // Poses the skeleton's bones from the tracks (see above). Nothing when the skeleton was made
    // from other data than the entries'.
    void Apply(Skeleton& skeleton) const;

    int AddComplete(CompleteHandler handler);  // returns an id for RemoveComplete
    void RemoveComplete(int id);
    int AddEvent(EventHandler handler);
    void RemoveEvent(int id);
    int completeHandlerCount() const { return static_cast<int>(m_Complete.Count()); }
    int eventHandlerCount() const { return static_cast<int>(m_Events.Count()); }

    float timeScale = 1;

private:
    struct Notice {
        std::shared_ptr<TrackEntry> entry;
        bool complete;  // else an event
        SkeletonEvent event;
    };
    void Advance(const std::shared_ptr<TrackEntry>& entry, float delta);
    void QueueEvents(const std::shared_ptr<TrackEntry>& entry, float from, float to, bool includeEnd);
    static void ApplyEntry(const TrackEntry& entry, Skeleton& skeleton, float alpha);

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
