#include "engine/skeleton/SkeletonAnimation.h"

#include "engine/content/Catalog.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/skeleton/SkeletonDataLoader.h"

namespace Engine {

ENGINE_COMPONENT(SkeletonAnimation, ENGINE_FIELD(skeletonDataAsset), ENGINE_FIELD(startingAnimation),
                 ENGINE_FIELD(startingLoop), ENGINE_PROPERTY("timeScale", timeScale, SetTimeScale));

void SkeletonAnimation::SetSkeletonData(std::shared_ptr<SkeletonData> data) {
    m_Data = std::move(data);
}

void SkeletonAnimation::Initialize(bool overwrite) {
    if (!m_Data) return;
    if (!overwrite && m_State.data()) return;
    m_State.SetData(m_Data);
    if (!startingAnimation.empty()) m_State.SetAnimation(0, startingAnimation, startingLoop);
}

void SkeletonAnimation::ClearState() {
    m_State.SetData(nullptr);
}

std::string SkeletonAnimation::AnimationName() const {
    auto entry = m_State.GetCurrent(0);
    return entry ? entry->AnimationName() : std::string();
}

void SkeletonAnimation::Awake() {
    if (skeletonDataAsset.empty() || m_Data) return;
    RegisterSkeletonDataLoader();
    m_DataLoad = Catalog::LoadAsset<SkeletonData>(skeletonDataAsset);
    if (m_DataLoad.Status() != AsyncOperationStatus::Succeeded) {
        Catalog::Release(m_DataLoad);
        m_DataLoad = {};
        return;
    }
    m_Data = m_DataLoad.Result();
    Initialize(true);
}

void SkeletonAnimation::Start() {
    Initialize(false);
}

void SkeletonAnimation::OnDestroy() {
    if (m_DataLoad.IsValid()) Catalog::Release(m_DataLoad);
}

void SkeletonAnimation::Update() {
    m_State.Update(Time::deltaTime() * m_TimeScale);
}

}  // namespace Engine
