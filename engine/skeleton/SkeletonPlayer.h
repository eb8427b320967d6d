#pragma once
// SkeletonPlayer: what the world skeleton (SkeletonAnimation) and the UI skeleton
// (SkeletonGraphic) share: the bound skeleton data, the animation state and the pose, and how a
// frame moves them. The components call Tick once a frame, in their Update:
//
//   1. the state advances by the frame's scaled time times the component's timeScale and
//      raises its events and completions (AnimationState.h: the handlers may change tracks);
//   2. the pose goes back to the setup pose, the tracks pose it (AnimationState::Apply) and the
//      bones' skeleton-space values are computed.
// Bone followers read the pose in LateUpdate, so they see this frame's pose wherever the
// components sit in the hierarchy.
//
// Binding and starting over:
//   SetSkeletonData(d)   holds d (null: none); the state and pose keep the old data until
//                        Initialize
//   Initialize(overwrite)  with data, when overwrite is set or the state has no data yet: every
//                        track cleared, the state on the bound data, the pose rebuilt in the
//                        setup pose, then startingAnimation played on track 0 when it names one.
//                        The state object stays, with its handlers and time scale, so handlers
//                        added before keep hearing it. Without data it does nothing (a warning
//                        unless quiet).
//   ClearState()         forgets the state's data and every track, and empties the pose; the
//                        held data reference and the handlers stay.

#include "engine/content/AsyncOperationHandle.h"
#include "engine/skeleton/ISkeletonAnimation.h"

#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class SkeletonPlayer : public ISkeletonAnimation {
public:
    std::string startingAnimation;
    bool startingLoop = false;

    void SetSkeletonData(std::shared_ptr<SkeletonData> data) { m_Data = std::move(data); }
    void Initialize(bool overwrite, bool quiet = true);
    void ClearState();

    AnimationState& animationState() override { return m_State; }
    const std::shared_ptr<SkeletonData>& skeletonData() const override { return m_Data; }
    const Skeleton& skeleton() const override { return m_Skeleton; }
    std::string AnimationName() const override;
    float timeScale() const override { return m_TimeScale; }
    void SetTimeScale(float scale) override { m_TimeScale = scale; }

protected:
    // One frame: see above.
    void Tick(float deltaTime);
    // The component's type, for warnings.
    virtual std::string_view PlayerName() const = 0;
    // For a component naming its data by content address: loads it through the catalog at once
    // and starts the state over (Initialize(true)); a failed load leaves it without data (the
    // catalog logs why). The load is held until ReleaseLoadedData.
    void LoadSkeletonData(const std::string& address);
    void ReleaseLoadedData();

private:
    std::shared_ptr<SkeletonData> m_Data;
    AsyncOperationHandle<SkeletonData> m_DataLoad;
    AnimationState m_State;
    Skeleton m_Skeleton;
    float m_TimeScale = 1;
};

}  // namespace Engine
