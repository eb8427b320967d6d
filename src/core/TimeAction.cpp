#include "src/core/TimeAction.h"

#include "engine/core/ScriptErrorLog.h"
#include "engine/core/Time.h"
#include "src/core/FrameworkSlots.h"
#include "src/core/TimeManager.h"

#include <fmt/format.h>

namespace Quarn {

namespace {
float Now() {
    return Engine::Time::time();
}
}  // namespace

template <class D, class... A>
void TimeAction::Call(const char* slotName, D& slot, A&&... args) {
    // A callback that pooled this timer or set it up again belongs to no later use of it.
    const unsigned use = m_Use;
    Engine::GuardScript([&] { return fmt::format("TimeManager: the {} of timer \"{}\"", slotName, TimeName); },
                        [&] {
                            CallInSlot(
                                slot, [this, use] { return m_Use == use; }, std::forward<A>(args)...);
                        });
}

void TimeAction::Changed() {
    if (auto* time = Framework.Time.get()) time->TimerChanged(*this);
}

void TimeAction::SetIsRuning(bool running) {
    IsRuning = running;
    Changed();
}

void TimeAction::Restart() {
    ++m_Use;
    m_CurrLoop = 0;
    IsRuning = false;
    m_IsPause = false;
    m_PauseTime = 0;
    m_LastPauseTime = 0;
}

std::shared_ptr<TimeAction> TimeAction::Init(std::string timeName, float delayTime, float interval, int loop,
                                             BaseAction<> onStar, BaseAction<int> onUpdate, BaseAction<> onComplete) {
    Restart();
    TimeName = std::move(timeName);
    m_DelayTime = delayTime;
    m_Interval = interval;
    m_Loop = loop;
    OnStarAction = std::move(onStar);
    OnUpdateAction = std::move(onUpdate);
    OnCompleteAction = std::move(onComplete);
    Changed();
    return shared_from_this();
}

std::shared_ptr<TimeAction> TimeAction::SetTimeout(float delayTime, BaseAction<std::any> onComplete,
                                                   std::string timeName, std::any obj) {
    Restart();
    TimeName = std::move(timeName);
    m_DelayTime = delayTime;
    OnStarAction = nullptr;
    OnUpdateAction = nullptr;
    m_Interval = 0;
    m_Loop = 1;
    OnTimeoutCompleteAction = std::move(onComplete);
    Obj = std::move(obj);
    Run();
    return shared_from_this();
}

void TimeAction::Run() {
    if (auto* time = Framework.Time.get()) time->RegisterTimeAction(shared_from_this());
    m_CurrRunTime = Now();
    m_IsPause = false;
    Changed();
}

void TimeAction::Stop() {
    auto self = shared_from_this();  // a callback may drop the last other reference
    const unsigned use = m_Use, pooled = m_Pooled;
    if (OnCompleteAction) Call("OnCompleteAction", OnCompleteAction);
    if (OnTimeoutCompleteAction && m_Use == use) Call("_OnCompleteAction", OnTimeoutCompleteAction, Obj);
    // A completion that pooled the timer (Stop2, EnqueueTimeAction) has unregistered it already,
    // and the registration left may belong to its next use. One that set it up again and ran it keeps
    // that new registration: the one removed here is the old one.
    if (m_Pooled != pooled) return;
    IsRuning = false;
    if (auto* time = Framework.Time.get()) time->RemoveTimeAction(self);
}

void TimeAction::Stop2() {
    auto self = shared_from_this();
    OnStarAction = nullptr;
    OnUpdateAction = nullptr;
    OnCompleteAction = nullptr;
    OnTimeoutCompleteAction = nullptr;
    IsRuning = false;
    if (auto* time = Framework.Time.get()) {
        time->RemoveTimeAction(self);
        time->EnqueueTimeAction(self);
    }
}

void TimeAction::Pause() {
    m_LastPauseTime = Now();
    m_IsPause = true;
}

void TimeAction::Resume() {
    m_IsPause = false;
    m_PauseTime = Now() - m_LastPauseTime;
    Changed();
}

void TimeAction::OnUpdate() {
    Evaluate(Now());
    Changed();
}

void TimeAction::Evaluate(float now) {
    if (m_IsPause) return;
    const unsigned use = m_Use;
    if (now > m_CurrRunTime + m_PauseTime + m_DelayTime) {
        if (!IsRuning) {
            m_CurrRunTime = now;
            m_PauseTime = 0;
            if (OnStarAction) {
                Call("OnStarAction", OnStarAction);
                if (m_Use != use) return;  // pooled or set up again by its own callback
            }
        }
        IsRuning = true;
    } else if (!IsRuning) {
        return;
    }
    // The step that starts the timer set m_CurrRunTime to now, so it never ticks it too.
    if (!(now > m_CurrRunTime + m_PauseTime)) return;

    m_PauseTime = 0;
    m_CurrRunTime = now + m_Interval;
    if (OnUpdateAction) {
        Call("OnUpdateAction", OnUpdateAction, m_Loop - m_CurrLoop);
        // Stopped, pooled or set up again inside the tick: that tick belongs to no later use.
        if (m_Use != use || !IsRuning) return;
    }
    if (m_Loop < 0) return;  // endless: the count never advances
    if (++m_CurrLoop >= m_Loop) Stop();
}

}  // namespace Quarn
