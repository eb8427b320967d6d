/*
 * Binds skeleton data to an animation state and a pose, and moves both once per Tick. Data comes
 * from SetSkeletonData or a catalog load, and Initialize passes it on to the state and the pose.
 */
#include "engine/skeleton/SkeletonPlayer.h"

#include "engine/content/Catalog.h"
#include "engine/core/Console.h"
#include "engine/skeleton/SkeletonDataLoader.h"

namespace Engine {

void SkeletonPlayer::Initialize(bool overwrite, bool quiet) {
    if (!m_Data) {
        if (!quiet) Console::Warning("{}: initialised without skeleton data", PlayerName());
        return;
    }
    if (!overwrite && m_State.data()) return;
    m_State.SetData(m_Data);
    m_Skeleton = Skeleton(m_Data);
    if (!startingAnimation.empty()) m_State.SetAnimation(0, startingAnimation, startingLoop);
}

void SkeletonPlayer::ClearState() {
    m_State.SetData(nullptr);
    m_Skeleton = Skeleton();
}

std::string SkeletonPlayer::AnimationName() const {
    auto entry = m_State.GetCurrent(0);
    return entry ? entry->AnimationName() : std::string();
}

void SkeletonPlayer::LoadSkeletonData(const std::string& address) {
    RegisterSkeletonDataLoader();
    // Gives back an earlier load first; assigning over its handle would lose what Catalog::Release
    // needs.
    ReleaseLoadedData();
    m_DataLoad = Catalog::LoadAsset<SkeletonData>(address);
    if (m_DataLoad.Status() != AsyncOperationStatus::Succeeded) {
        ReleaseLoadedData();
        return;
    }
    m_Data = m_DataLoad.Result();
    Initialize(true);
}

void SkeletonPlayer::ReleaseLoadedData() {
    if (m_DataLoad.IsValid()) Catalog::Release(m_DataLoad);
    m_DataLoad = {};
}

void SkeletonPlayer::Tick(float deltaTime) {
    // A delta of 0.02 at time scale 0.5 advances the tracks by 0.01 seconds.
    m_State.Update(deltaTime * m_TimeScale);
    // Key offsets count from the setup pose, so last frame's pose must go before the tracks apply
    // theirs.
    m_Skeleton.SetToSetupPose();
    m_State.Apply(m_Skeleton);
    m_Skeleton.UpdateWorldTransform();
}

}  // namespace Engine
