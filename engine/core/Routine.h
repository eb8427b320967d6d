#pragma once
// Routines: C++20 coroutines resumed by the frame loop.
//
//   Engine::Routine Blink(Engine::GameObject* go) {
//       for (;;) {
//           go->SetActive(!go->activeSelf());
//           co_await Engine::WaitForSeconds{0.5f};      // scaled time
//       }
//   }
//   auto handle = Engine::StartRoutine(component, Blink(go));   // runs to its first await now
//
// Awaitables:
//   NextFrame{}                 resumes in frame step 5 of the next frame
//   WaitForSeconds{s}           scaled time: resumes in step 5 of the first frame with time >= start + s
//   WaitForSecondsRealtime{s}   the same with realtimeSinceStartup
//   WaitUntil{pred}             resumes in step 5 of the first later frame where pred() is true
//   WaitWhile{pred}             ... where pred() is false
//   EndOfFrame{}                resumes in step 8 of this frame (of the next one when awaited in
//                               step 8 or between frames)
//   WaitFor(op)                 any copyable op with IsDone(): resumes in step 5 once op.IsDone()
//   another Routine             starts it as a child with the same owner and waits for its end
// Every await suspends: nothing resumes inside the co_await itself (except a child routine that
// ends before its first await).
//
// A routine stops (its frame is destroyed without resuming it, running local destructors) when
// its owner is destroyed, on StopRoutine, or on StopAllRoutines of the owner. An exception
// escaping a routine is written to the console as an error and ends that routine only.

#include "engine/core/Ref.h"

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace Engine {

struct NextFrame {};
struct EndOfFrame {};
struct WaitForSeconds {
    float seconds = 0;
};
struct WaitForSecondsRealtime {
    float seconds = 0;
};
// The conditions are built by a constructor, not as aggregates: GCC 12 destroys a braced aggregate
// awaited in place ("co_await WaitUntil{f}") twice, freeing the condition's captures twice. It
// does the same to a lambda written inside a co_await whose captures own something (a string, a
// shared_ptr, a Ref): name such a lambda before the co_await and pass the name.
struct WaitUntil {
    WaitUntil() = default;
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, WaitUntil>) WaitUntil(F&& f) : predicate(std::forward<F>(f)) {}
    std::function<bool()> predicate;
};
struct WaitWhile {
    WaitWhile() = default;
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, WaitWhile>) WaitWhile(F&& f) : predicate(std::forward<F>(f)) {}
    std::function<bool()> predicate;
};

// Waits for an async operation: anything copyable with a const IsDone().
template <class Op>
WaitUntil WaitFor(Op op) {
    return WaitUntil{[op = std::move(op)]() { return op.IsDone(); }};
}

class RoutineState;

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& o) noexcept : m_Handle(std::exchange(o.m_Handle, {})) {}
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();  // a routine never started is destroyed unrun

    Handle Release() { return std::exchange(m_Handle, {}); }

private:
    explicit Routine(Handle h) : m_Handle(h) {}
    Handle m_Handle;

public:
    enum class WaitKind { None, NextFrame, EndOfFrame, ScaledTime, RealTime, Predicate };

    struct promise_type {
        RoutineState* state = nullptr;  // set when started; the state owns the frame
        WaitKind wait = WaitKind::None;
        int waitFrame = 0;            // frame in which the await began
        double waitUntil = 0;         // for the timed waits
        std::function<bool()> ready;  // for the predicate waits
        bool negate = false;          // WaitWhile

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        struct Suspend {
            bool ready = false;
            bool await_ready() const noexcept { return ready; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        Suspend await_transform(NextFrame);
        Suspend await_transform(EndOfFrame);
        Suspend await_transform(WaitForSeconds w);
        Suspend await_transform(WaitForSecondsRealtime w);
        Suspend await_transform(WaitUntil w);
        Suspend await_transform(WaitWhile w);
        Suspend await_transform(Routine child);
        Suspend WaitOnPredicate(std::function<bool()> predicate, bool whileTrue);
    };
};

// The result of StartRoutine: IsDone once the routine ended, was stopped or lost its owner.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : m_State(std::move(s)) {}
    bool IsDone() const;
    bool IsValid() const { return m_State != nullptr; }
    void Stop() const;
    bool operator==(const RoutineHandle& o) const { return m_State == o.m_State; }

private:
    std::shared_ptr<RoutineState> m_State;
};

// Starts routine for owner (null owner: runs until it ends or is stopped). Runs it at once up
// to its first await.
RoutineHandle StartRoutine(Ref<Object> owner, Routine routine);
void StopRoutine(const RoutineHandle& handle);
void StopAllRoutines(const Object* owner);

// Called by the frame loop.
class Routines {
public:
    static void ResumeFrame();       // step 5
    static void ResumeEndOfFrame();  // step 8
    static void Clear();             // destroys every routine (reset)
    static int RunningCount();
};

}  // namespace Engine
