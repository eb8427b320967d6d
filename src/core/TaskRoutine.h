#pragma once
// TaskRoutine: one piece of asynchronous work of a task group, described by callbacks. Entering
// it calls CurrTask (no CurrTask: it is complete at once); the work calls Leave when it ends; the
// group's next tick notices the flag and runs OnComplete, the group's own step.
//
//   auto r = GameEntry::Task->CreateTaskRoutine();
//   std::weak_ptr<TaskRoutine> weak = r;   // a routine holding itself would never be freed
//   r->CurrTask = BaseAction<>::From([weak] {
//       StartDownload([weak] { if (auto r = weak.lock()) r->Leave(); });
//   });
//   group->AddTask(r);
//
// Routines come from the class-object pool. A finished routine goes back to it from its own tick
// only once no group lists it: a sequential run unlists it in that tick; a concurrent run keeps
// it until the whole group finishes (or is disposed), as it keeps one that was added after the
// run started or whose work ended before its turn. So it is never handed out while listed.
//
// A CurrTask or StopTask that raises is logged with the routine's TaskRoutineId
// ("TaskManager: the CurrTask of task routine 2 raised: ...") and counts as returned: the routine
// completes when its work calls Leave.

#include "src/base/BaseAction.h"

#include <any>
#include <memory>

namespace Quarn {

class TaskGroup;

class TaskRoutine : public std::enable_shared_from_this<TaskRoutine> {
public:
    int TaskRoutineId = 0;    // free for the caller
    BaseAction<> CurrTask;    // starts the work
    BaseAction<> OnComplete;  // set by the group
    BaseAction<> StopTask;    // called when the group stops every routine (CreateAllTask)
    bool Complete = false;
    std::any TaskData;  // free for the caller

    void Enter();
    void Leave() { Complete = true; }
    void OnUpdate();

private:
    friend class TaskGroup;

    // Returns the routine to the class-object pool with its run state cleared (CurrTask,
    // OnComplete, Complete); TaskRoutineId, StopTask and TaskData keep their values.
    void ReturnToPool();
    // Calls slot from a local copy, so that the callback may stop its group or pool its own
    // routine without destroying itself mid-call; the slot gets it back unless the call
    // replaced it or the routine went back to the pool.
    void Invoke(BaseAction<>& slot);

    friend class TaskManager;

    bool m_HeldByGroup = false;  // listed by a group: the group unlists or returns it
    bool m_InPool = false;       // returned and not yet taken again: returned no second time
    unsigned m_Use = 0;          // changes when the routine goes back to the pool
};

}  // namespace Quarn
