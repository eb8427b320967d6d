// Reads arbitrary text as skeleton data, then plays every animation it holds (mixing the ones
// set on a busy track) and poses a skeleton from them.
#include "engine/core/Console.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (Engine::Console::SetEcho(false), true);
    (void)quiet;
    auto skeleton =
        Engine::SkeletonData::ReadJson(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.asset");
    if (!skeleton) return 0;
    Engine::AnimationState state(skeleton);
    int raised = 0;
    state.AddEvent([&](Engine::TrackEntry&, const Engine::SkeletonEvent& e) { raised += e.data ? 1 : 0; });
    int track = 0;
    for (const auto& a : skeleton->animations()) {
        state.SetAnimation(track % 4, a.name, track % 2 == 0);
        ++track;
    }
    Engine::Skeleton pose(skeleton);
    for (float dt : {0.0f, 0.016f, 0.5f, 3.0f, 1.0e7f}) {
        state.Update(dt);
        pose.SetToSetupPose();
        state.Apply(pose);
        pose.UpdateWorldTransform();
    }
    return 0;
}
