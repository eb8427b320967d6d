/*
 * Runs a list of pooled routines either one after another or all at once, with one common ending.
 * In sequence, each completion removes the head and starts the next; at once, completions are
 * counted up to the total. Finish then calls the group's OnComplete, pools the routines still
 * listed, takes the group out of the manager and pools the group itself.
 */
#include "src/core/TaskGroup.h"

#include "engine/core/ScriptErrorLog.h"
#include "src/core/ClassObjectPool.h"
#include "src/core/FrameworkSlots.h"
#include "src/core/TaskManager.h"

namespace Quarn {

void TaskGroup::AddTask(std::shared_ptr<TaskRoutine> routine) {
    if (!routine) return;
    // Set before the move below, which leaves routine empty.
    routine->m_HeldByGroup = true;
    m_TaskRoutineList.Add(std::move(routine));
}

void TaskGroup::Run(bool isConcurrency) {
    m_IsConcurrency = isConcurrency;
    if (!isConcurrency) {
        CheckTask();
        return;
    }
    // With nothing to enter, no completion would ever reach CountStep.
    if (m_TaskRoutineList.Empty()) {
        Finish();
        return;
    }
    m_TotalCount = static_cast<int>(m_TaskRoutineList.Count());
    m_CurrCount = 0;
    std::weak_ptr<TaskGroup> weak = weak_from_this();
    m_TaskRoutineList.Walk([&weak](std::shared_ptr<TaskRoutine>& routine) {
        const unsigned use = routine->m_Use;
        routine->Enter();
        if (routine->m_Use != use) return;  // its work stopped the group and pooled it
        routine->OnComplete = BaseAction<>::From([weak] {
            if (auto group = weak.lock()) group->CountStep();
        });
    });
}

void TaskGroup::CountStep() {
    if (++m_CurrCount == m_TotalCount) Finish();
}

void TaskGroup::CheckTask() {
    std::shared_ptr<TaskRoutine>* first =
        m_TaskRoutineList.Find([](const std::shared_ptr<TaskRoutine>&) { return true; });
    if (!first) {
        Finish();
        return;
    }
    std::shared_ptr<TaskRoutine> routine = *first;
    std::weak_ptr<TaskGroup> weakGroup = weak_from_this();
    std::weak_ptr<TaskRoutine> weakRoutine = routine;
    // Hooked before Enter, so a routine that completes inside Enter still starts the next one.
    // Both captures are weak because the group's list owns the routine and the routine owns this
    // callback.
    routine->OnComplete = BaseAction<>::From([weakGroup, weakRoutine] {
        auto group = weakGroup.lock();
        if (!group) return;
        if (auto r = weakRoutine.lock(); r && group->m_TaskRoutineList.Remove(r)) r->m_HeldByGroup = false;
        group->CheckTask();
    });
    routine->Enter();
}

void TaskGroup::OnUpdate() {
    m_TaskRoutineList.Walk([](std::shared_ptr<TaskRoutine>& routine) { routine->OnUpdate(); });
}

void TaskGroup::Finish() {
    if (m_InPool) return;
    auto self = shared_from_this();  // the manager's list may hold the last other reference
    // Moved out first: the callback may dispose its own group, which clears OnComplete.
    BaseAction<> done = std::move(OnComplete);
    // A Finish nested in the callback then finds nothing to call a second time.
    OnComplete = nullptr;
    if (done) Engine::GuardScript("TaskManager: the OnComplete of a task group", [&] { done(); });
    Dispose();
    if (auto* task = Framework.Task.get()) task->RemoveTaskGroup(self);
    if (m_InPool) return;  // finished again from inside its own completion
    m_InPool = true;
    if (auto* pool = Framework.ClassObjects.get()) pool->Enqueue(self);
}

void TaskGroup::Dispose() {
    m_TaskRoutineList.Walk([](std::shared_ptr<TaskRoutine>& routine) { routine->ReturnToPool(); });
    m_TaskRoutineList.Clear();
    OnComplete = nullptr;
}

void TaskGroup::CreateAllTask() {
    m_TaskRoutineList.Walk([this](std::shared_ptr<TaskRoutine>& entry) {
        // The copy keeps the routine alive once it leaves the list. Remove fails when StopTask has
        // already taken it out, so it is not pooled again here.
        std::shared_ptr<TaskRoutine> routine = entry;
        if (routine->StopTask) routine->Invoke(routine->StopTask);
        if (m_TaskRoutineList.Remove(routine)) routine->ReturnToPool();
    });
}

}  // namespace Quarn
