#pragma once
// SkeletonAnimation: a skeleton in the world (drawn by a mesh renderer). Holds its skeleton data,
// animation state and pose (SkeletonPlayer.h) and moves them every frame in Update by the scaled
// frame time times its own timeScale, so events and completions follow the frame clock.
//
//   auto* skel = go->AddComponent<Engine::SkeletonAnimation>();
//   skel->SetSkeletonData(data);                     // from the catalog or the skeleton cache
//   skel->Initialize(true);
//   skel->animationState().SetAnimation(0, "idle", true);
//
// With data and a startingAnimation set before it starts, Start plays that animation on track 0.
// A scene or template can name the data instead (skeletonDataAsset, a content address): Awake
// then loads it through the catalog and starts the state, so the animation is ready before any
// component's Start; the load is released with the component. A load that fails leaves the
// skeleton without data (the catalog logs why).

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"
#include "engine/skeleton/SkeletonPlayer.h"

namespace Engine {

class SkeletonAnimation final : public Component, public SkeletonPlayer {
public:
    std::string skeletonDataAsset;  // content address of the skeleton data; empty: set in code

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;
    std::string_view PlayerName() const override { return "SkeletonAnimation"; }
};
ENGINE_DECLARE_COMPONENT(SkeletonAnimation);

}  // namespace Engine
