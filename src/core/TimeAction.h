#pragma once
// TimeAction: one timer of the time manager (GameEntry::Time). It waits a delay, calls its start
// callback, then ticks at a fixed interval with the number of loops still to go, and after its
// last tick stops and calls its completion callbacks. Timers are plain objects taken from the
// class-object pool (TimeManager::CreateTimeAction) and returned to it by Stop2 or
// TimeManager::EnqueueTimeAction.
//
//   auto t = GameEntry::Time->CreateTimeAction();
//   t->Init("blink", /*delay*/ 1.f, /*interval*/ 0.5f, /*loop*/ 3, onStar, onTick, onDone)->Run();
//
// Time is the engine's scaled game time (Engine::Time::time()) of the step that evaluates the
// timer: every frame and every fixed step. A negative loop count ticks for ever.
//
// Reuse: Init and SetTimeout start the timer afresh (tick count, running and paused flags,
// pause times), so a pooled timer counts from zero whoever used it before. A timer is returned
// to the pool at most once per use: a second Stop2 or EnqueueTimeAction of a timer already in
// the pool is ignored, so two takers never share one timer. An evaluation whose callback
// stopped the timer, returned it to the pool or set it up again ends there: it never counts a
// tick into the timer's next use, nor completes a stopped timer a second time.
//
// A callback that raises (a script error, or a host exception) is logged as a console error with
// its slot and the timer's TimeName, and counts as having returned: a finite timer still ends
// after its last tick, an endless one goes on ticking, and the pass goes on with the next timer.
//
// A callback runs from a local copy of its slot (moved out and back, so nothing allocates): it
// may stop, pool or set up its own timer again without destroying itself mid-call. During its
// own call the slot reads as empty; it gets its callback back unless the call replaced it or
// stopped the timer silently.
//
// Kept as the scripts expect: Stop does not pool the timer; Run on a registered timer registers
// it a second time; only the last pause is added to the next threshold.

#include "src/base/BaseAction.h"

#include <any>
#include <limits>
#include <memory>
#include <string>

namespace Quarn {

class TimeManager;

class TimeAction : public std::enable_shared_from_this<TimeAction> {
    // What a waiting timer's evaluation reads, first, in one cache line.
    bool m_IsPause = false;
    float m_CurrRunTime = 0;  // run time, then start time, then the time of the next tick
    float m_PauseTime = 0;    // length of the last pause, added once to the next threshold
    float m_DelayTime = 0;
    unsigned m_Use = 0;  // changes when the timer is set up again or pooled

public:
    bool IsRuning = false;  // true from the start (after the delay) until stopped
    BaseAction<> OnStarAction;
    BaseAction<int> OnUpdateAction;  // receives the loops still to go
    BaseAction<> OnCompleteAction;
    std::string TimeName;  // name matched by TimeManager::RemoveTimeActionByName
    // Completion of a timeout, receives Obj. Scripts know it by its written name
    // "_OnCompleteAction" (a leading underscore and a capital is reserved in C++).
    BaseAction<std::any> OnTimeoutCompleteAction;
    std::any Obj;  // any value: a host object, or the script bridge's handle of a script value

    // Sets name, delay, interval, loop count and the three callbacks; does not start it.
    std::shared_ptr<TimeAction> Init(std::string timeName, float delayTime, float interval, int loop,
                                     BaseAction<> onStar, BaseAction<int> onUpdate, BaseAction<> onComplete);
    // A one-shot timeout: after the delay it ticks once and calls onComplete(obj). Runs at once.
    // OnCompleteAction is left as it was.
    std::shared_ptr<TimeAction> SetTimeout(float delayTime, BaseAction<std::any> onComplete, std::string timeName = {},
                                           std::any obj = {});

    void Run();    // registers with the time manager from now on
    void Stop();   // completion callbacks, then unregisters once (stays out of the pool)
    void Stop2();  // silent: clears the callbacks, unregisters and returns to the pool
    void Pause();
    void Resume();

    // One evaluation at the current game time; called by the time manager's pass.
    void OnUpdate();

    // The game time after which an evaluation would act (start or tick): the timer does nothing
    // while the time is not past it; infinity while paused. NaN never comes due.
    float Due() const {
        if (m_IsPause) return std::numeric_limits<float>::infinity();
        return IsRuning ? m_CurrRunTime + m_PauseTime : m_CurrRunTime + m_PauseTime + m_DelayTime;
    }
    // Scripts set IsRuning through this, so the time manager hears of it.
    void SetIsRuning(bool running);

private:
    friend class TimeManager;

    void Restart();
    void Changed();  // tells the time manager this timer may come due sooner
    // Calls one callback slot. One that raises is logged with the slot and TimeName and counts as
    // returned: the evaluation goes on by the timer's rule, and the pass on to the next timer.
    template <class D, class... A>
    void Call(const char* slotName, D& slot, A&&... args);

    // The evaluation at game time `now` (the time manager reads the clock once per pass).
    void Evaluate(float now);

    int m_CurrLoop = 0;  // ticks counted so far
    float m_Interval = 0;
    int m_Loop = 0;
    float m_LastPauseTime = 0;
    bool m_InPool = false;  // returned to the class-object pool and not yet taken again
    unsigned m_Pooled = 0;  // changes when the timer is pooled
};

}  // namespace Quarn
