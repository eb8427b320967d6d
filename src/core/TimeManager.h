#pragma once
// TimeManager (GameEntry::Time): the registered timers, evaluated by the entry component every
// frame and again every fixed step, each time on the game time of that step.
//
// The pass walks the timers in registration order. A timer whose start, tick or completion
// callback belongs to a destroyed engine object is dropped without a callback; script functions
// and host lambdas have no engine-object target and are never dropped for it. A timer stopped
// during the pass (by itself or another) is skipped from then on without stopping the walk, and
// a timer registered during the pass is evaluated in it. A callback that raises is logged and
// counts as returned (see TimeAction), so it never ends the pass. The pass allocates nothing.
//
// A pass visits the timers only when one may come due: the manager keeps the earliest Due() of
// its timers (lowered whenever a timer is set up, run, resumed, set running or evaluated outside
// the pass, recomputed by each full pass), and a pass at a game time not past it does nothing. So
// a timer of a destroyed engine object is dropped by the first pass that visits the timers, still
// before any of its callbacks could run.

#include "engine/core/WalkList.h"
#include "src/base/BaseAction.h"
#include "src/core/ManagerBase.h"
#include "src/core/TimeAction.h"

#include <limits>
#include <memory>
#include <string_view>

namespace Quarn {

class TimeManager : public ManagerBase {
public:
    void Init() override {}
    void OnUpdate();  // the evaluation pass
    void Dispose();   // unregisters every timer, no callback runs

    // A timer from the class-object pool (a new one while there is no pool manager);
    // EnqueueTimeAction gives one back, once (a timer already in the pool is not added again),
    // unregistered and without its callbacks and Obj, so nothing of its last use reaches the
    // next taker.
    std::shared_ptr<TimeAction> CreateTimeAction();
    void EnqueueTimeAction(const std::shared_ptr<TimeAction>& timeAction);

    void RegisterTimeAction(std::shared_ptr<TimeAction> timeAction);       // appends (twice is twice)
    void RemoveTimeAction(const std::shared_ptr<TimeAction>& timeAction);  // first registration
    // Unregisters the first timer named so, ignoring ASCII case; no callback, not pooled.
    void RemoveTimeActionByName(std::string_view timeName);

    // Calls onComplete, if set, on the next frame: a routine of the entry component, so it never
    // comes once the entry component is destroyed (with no entry component it runs unowned).
    void Yield(BaseAction<> onComplete);

    size_t Count() const { return m_TimeActionList.Count(); }
    // A timer's Due() may have moved earlier (TimeAction calls this).
    void TimerChanged(const TimeAction& timer) {
        const float due = timer.Due();
        if (due < m_NextDue) m_NextDue = due;
    }

private:
    Engine::WalkList<std::shared_ptr<TimeAction>> m_TimeActionList;
    float m_NextDue = -std::numeric_limits<float>::infinity();  // no timer acts at or before it
};

}  // namespace Quarn
