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
    // Puts the callback back also when it throws (a script error), as if it had stayed in place.
    struct Restore {
        std::shared_ptr<TaskRoutine> routine;
        BaseAction<>& slot;
        BaseAction<> running;
        unsigned use;
        ~Restore() {
            if (routine->m_Use == use && !slot) slot = std::move(running);
        }
    } guard{shared_from_this(), slot, std::move(slot), m_Use};
    slot = nullptr;
    guard.running();
}

void TaskRoutine::ReturnToPool() {
    if (m_InPool) return;
    m_InPool = true;
    ++m_Use;
    Complete = false;
    CurrTask = nullptr;
    OnComplete = nullptr;
    m_HeldByGroup = false;
    if (auto* pool = GameEntry::Pool.get()) pool->EnqueueClassObject(shared_from_this());
}

}  // namespace Quarn
