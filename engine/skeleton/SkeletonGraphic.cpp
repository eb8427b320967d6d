/*
 * Hooks the shared player into the component callbacks: named data is loaded in Awake, Start binds
 * whatever is not bound yet, Update ticks and OnDestroy gives the load back.
 */
#include "engine/skeleton/SkeletonGraphic.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Time.h"

namespace Engine {

ENGINE_COMPONENT(SkeletonGraphic, ENGINE_BASE(UI::Graphic), ENGINE_FIELD(skeletonDataAsset),
                 ENGINE_FIELD(startingAnimation), ENGINE_FIELD(startingLoop),
                 ENGINE_PROPERTY("timeScale", timeScale, SetTimeScale));

void SkeletonGraphic::Awake() {
    // Data already set by code wins over the named asset.
    if (!skeletonDataAsset.empty() && !skeletonData()) LoadSkeletonData(skeletonDataAsset);
}

void SkeletonGraphic::Start() {
    Initialize(false);
}

void SkeletonGraphic::OnDestroy() {
    ReleaseLoadedData();
}

void SkeletonGraphic::Update() {
    Tick(Time::deltaTime());
}

}  // namespace Engine
