/*
 * Turns a position in seconds, delay included, into a round number and a progress, eases that
 * progress and passes it to Apply, then runs the callbacks. GotoPosition does this work, and
 * Complete goes through it too unless the tween is endless. Callbacks may kill the tween they
 * belong to, so m_Killed is read again after each one before the step goes on. While m_Sequence is
 * set, Restart and Complete do nothing and Kill only logs an error.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Console.h"
#include "engine/core/Object.h"
#include "engine/core/ScriptErrorLog.h"
#include "engine/tween/Tweens.h"

#include <fmt/format.h>

#include <cmath>
#include <exception>
#include <limits>

namespace Engine::Tweening {

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    m_Ease = ease;
    // ApplyRound prefers the curve whenever one is set, so a leftover curve would hide the new
    // ease.
    m_Curve.reset();
    m_Overshoot = overshootOrAmplitude;
    m_Period = period;
    return *this;
}

Tween& Tween::SetEase(AnimationCurve curve) {
    m_Curve = curve.keys().empty() ? std::make_shared<const AnimationCurve>(AnimationCurve::Linear(0, 0, 1, 1))
                                   : std::make_shared<const AnimationCurve>(std::move(curve));
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // NaN fails the comparison and infinity fails isfinite, so both become 0; an infinite delay
    // would never run out.
    m_Delay = seconds > 0 && std::isfinite(seconds) ? seconds : 0;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    m_Loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    m_LoopType = type;
    return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    m_IgnoreTimeScale = ignoreTimeScale;
    return *this;
}

Tween& Tween::SetTarget(Ref<Object> target) {
    m_Target = std::move(target);
    // Remembers that a target was given, so that TargetDead can tell a destroyed target from a
    // tween that never had one.
    m_HasTarget = m_Target.Get() != nullptr;
    if (!m_HasTarget) Console::Warning("Tween: the target given is null or destroyed; the tween has no target");
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    m_AutoKill = autoKill;
    return *this;
}

Tween& Tween::OnStart(Callback cb) {
    m_OnStart = std::move(cb);
    return *this;
}
Tween& Tween::OnUpdate(Callback cb) {
    m_OnUpdate = std::move(cb);
    return *this;
}
Tween& Tween::OnStepComplete(Callback cb) {
    m_OnStepComplete = std::move(cb);
    return *this;
}
Tween& Tween::OnComplete(Callback cb) {
    m_OnComplete = std::move(cb);
    return *this;
}
Tween& Tween::OnKill(Callback cb) {
    m_OnKill = std::move(cb);
    return *this;
}

bool Tween::TargetIs(const Object* obj) const {
    if (!m_HasTarget || !obj) return false;
    auto p = m_Target.Weak().lock();
    return p.get() == obj;
}

float Tween::Duration(bool includeLoops) const {
    if (!includeLoops) return m_Duration;
    // Elapsed relies on this infinity: its cap then never applies to an endless tween.
    if (m_Loops < 0) return std::numeric_limits<float>::infinity();
    return m_Duration * static_cast<float>(m_Loops);
}

float Tween::Elapsed(bool includeLoops) const {
    double t = m_Position - m_Delay;
    if (t < 0) t = 0;
    if (includeLoops) {
        double total = Duration(true);
        return static_cast<float>(t < total ? t : total);
    }
    // The finished round is already counted: with 3 rounds of 2 s, the subtraction below would
    // give 6 - 3 * 2 = 0 instead of 2.
    if (m_Complete) return m_Duration;
    return static_cast<float>(t - static_cast<double>(m_CompletedLoops) * m_Duration);
}

void Tween::Call(const Callback& cb, const char* what) {
    if (!cb) return;
    GuardScript(
        [&] {
            const Object* target = m_Target.Get();
            return target ? fmt::format("Tween: the {} of a tween of {}", what, target->name())
                          : fmt::format("Tween: the {} of a tween", what);
        },
        cb);
}

void Tween::ApplyRound(int loop, float progress) {
    float f = progress;
    // Odd rounds run backwards: progress 0.25 in round 1 is eased as 0.75, and Apply gets 0.75 as
    // its raw progress too.
    if (m_LoopType == LoopType::Yoyo && (loop % 2) == 1) f = 1 - f;
    Apply(loop, m_Curve ? m_Curve->Evaluate(f) : Evaluate(m_Ease, f, m_Overshoot, m_Period), f);
}

void Tween::GotoPosition(double p, bool callbacks) {
    if (m_Killed) return;
    m_Position = p;
    if (!m_Started) {
        // Inside the first delay only the position is stored; no value is set and no callback
        // runs.
        if (p < m_Delay) return;
        m_Started = true;
        Startup();
        if (callbacks) Call(m_OnStart, "OnStart");
        if (m_Killed) return;
    }
    double t = p - m_Delay;
    // After a Restart m_Started is still true, so the delay check above is skipped; t is held at 0
    // and the start value is applied until the delay has passed.
    if (t < 0) t = 0;
    int loop = 0;
    float progress = 0;
    bool complete = false;
    const int rounds = m_Loops < 0 ? -1 : m_Loops;
    // Handled first because the division below needs a duration above 0. Even an endless tween
    // completes here, with one round counted.
    if (m_Duration <= 0) {
        complete = true;
        loop = rounds > 0 ? rounds - 1 : 0;
        progress = 1;
    } else if (rounds > 0 && t >= static_cast<double>(m_Duration) * rounds) {
        complete = true;
        loop = rounds - 1;
        progress = 1;
    } else {
        // This fractional count hides the int of the same name: t = 1.25 with 0.5 s rounds gives
        // 2.5, so loop 2 at progress 0.5.
        const double rounds = t / m_Duration;  // one division: the step's hot spot
        double r = std::floor(rounds);
        // Keeps the cast to int in range when an endless tween has run a huge number of rounds.
        if (r > std::numeric_limits<int>::max() - 1) r = std::numeric_limits<int>::max() - 1;
        loop = static_cast<int>(r);
        progress = static_cast<float>(rounds - r);
    }
    const int before = m_CompletedLoops;
    m_CompletedLoops = complete ? (rounds > 0 ? rounds : 1) : loop;
    ApplyRound(loop, progress);
    if (!callbacks) {
        m_Complete = complete;
        return;
    }
    if (m_Killed) return;
    Call(m_OnUpdate, "OnUpdate");
    if (m_Killed) return;
    // Runs at most once per call, and not when the position moved back to an earlier round.
    if (m_CompletedLoops > before) Call(m_OnStepComplete, "OnStepComplete");
    if (m_Killed) return;
    const bool wasComplete = m_Complete;
    // Set before OnComplete runs, so a call to Complete from that callback returns at once.
    m_Complete = complete;
    if (complete && !wasComplete) {
        Call(m_OnComplete, "OnComplete");
        if (!m_Killed && m_AutoKill && !m_Sequence) FinishKill();
    }
}

void Tween::Play() {
    m_Playing = true;
}

void Tween::Pause() {
    m_Playing = false;
}

void Tween::Restart(bool includeDelay) {
    if (m_Killed || m_Sequence) return;
    // Before the first start there are no start values to put back. m_Started is not cleared, so a
    // later run keeps the values Startup captured and does not call OnStart again.
    if (m_Started) Rewind();
    m_Position = includeDelay ? 0 : m_Delay;
    m_CompletedLoops = 0;
    m_Complete = false;
    m_Playing = true;
}

void Tween::Complete() {
    if (m_Killed || m_Complete || m_Sequence) return;
    if (m_Loops >= 0) {
        // With a delay of 1 and 2 rounds of 0.5 s this goes to position 2, where GotoPosition
        // finds the tween complete.
        GotoPosition(static_cast<double>(m_Delay) + static_cast<double>(m_Duration) * m_Loops, true);
        return;
    }
    // Endless: end the current round.
    if (!m_Started) {
        m_Started = true;
        Startup();
    }
    // For an endless tween m_CompletedLoops is also the index of the round in progress.
    ApplyRound(m_CompletedLoops, 1);
    m_Complete = true;
    Call(m_OnComplete, "OnComplete");
    if (!m_Killed && m_AutoKill) FinishKill();
}

void Tween::Kill(bool complete) {
    if (m_Killed) return;
    if (m_Sequence) {
        Console::Error("Tween: a tween inside a sequence ends with its sequence; kill the sequence");
        return;
    }
    if (complete) Complete();
    // Complete may already have killed the tween through m_AutoKill; the check keeps OnKill from
    // running twice.
    if (!m_Killed) FinishKill();
}

void Tween::FinishKill() {
    // Set first, so that a Kill from the OnKill callback returns at once instead of coming back
    // here.
    m_Killed = true;
    Tweens::MarkDirty();
    OnKilled();
    Call(m_OnKill, "OnKill");
}

}  // namespace Engine::Tweening
