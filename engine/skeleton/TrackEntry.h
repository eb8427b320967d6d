#pragma once
// TrackEntry: one animation playing on one track of an AnimationState. Times are seconds.
//   trackTime       time since the entry was set, scaled by the state's and the entry's time scale
//   trackEnd        the entry ends (leaves its track) once trackTime reaches it; infinite by default
//   animationStart, animationEnd   the part of the animation that plays (0 and its duration at first)
//   mixDuration     seconds over which the entry blends in over the one it replaced (mixingFrom),
//                   taken from the skeleton data's mixes when it was set; mixTime counts up to it
// A looping entry plays that part over and over and completes at the end of each pass; a
// non-looping one completes once and then holds its last pose. An animation start past the end
// (or an end before the start) leaves nothing to play: the entry holds the start's pose.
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
    // The entry this one is blending in over, null once the mix is done (or without one).
    const std::shared_ptr<TrackEntry>& mixingFrom() const { return m_MixingFrom; }
    // How much of the pose is this entry's: mixTime / mixDuration, 1 without a mix.
    float MixAlpha() const;

    int trackIndex;
    bool loop;
    float timeScale = 1;
    float trackTime = 0;
    float trackEnd = std::numeric_limits<float>::infinity();
    float animationStart = 0;
    float animationEnd;
    float mixDuration = 0;
    float mixTime = 0;

private:
    friend class AnimationState;
    std::shared_ptr<const SkeletonData> m_Data;
    const Animation* m_Animation;
    std::shared_ptr<TrackEntry> m_MixingFrom;
    int m_Completed = 0;
    bool m_Ended = false;
};

}  // namespace Engine
