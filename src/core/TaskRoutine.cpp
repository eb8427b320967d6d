#include "src/core/TaskRoutine.h"

#include "src/core/GameEntry.h"
#include "src/resources/PoolManager.h"

namespace Quarn {

void TaskRoutine::Enter() {
    Complete = false;
    if (CurrTask)
        Invoke(CurrTask);
    else
        Complete = true;
}

void TaskRoutine::OnUpdate() {
    if (!Complete) return;
    auto self = shared_from_this();  // the step may unlist the last other holder
    const bool heldByGroup = m_HeldByGroup;
    const unsigned use = m_Use;
    // Cleared before the step runs: the step may enter this routine again or hand it out.
    BaseAction<> step = std::move(OnComplete);
    OnComplete = nullptr;
    Complete = false;
    CurrTask = nullptr;
    if (step) step();
    if (!heldByGroup && m_Use == use) ReturnToPool();  // once, unless the step already did
}

void TaskRoutine::Invoke(BaseAction<>& slot) {
    auto self = shared_from_this();
    BaseAction<> running = std::move(slot);
    slot = nullptr;
    const unsigned use = m_Use;
    running();
    if (m_Use == use && !slot) slot = std::move(running);
}

void TaskRoutine::ReturnToPool() {
    ++m_Use;
    Complete = false;
    CurrTask = nullptr;
    OnComplete = nullptr;
    m_HeldByGroup = false;
    if (auto* pool = GameEntry::Pool.get()) pool->EnqueueClassObject(shared_from_this());
}

}  // namespace Quarn
