/*
 * Hands out task groups and routines, taking them from the class-object pool and building a fresh
 * one when there is no pool or it yields null. A group joins the ticked list as it is created; a
 * routine is just handed over, and nothing here ticks it.
 */
#include "src/core/TaskManager.h"

#include "src/core/ClassObjectPool.h"
#include "src/core/FrameworkSlots.h"

namespace Quarn {

void TaskManager::OnUpdate() {
    m_TaskGroupList.Walk([](std::shared_ptr<TaskGroup>& group) {
        TaskGroup* g = group.get();  // the node keeps it alive while it is ticked
        g->OnUpdate();
    });
}

std::shared_ptr<TaskGroup> TaskManager::CreateTaskGroup() {
    std::shared_ptr<TaskGroup> group;
    if (auto* pool = Framework.ClassObjects.get()) group = pool->Dequeue<TaskGroup>();
    if (!group) group = std::make_shared<TaskGroup>();
    group->m_InPool = false;
    m_TaskGroupList.Add(group);
    return group;
}

std::shared_ptr<TaskRoutine> TaskManager::CreateTaskRoutine() {
    std::shared_ptr<TaskRoutine> routine;
    if (auto* pool = Framework.ClassObjects.get()) routine = pool->Dequeue<TaskRoutine>();
    if (!routine) routine = std::make_shared<TaskRoutine>();
    // ReturnToPool does nothing while this flag is set, so a reused routine left marked could not
    // go back.
    routine->m_InPool = false;
    routine->m_HeldByGroup = false;  // a stale group may have listed it while it was idle
    return routine;
}

void TaskManager::RemoveTaskGroup(const std::shared_ptr<TaskGroup>& group) {
    const TaskGroup* target = group.get();
    m_TaskGroupList.RemoveFirstIf([target](const std::shared_ptr<TaskGroup>& g) { return g.get() == target; });
}

}  // namespace Quarn
