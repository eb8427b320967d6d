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
//                     "events": [{"time": 0.5, "name": "hit", "int": 2}]}]
//   }
// ReadJson refuses the whole file on the first fault (one console error, null result): names
// missing, empty or repeated, an unknown parent or event, a number that is not finite, a negative
// duration, an event key outside its animation.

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

struct Animation {
    std::string name;
    float duration = 0;
    std::vector<EventKey> events;  // by time; keys of equal time keep their file order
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

    // Mix time between two animations of one track when none is set for the pair.
    float defaultMix = 0;

private:
    std::vector<BoneData> m_Bones;
    std::vector<EventData> m_Events;
    std::vector<Animation> m_Animations;
    friend class SkeletonJsonReader;
};

}  // namespace Engine
