#pragma once
// How the skeleton wrappers bind skeleton data to a skeleton component, in this order: the
// component's data reference cleared, the data's default mix set to 0 (the data is shared: every
// skeleton using it switches animations without blending from then on), the reference set, the
// component initialised with overwrite when asked (tracks and pose start over, the state and its
// handlers stay), animName played on track 0 with loop (when it names one), and the state's time
// scale set to timeScale.

#include "engine/skeleton/SkeletonPlayer.h"

#include <memory>
#include <string>

namespace Quarn {

void BindSkeletonData(Engine::SkeletonPlayer& skeleton, std::shared_ptr<Engine::SkeletonData> data, bool initialize,
                      const std::string& animName, bool loop, float timeScale);

}  // namespace Quarn
