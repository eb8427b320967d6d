#pragma once
// TrackEntry: one animation playing on one track of an AnimationState. Times are seconds.
//   trackTime       time since the entry was set, scaled by the state's and the entry's time scale
//   trackEnd        the entry ends (leaves its track) once trackTime reaches it; infinite by default
//   animationStart, animationEnd   the part of the animation that plays (0 and its duration at first)
// A looping entry plays that part over and over and completes at the end of each pass; a
// non-looping one completes once and then holds its last pose.
// Entries live in std::shared_ptr (the state makes them so), so a handler given an entry can
// keep it past its track.

#include "engine/skeleton/SkeletonData.h"

#include <limits>
#include <memory>
#include <string>

namespace Engine {

class TrackEntry : public std::enable_shared_from_this<TrackEntry> {
public:
    // animation belongs to data, which the entry keeps alive.
    TrackEntry(std::shared_ptr<const SkeletonData> data, const Animation& animation, int trackIndex, bool loop)
        : trackIndex(trackIndex),
          loop(loop),
          animationEnd(animation.duration),
          m_Data(std::move(data)),
          m_Animation(&animation) {}

    const Animation& animation() const { return *m_Animation; }
    const std::string& AnimationName() const { return m_Animation->name; }

    // Where in the animation the entry is now.
    float AnimationTime() const;
    // Passes completed so far (0 or 1 for a non-looping entry).
    int completedCount() const { return m_Completed; }

    int trackIndex;
    bool loop;
    float timeScale = 1;
    float trackTime = 0;
    float trackEnd = std::numeric_limits<float>::infinity();
    float animationStart = 0;
    float animationEnd;

private:
    friend class AnimationState;
    std::shared_ptr<const SkeletonData> m_Data;
    const Animation* m_Animation;
    int m_Completed = 0;
    bool m_Ended = false;
};

}  // namespace Engine
