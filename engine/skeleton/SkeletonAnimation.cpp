/*
 * Ties an AnimationState to the component's life cycle: Start fills the state unless it already
 * has data, so whatever an earlier Initialize set up survives, and Update then advances it by the
 * frame time multiplied by the component's own scale.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Time.h"

namespace Engine {

ENGINE_COMPONENT(SkeletonAnimation, ENGINE_FIELD(startingAnimation), ENGINE_FIELD(startingLoop),
                 ENGINE_PROPERTY("timeScale", timeScale, SetTimeScale));

void SkeletonAnimation::SetSkeletonData(std::shared_ptr<SkeletonData> data) {
    // The state keeps its old data until Initialize passes this on.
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

void SkeletonAnimation::Start() {
    Initialize(false);
}

void SkeletonAnimation::Update() {
    m_State.Update(Time::deltaTime() * m_TimeScale);
}

}  // namespace Engine
