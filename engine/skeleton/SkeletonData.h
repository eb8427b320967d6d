#pragma once
// SkeletonData: the shared, read-only description of a skeleton: its bones, the events its
// animations can raise, and its animations with their durations and event keys. Loaded once per
// address (through the catalog, see SkeletonDataLoader.h) and shared by every skeleton using it.
//
// The JSON form (members other than these are ignored):
//   {
//     "defaultMix": 0.2,                                          optional, seconds, default 0
//     "bones": [{"name": "root"},                                 a parent comes before its children
//               {"name": "arm", "parent": "root", "x": 1, "y": 2, "rotation": 90,
//                "scaleX": 1, "scaleY": 1, "length": 30}],
//     "events": [{"name": "hit", "int": 0, "float": 0, "string": ""}],     values are defaults
//     "animations": [{"name": "idle", "duration": 1.5,
//                     "events": [{"time": 0.5, "name": "hit", "int": 2}],
//                     "bones": [{"name": "arm", "keys": [{"time": 0, "x": 0, "y": 0, "rotation": 0},
//                                                        {"time": 1.5, "y": 10, "rotation": 45}]}]}],
//     "mixes": [{"from": "idle", "to": "walk", "duration": 0.3}]    optional, seconds
//   }
// A bone key moves its bone by x, y and rotation (degrees) from the setup pose (missing values are
// 0); between keys the offsets are linear, before the first and after the last they hold. A bone
// has at most one key list per animation, keys by time inside the animation.
// ReadJson refuses the whole file on the first fault (one console error, null result): names
// missing, empty or repeated, an unknown parent or event, a number that is not finite, a negative
// duration, an event key outside its animation, a bone key list naming no bone or a bone twice, a
// mix naming no animation or with a negative duration.

#include "engine/core/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct BoneData {
    int index = 0;
    std::string name;
    int parent = -1;  // index of the parent bone, -1 for a root
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, length = 0;
};

struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

// One key of an animation's event timeline; its values start from the event's defaults.
struct EventKey {
    float time = 0;
    int event = 0;  // index into SkeletonData::events()
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

// Offsets from the setup pose of one bone at one time of an animation.
struct BoneKey {
    float time = 0;
    float x = 0, y = 0, rotation = 0;
};

struct BoneTimeline {
    int bone = 0;               // index into SkeletonData::bones()
    std::vector<BoneKey> keys;  // by time, never empty
};

struct Animation {
    std::string name;
    float duration = 0;
    std::vector<EventKey> events;  // by time; keys of equal time keep their file order
    std::vector<BoneTimeline> bones;
};

// A mix duration set for one pair of animations (from the one playing to the one set after it).
struct MixData {
    std::string from, to;
    float duration = 0;
};

class SkeletonData final : public Object {
public:
    // Null (with a console error naming source) when the text is not a valid skeleton.
    static std::shared_ptr<SkeletonData> ReadJson(std::string_view json, std::string_view source);

    const std::vector<BoneData>& bones() const { return m_Bones; }
    const std::vector<EventData>& events() const { return m_Events; }
    const std::vector<Animation>& animations() const { return m_Animations; }

    const BoneData* FindBone(std::string_view name) const;
    const EventData* FindEvent(std::string_view name) const;
    const Animation* FindAnimation(std::string_view name) const;

    // Seconds over which a track blends from the animation it played to the one set after it:
    // the pair's own duration when one is set, else defaultMix.
    float GetMix(std::string_view from, std::string_view to) const;
    // Sets (or replaces) the pair's duration; a negative one is taken as 0.
    void SetMix(std::string_view from, std::string_view to, float duration);
    const std::vector<MixData>& mixes() const { return m_Mixes; }

    // Mix time between two animations of one track when none is set for the pair.
    float defaultMix = 0;

private:
    std::vector<BoneData> m_Bones;
    std::vector<EventData> m_Events;
    std::vector<Animation> m_Animations;
    std::vector<MixData> m_Mixes;
    friend class SkeletonJsonReader;
};

}  // namespace Engine
