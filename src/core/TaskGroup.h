#pragma once
// TaskGroup: runs its routines one after another (sequential) or all at once (concurrent) and
// calls OnComplete once when all have finished; then it disposes itself, leaves the task
// manager's list and goes back to the class-object pool.
//
//   auto g = GameEntry::Task->CreateTaskGroup();     // already ticked by the manager
//   g->AddTask(a); g->AddTask(b);
//   g->OnComplete = BaseAction<>::From([] { ... });
//   g->Run(/*isConcurrency*/ true);
//
// A routine's end is noticed at the group's next tick. In a sequential run a finished routine
// leaves the list and the next one is entered within the same tick. In a concurrent run the
// finished routines stay listed until the group finishes, which returns them all to the pool;
// Dispose returns every routine still listed. A group that is never started never finishes.
// Groups and routines go back to the pool at most once per use, so two takers never share one.
// An OnComplete that raises is logged ("TaskManager: the OnComplete of a task group raised: ...")
// and the group is disposed and pooled all the same.

#include "engine/core/WalkList.h"
#include "src/base/BaseAction.h"
#include "src/core/TaskRoutine.h"

#include <memory>

namespace Quarn {

class TaskGroup : public std::enable_shared_from_this<TaskGroup> {
public:
    BaseAction<> OnComplete;  // called once when the group finishes

    void AddTask(std::shared_ptr<TaskRoutine> routine);
    void Run(bool isConcurrency);
    void OnUpdate();   // ticks every routine in list order
    void CheckTask();  // one step of the sequential run
    void Dispose();    // returns the listed routines to the pool, empties the list, clears OnComplete
    // Stops every routine: its StopTask, back to the pool, off the list. The group stays ticked
    // and its OnComplete is not called.
    void CreateAllTask();

    size_t Count() const { return m_TaskRoutineList.Count(); }

private:
    friend class TaskManager;

    void Finish();
    void CountStep();

    Engine::WalkList<std::shared_ptr<TaskRoutine>> m_TaskRoutineList;
    bool m_IsConcurrency = false;
    int m_TotalCount = 0;
    int m_CurrCount = 0;
    bool m_InPool = false;  // finished and pooled, not yet taken again: finishes no second time
};

}  // namespace Quarn
