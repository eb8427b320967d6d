#pragma once
// Player: runs frames. One frame, in this order:
//   1 advance time (Time)
//   2 pumps (FrameHook::Pump: HTTP and the like), then the async completions posted before this
//     step began, in the order they were posted (completions posted while delivering wait for
//     the next frame)
//   3 fixed steps: scaled time accumulates; FixedUpdate once per whole fixedDeltaTime (0.02 s),
//     the remainder carries to the next frame. At most kMaxFixedStepsPerFrame run in one frame;
//     a backlog beyond them (a huge timeScale, a tiny fixedDeltaTime) is dropped, not carried,
//     so the frame always ends
//   4 Start of components not yet started, then Update; then the EveryFrame subscriptions
//   5 routines waiting on the frame (next frame, seconds, predicates, async operations) resume
//   6 tweens advance (FrameHook::Tweens)
//   7 LateUpdate
//   8 end of frame: deferred destroys, layout rebuilds (FrameHook::Layout), the cameras render
//     (FrameHook::Render), end-of-frame routines, then objects destroyed during the frame are
//     released
// Tests step frames with a chosen delta; the app runs them from the wall clock, and between two
// frames waits in the frame wait (SetFrameWait), which lets network transfers go on without
// running any callback: what they complete is delivered in the next frame's step 2.

#include <chrono>
#include <functional>
#include <memory>

namespace Engine {

class Object;

enum class FrameHook { Pump, Tweens, Layout, Render };
enum class FrameStep {
    Idle = 0,
    Time = 1,
    Completions = 2,
    Fixed = 3,
    Update = 4,
    Routines = 5,
    Tweens = 6,
    LateUpdate = 7,
    EndOfFrame = 8
};

class Player {
public:
    static constexpr int kMaxFixedStepsPerFrame = 1000;

    // One frame with dt seconds of unscaled time (negative or NaN counts as 0).
    static void Step(float dt);
    static void StepFrames(int frames, float dt);
    // Frames of dt until total seconds have passed (the last frame may be shorter).
    static void StepSeconds(float total, float dt);

    // Runs frames from the wall clock until Application::Quit, maxFrames frames or maxSeconds
    // seconds (a negative limit is none; 0 runs no frame). Throttles to Time::targetFrameRate when it is > 0.
    // A frame longer than 1/3 s counts as 1/3 s. Returns the number of frames run.
    static int RunRealtime(int maxFrames = -1, double maxSeconds = -1);

    // What RunRealtime does between frames until the next one is due (it sleeps out whatever time
    // the wait leaves). The HTTP client installs one that runs its transfers meanwhile. Main thread;
    // ResetForTests removes it.
    using FrameWait = std::function<void(std::chrono::steady_clock::time_point until)>;
    static void SetFrameWait(FrameWait wait);
    static bool HasFrameWait();

    // Queues an async completion for frame step 2. Safe from any thread.
    static void PostCompletion(std::function<void()> completion);
    static int PendingCompletions();

    // Registers a hook for one point of the frame; returns an id for RemoveHook.
    static int AddHook(FrameHook point, std::function<void()> hook);
    static void RemoveHook(int id);
    // True while the hook is registered (ResetForTests removes every hook).
    static bool HasHook(int id);

    // The step running now (Idle between frames).
    static FrameStep CurrentStep();

    // Destroys every scene and object (hooks run), drops routines, subscriptions, completions
    // and objects waiting for release. The app calls it before exit.
    static void Shutdown();
    // Shutdown, then time, screen and quit flag back to their start values, hooks removed and
    // the calling thread made the main thread. Tests call it (TestWorld does) to stay independent.
    static void ResetForTests();

    // Internal: deferred destroys and the release of destroyed objects.
    static void QueueDestroy(Object* obj);
    static void KeepUntilEndOfFrame(std::shared_ptr<void> dead);
};

inline void ResetForTests() {
    Player::ResetForTests();
}

}  // namespace Engine
