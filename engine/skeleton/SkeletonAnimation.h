#pragma once
// SkeletonAnimation: a skeleton in the world. Holds its skeleton data and animation state and
// advances the state every frame in Update by the scaled frame time times its own timeScale, so
// events and completions follow the frame clock.
//
//   auto* skel = go->AddComponent<Engine::SkeletonAnimation>();
//   skel->SetSkeletonData(data);                     // from the catalog or the skeleton cache
//   skel->animationState().SetAnimation(0, "idle", true);
//
// With data and a startingAnimation set before it starts, Start plays that animation on track 0.
// A scene or template can name the data instead (skeletonDataAsset, a content address): Awake
// then loads it through the catalog and starts the state, so the animation is ready before any
// component's Start; the load is released with the component. A load that fails leaves the
// skeleton without data (the catalog logs why).

#include "engine/content/AsyncOperationHandle.h"
#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"
#include "engine/skeleton/ISkeletonAnimation.h"

namespace Engine {

class SkeletonAnimation final : public Component, public ISkeletonAnimation {
public:
    std::string skeletonDataAsset;  // content address of the skeleton data; empty: set in code
    std::string startingAnimation;
    bool startingLoop = false;

    // Binds the data; Initialize(true) then starts the state over.
    void SetSkeletonData(std::shared_ptr<SkeletonData> data);
    // Starts the state over on the bound data (tracks cleared, handlers kept) when overwrite is
    // set or the state has no data yet; then plays startingAnimation when it names one.
    void Initialize(bool overwrite);
    // Forgets the data and every track; handlers stay.
    void ClearState();

    AnimationState& animationState() override { return m_State; }
    const std::shared_ptr<SkeletonData>& skeletonData() const override { return m_Data; }
    std::string AnimationName() const override;
    float timeScale() const override { return m_TimeScale; }
    void SetTimeScale(float scale) override { m_TimeScale = scale; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

private:
    std::shared_ptr<SkeletonData> m_Data;
    AsyncOperationHandle<SkeletonData> m_DataLoad;
    AnimationState m_State;
    float m_TimeScale = 1;
};
ENGINE_DECLARE_COMPONENT(SkeletonAnimation);

}  // namespace Engine
