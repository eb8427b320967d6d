#pragma once
// TaskManager (GameEntry::Task): the task groups ticked every frame, in the order they were
// created. A group that finishes during the walk leaves the list without keeping the groups
// after it from their tick, and a group created during the walk is ticked in it.

#include "engine/core/WalkList.h"
#include "src/core/ManagerBase.h"
#include "src/core/TaskGroup.h"
#include "src/core/TaskRoutine.h"

#include <memory>

namespace Quarn {

class TaskManager : public ManagerBase {
public:
    void Init() override {}
    void OnUpdate();
    void Dispose() {}

    // A group from the class-object pool, already in the ticked list.
    std::shared_ptr<TaskGroup> CreateTaskGroup();
    // A routine from the class-object pool.
    std::shared_ptr<TaskRoutine> CreateTaskRoutine();
    void RemoveTaskGroup(const std::shared_ptr<TaskGroup>& group);

    size_t Count() const { return m_TaskGroupList.Count(); }

private:
    Engine::WalkList<std::shared_ptr<TaskGroup>> m_TaskGroupList;
};

}  // namespace Quarn
