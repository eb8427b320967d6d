/*
 * Shared last step of the skeleton helpers' builds: it attaches the data and starts playback.
 */
#include "src/ui/SkeletonBinding.h"

namespace Quarn {

void BindSkeletonData(Engine::SkeletonPlayer& skeleton, std::shared_ptr<Engine::SkeletonData> data, bool initialize,
                      const std::string& animName, bool loop, float timeScale) {
    skeleton.SetSkeletonData(nullptr);
    if (data) data->defaultMix = 0;
    skeleton.SetSkeletonData(std::move(data));
    if (initialize) skeleton.Initialize(true, false);
    Engine::AnimationState& state = skeleton.animationState();
    // Has to follow Initialize, which starts the tracks over and would drop an animation set
    // earlier.
    if (!animName.empty()) state.SetAnimation(0, animName, loop);
    state.timeScale = timeScale;
}

}  // namespace Quarn
