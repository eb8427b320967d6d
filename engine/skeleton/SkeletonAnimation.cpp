/*
 * Connects the component's life cycle to the shared player: Awake loads, Start initializes, Update
 * ticks and OnDestroy releases.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Time.h"

namespace Engine {

ENGINE_COMPONENT(SkeletonAnimation, ENGINE_FIELD(skeletonDataAsset), ENGINE_FIELD(startingAnimation),
                 ENGINE_FIELD(startingLoop), ENGINE_PROPERTY("timeScale", timeScale, SetTimeScale));

void SkeletonAnimation::Awake() {
    // Data already set in code wins over the asset address, which is then not loaded.
    if (!skeletonDataAsset.empty() && !skeletonData()) LoadSkeletonData(skeletonDataAsset);
}

void SkeletonAnimation::Start() {
    Initialize(false);
}

void SkeletonAnimation::OnDestroy() {
    ReleaseLoadedData();
}

void SkeletonAnimation::Update() {
    Tick(Time::deltaTime());
}

}  // namespace Engine
