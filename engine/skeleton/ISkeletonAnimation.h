#pragma once
// What every skeleton component offers, whatever draws it (a world renderer, a UI graphic):
// code that only plays animations finds it with GetComponent<ISkeletonAnimation>() or
// GetComponentInChildren<ISkeletonAnimation>(). SkeletonPlayer implements it for both.

#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"

#include <string>

namespace Engine {

class ISkeletonAnimation {
public:
    virtual ~ISkeletonAnimation() = default;

    virtual AnimationState& animationState() = 0;
    virtual const std::shared_ptr<SkeletonData>& skeletonData() const = 0;
    // The current pose (bones in the skeleton's own space).
    virtual const Skeleton& skeleton() const = 0;
    // The animation on track 0, or empty.
    virtual std::string AnimationName() const = 0;
    // The component's own time scale, applied before the state's.
    virtual float timeScale() const = 0;
    virtual void SetTimeScale(float scale) = 0;
};

}  // namespace Engine
