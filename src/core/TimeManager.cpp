#include "src/core/TimeManager.h"

#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/text/AsciiCase.h"
#include "src/core/ClassObjectPool.h"
#include "src/core/FrameworkSlots.h"

#include <cstddef>

namespace Quarn {

namespace {

template <class D>
bool Gone(const D& callback) {
    return callback && !callback.TargetAlive();
}

Engine::Routine NextFrameThen(BaseAction<> onComplete) {
    co_await Engine::NextFrame{};
    if (onComplete) onComplete();
}

}  // namespace

void TimeManager::OnUpdate() {
    const float now = Engine::Time::time();  // one step's game time: the same for every timer
    if (!(now > m_NextDue)) return;
    // Recomputed by this walk; timers set up or changed by the callbacks lower it as they go.
    m_NextDue = std::numeric_limits<float>::infinity();
    m_TimeActionList.Walk([this, now](std::shared_ptr<TimeAction>& entry) {
        TimeAction* timer = entry.get();  // the list node keeps it alive until the walk ends
        if (Gone(timer->OnStarAction) || Gone(timer->OnUpdateAction) || Gone(timer->OnCompleteAction)) {
            RemoveTimeAction(entry);
            return;
        }
        timer->Evaluate(now);
        TimerChanged(*timer);
    });
}

void TimeManager::Dispose() {
    m_TimeActionList.Clear();
}

std::shared_ptr<TimeAction> TimeManager::CreateTimeAction() {
    std::shared_ptr<TimeAction> timer;
    if (auto* pool = Framework.ClassObjects.get()) timer = pool->Dequeue<TimeAction>();
    if (!timer) timer = std::make_shared<TimeAction>();
    timer->m_InPool = false;
    return timer;
}

void TimeManager::EnqueueTimeAction(const std::shared_ptr<TimeAction>& timeAction) {
    if (!timeAction || timeAction->m_InPool) return;
    // An idle timer holds no callback and no argument of its last use: a finished timeout
    // handed back here would otherwise complete its old callback on the next taker's timer.
    timeAction->OnStarAction = nullptr;
    timeAction->OnUpdateAction = nullptr;
    timeAction->OnCompleteAction = nullptr;
    timeAction->OnTimeoutCompleteAction = nullptr;
    timeAction->Obj.reset();
    // Nor is it evaluated: a completion that hands its own timer back leaves no registration
    // behind to tick it while idle, or twice once it is taken again.
    const TimeAction* target = timeAction.get();
    m_TimeActionList.RemoveAllIf([target](const std::shared_ptr<TimeAction>& t) { return t.get() == target; });
    timeAction->m_InPool = true;
    ++timeAction->m_Use;
    ++timeAction->m_Pooled;
    if (auto* pool = Framework.ClassObjects.get()) pool->Enqueue(timeAction);
}

void TimeManager::RegisterTimeAction(std::shared_ptr<TimeAction> timeAction) {
    if (!timeAction) return;
    TimerChanged(*timeAction);
    m_TimeActionList.Add(std::move(timeAction));
}

void TimeManager::RemoveTimeAction(const std::shared_ptr<TimeAction>& timeAction) {
    // Copy first: the argument may be the list's own entry, which Remove marks dead.
    const TimeAction* target = timeAction.get();
    m_TimeActionList.RemoveFirstIf([target](const std::shared_ptr<TimeAction>& t) { return t.get() == target; });
}

void TimeManager::RemoveTimeActionByName(std::string_view timeName) {
    m_TimeActionList.RemoveFirstIf([timeName](const std::shared_ptr<TimeAction>& t) {
        return Engine::Text::EqualsIgnoreAsciiCase(t->TimeName, timeName);
    });
}

void TimeManager::Yield(BaseAction<> onComplete) {
    Engine::StartRoutine(Framework.Host, NextFrameThen(std::move(onComplete)));
}

}  // namespace Quarn
