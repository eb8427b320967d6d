#pragma once
// Tween: something that changes over time, advanced by the tween step once a frame while it is
// playing: frame step 6, after the components' Update and before LateUpdate, tweens in the order
// they were made. Several tweens of one value all run; the one advanced last wins. A tween runs its delay, then `loops`
// rounds of `duration` seconds each (-1: without end), easing its progress each round. Rounds restart, go back and
// forth (yoyo, the ease mirrored on the way back) or add up (incremental: each round continues from where the last
// ended). A tween made during a tween step first advances in the next one; a duration of 0
// completes in the next tween step, never inside the call that made it.
//
// Start values: read at the tween's first update, when its delay has run out, not when it is
// made (a tween from "the current alpha" starts from the alpha of that frame).
//
// Time: scaled (Time::deltaTime) unless SetUpdate(true) asks for unscaled time. A tween runs on
// while its target is inactive.
// Target: a tween may name an engine object (SetTarget); it holds it weakly, and once the object
// is destroyed the tween ends at its next step silently: no value is set, no callback runs.
//
// Callbacks, in the order they run in a step: OnStart (the first time it starts, after the
// delay), OnUpdate (every step that set a value), OnStepComplete (each finished round),
// OnComplete (once, at the end), OnKill (when it leaves the tween list, complete or not). An
// exception from a callback is logged and the tween goes on.
//
// Control: Pause and Play; Restart goes back to the start values (its delay again unless
// includeDelay is false) and plays; Complete jumps to the end; Kill(complete) ends it, first
// jumping to the end and completing when complete is true. A finished tween is killed unless
// SetAutoKill(false) keeps it for a Restart. A tween inside a sequence is driven by the sequence.
//
//   auto t = Tweens::To<float>([&] { return alpha; }, [&](float v) { alpha = v; }, 1.0f, 0.5f);
//   t->SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo).SetTarget(image);
//
// Tweens of engine objects (fades, moves, jumps, paths, scroll positions, ...) come ready-made
// from Shortcuts.h.

#include "engine/core/AnimationCurve.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

#include <functional>
#include <memory>

namespace Engine::Tweening {

enum class LoopType { Restart = 0, Yoyo = 1, Incremental = 2 };

class Sequence;

class Tween : public std::enable_shared_from_this<Tween> {
public:
    using Callback = std::function<void()>;

    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    Tween& SetEase(Ease ease, float overshootOrAmplitude = kDefaultOvershoot, float period = 0);
    Tween& SetEase(int32_t code) { return SetEase(EaseFromCode(code)); }
    // Eases by a curve read at the round's progress (0..1): the curve's value is the share of the
    // change. A curve without keys eases linearly.
    Tween& SetEase(AnimationCurve curve);
    Tween& SetDelay(float seconds);                                 // negative or NaN: 0
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1 endless; 0 counts as 1
    Tween& SetUpdate(bool ignoreTimeScale);
    Tween& SetTarget(Ref<Object> target);
    Tween& SetAutoKill(bool autoKill);
    Tween& OnStart(Callback cb);
    Tween& OnUpdate(Callback cb);
    Tween& OnStepComplete(Callback cb);
    Tween& OnComplete(Callback cb);
    Tween& OnKill(Callback cb);

    void Play();
    void Pause();
    void Restart(bool includeDelay = true);
    void Complete();
    void Kill(bool complete = false);

    bool IsActive() const { return !m_Killed; }
    bool IsPlaying() const { return !m_Killed && m_Playing && !m_Complete; }
    bool IsComplete() const { return m_Complete; }
    bool IsInSequence() const { return m_Sequence != nullptr; }
    bool hasTarget() const { return m_HasTarget; }
    Object* target() const { return m_Target.Get(); }
    bool TargetIs(const Object* obj) const;

    Ease ease() const { return m_Ease; }
    float delay() const { return m_Delay; }
    int loops() const { return m_Loops; }
    LoopType loopType() const { return m_LoopType; }
    bool ignoreTimeScale() const { return m_IgnoreTimeScale; }
    // One round's length, or with includeLoops the whole run after the delay (infinity when endless).
    float Duration(bool includeLoops = true) const;
    // Time since the start of the current round, or with includeLoops since the end of the delay.
    float Elapsed(bool includeLoops = true) const;
    int CompletedLoops() const { return m_CompletedLoops; }

protected:
    Tween() = default;

    // Captures the start values; runs once, when the tween first leaves its delay.
    virtual void Startup() {}
    // Sets the value for round `loop` at eased share `eased` (0 start, 1 end of the round).
    virtual void Apply(int loop, float eased, float rawProgress) = 0;
    // Puts back the start values (a sequence rewinds its children).
    virtual void Rewind() { ApplyRound(0, 0); }
    // After the tween left the list (a sequence ends its children).
    virtual void OnKilled() {}

    float m_Duration = 0;

private:
    friend class Sequence;
    friend class Tweens;

    // Moves to position p (seconds since the start, delay included) and runs the callbacks.
    void GotoPosition(double p, bool callbacks);
    void ApplyRound(int loop, float progress);
    void Call(const Callback& cb, const char* what);
    bool TargetDead() const { return m_HasTarget && m_Target.Get() == nullptr; }
    void KillSilently() { m_Killed = true; }
    void FinishKill();  // marks killed and runs OnKill

    Ease m_Ease = Ease::Unset;
    std::shared_ptr<const AnimationCurve> m_Curve;  // when set, it eases in place of m_Ease
    float m_Overshoot = kDefaultOvershoot;
    float m_Period = 0;
    float m_Delay = 0;
    int m_Loops = 1;
    LoopType m_LoopType = LoopType::Restart;
    bool m_IgnoreTimeScale = false;
    bool m_AutoKill = true;
    bool m_HasTarget = false;
    Ref<Object> m_Target;
    Callback m_OnStart, m_OnUpdate, m_OnStepComplete, m_OnComplete, m_OnKill;

    double m_Position = 0;
    int m_CompletedLoops = 0;
    bool m_Started = false;
    bool m_Playing = true;
    bool m_Complete = false;
    bool m_Killed = false;
    Sequence* m_Sequence = nullptr;  // the sequence that owns it, if any
};

}  // namespace Engine::Tweening
