#include "src/core/TaskRoutine.h"

#include "engine/core/ScriptErrorLog.h"
#include "src/core/ClassObjectPool.h"
#include "src/core/FrameworkSlots.h"

#include <fmt/format.h>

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
    const unsigned use = m_Use;
    // Cleared before the step runs: the step may enter this routine again or hand it out.
    BaseAction<> step = std::move(OnComplete);
    OnComplete = nullptr;
    Complete = false;
    CurrTask = nullptr;
    if (step) step();
    // Back to the pool once its group no longer lists it (a sequential step unlists it; a
    // concurrent group keeps it until it finishes), unless the step already returned it.
    if (!m_HeldByGroup && m_Use == use) ReturnToPool();
}

void TaskRoutine::Invoke(BaseAction<>& slot) {
    auto self = shared_from_this();  // the callback may drop the last other reference
    const unsigned use = m_Use;
    // A callback that handed this routine back to the pool belongs to no later use of it. One that
    // raises is logged and counts as returned: the routine completes when its work says so.
    const char* name = &slot == &StopTask ? "StopTask" : "CurrTask";
    Engine::GuardScript([&] { return fmt::format("TaskManager: the {} of task routine {}", name, TaskRoutineId); },
                        [&] { CallInSlot(slot, [this, use] { return m_Use == use; }); });
}

void TaskRoutine::ReturnToPool() {
    if (m_InPool) return;
    m_InPool = true;
    ++m_Use;
    Complete = false;
    CurrTask = nullptr;
    OnComplete = nullptr;
    m_HeldByGroup = false;
    if (auto* pool = Framework.ClassObjects.get()) pool->Enqueue(shared_from_this());
}

}  // namespace Quarn
