#pragma once
// PostProcessProfile: the settings a post-processing volume applies to the picture, shared by
// every volume that uses it (a change shows through all of them). The headless engine keeps
// only the settings components read and write; nothing is drawn.
//
// PostProcessVolume: the component that applies one profile to the cameras that see it.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <memory>
#include <string>

namespace Engine {

// The bloom of a profile: pixels brighter than threshold glow.
struct BloomSettings {
    bool enabled = true;
    float threshold = 1;
    float intensity = 1;
};

class PostProcessProfile final : public Object {
public:
    explicit PostProcessProfile(std::string name = "PostProcessProfile");

    BloomSettings bloom;
    BloomSettings* GetBloom() { return &bloom; }
    // The bloom threshold, for scripts (a BloomSettings copy would not write back).
    float bloomThreshold() const { return bloom.threshold; }
    void SetBloomThreshold(float value) { bloom.threshold = value; }
};

class PostProcessVolume : public Component {
public:
    std::shared_ptr<PostProcessProfile> profile;
    bool isGlobal = true;
    float weight = 1;
};

ENGINE_DECLARE_COMPONENT(PostProcessVolume);

}  // namespace Engine
