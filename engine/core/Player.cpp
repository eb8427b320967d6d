/*
 * Runs a frame as a fixed sequence of steps in Player::Step and holds the queues those steps
 * drain: posted completions, deferred destroys, objects awaiting release and four hook lists.
 * g_Frame.step records the running step, which is how a nested Step gets refused. The other run
 * functions repeat Step with different delta times. Only the completion queue has a mutex;
 * everything else is plain state for the main thread.
 */
#include "engine/core/Player.h"

#include "engine/core/Input.h"

#include "engine/core/Application.h"
#include "engine/core/ComponentLife.h"
#include "engine/core/EveryFrame.h"
#include "engine/core/MainThread.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/WalkList.h"

#include <chrono>
#include <cmath>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine {
namespace {

struct HookEntry {
    int id;
    std::function<void()> fn;
};

struct FrameState {
    FrameStep step = FrameStep::Idle;
    double fixedAccumulator = 0;
    std::vector<std::weak_ptr<Object>> pendingDestroy;
    std::vector<std::shared_ptr<void>> dead;       // destroyed this frame, released at its end
    std::vector<std::shared_ptr<void>> releasing;  // swapped with dead while releasing
    std::vector<std::function<void()>> delivering;
};
FrameState g_Frame;

std::mutex g_CompletionMutex;
std::vector<std::function<void()>> g_Completions;

WalkList<HookEntry> g_PumpHooks;
WalkList<HookEntry> g_TweenHooks;
WalkList<HookEntry> g_LayoutHooks;
WalkList<HookEntry> g_RenderHooks;
int g_NextHookId = 1;
Player::FrameWait g_FrameWait;

WalkList<HookEntry>& HookList(FrameHook point) {
    switch (point) {
        case FrameHook::Pump:
            return g_PumpHooks;
        case FrameHook::Tweens:
            return g_TweenHooks;
        case FrameHook::Layout:
            return g_LayoutHooks;
        case FrameHook::Render:
            return g_RenderHooks;
    }
    return g_PumpHooks;
}

void RunHooks(WalkList<HookEntry>& list, const char* what) {
    list.Walk([what](HookEntry& h) { GuardedCall(what, h.fn); });
}

// The batch is swapped out and the lock dropped before any callback runs, so a callback may call
// PostCompletion without deadlock. If A posts B, A runs now and B in the next frame.
void DeliverCompletions() {
    {
        std::lock_guard<std::mutex> lock(g_CompletionMutex);
        g_Frame.delivering.swap(g_Completions);
    }
    for (auto& c : g_Frame.delivering) GuardedCall("Async completion", c);
    g_Frame.delivering.clear();
}

void RunDeferredDestroys() {
    // Index loop with the size read again each turn, because destroying an object may queue more,
    // which could invalidate iterators. An object that has already died is skipped by the failed
    // lock.
    for (size_t i = 0; i < g_Frame.pendingDestroy.size(); ++i) {
        if (auto obj = g_Frame.pendingDestroy[i].lock()) Object::DestroyImmediate(obj.get());
    }
    g_Frame.pendingDestroy.clear();
}

void ReleaseDead() {
    // Releasing may destroy more (destructors); loop until nothing is left.
    for (int guard = 0; guard < 100 && !g_Frame.dead.empty(); ++guard) {
        // Swapping leaves dead free to take new entries during this round. After 100 rounds
        // whatever is left waits for the next call.
        g_Frame.releasing.swap(g_Frame.dead);
        for (auto& p : g_Frame.releasing) ComponentLife::ReleaseLinks(*static_cast<Object*>(p.get()));
        g_Frame.releasing.clear();
    }
}

struct StepScope {
    explicit StepScope(FrameStep s) { g_Frame.step = s; }
};

}  // namespace

void Player::Step(float dt) {
    AssertMainThread();
    if (g_Frame.step != FrameStep::Idle) {
        Console::Error("Player.Step called inside a frame; ignored");
        return;
    }
    if (!(dt >= 0) || std::isinf(dt)) dt = 0;

    g_Frame.step = FrameStep::Time;
    Time::Advance(dt);
    // After Time::Advance, because touch times are taken from the new unscaled time.
    Input::BeginFrame();

    g_Frame.step = FrameStep::Completions;
    // Pumps run first, so a completion one of them posts is delivered in this same frame.
    RunHooks(g_PumpHooks, "Frame pump");
    DeliverCompletions();

    g_Frame.step = FrameStep::Fixed;
    g_Frame.fixedAccumulator += Time::deltaTime();
    const double fixed = Time::fixedDeltaTime();
    // With 0.02 s steps, a 0.05 s frame runs two and carries 0.01; the next 0.05 s frame then runs
    // three. The small tolerance counts a sum that rounding left just short of a step, and can
    // leave the accumulator slightly negative, hence the clamp below.
    for (int steps = 0; g_Frame.fixedAccumulator + 1e-7 >= fixed; ++steps) {
        if (steps == kMaxFixedStepsPerFrame) {
            g_Frame.fixedAccumulator = 0;
            break;
        }
        g_Frame.fixedAccumulator -= fixed;
        Time::BeginFixedStep();
        ComponentLife::WalkFixedUpdate();
        Time::EndFixedStep();
    }
    if (g_Frame.fixedAccumulator < 0) g_Frame.fixedAccumulator = 0;

    g_Frame.step = FrameStep::Update;
    ComponentLife::RunPendingStarts();
    ComponentLife::WalkUpdate();
    EveryFrame::Run();

    g_Frame.step = FrameStep::Routines;
    Routines::ResumeFrame();

    g_Frame.step = FrameStep::Tweens;
    RunHooks(g_TweenHooks, "Tween update");

    g_Frame.step = FrameStep::LateUpdate;
    ComponentLife::WalkLateUpdate();

    g_Frame.step = FrameStep::EndOfFrame;
    // Before layout and render, so objects queued for destruction earlier in the frame are gone by
    // then; the second pass takes what the hooks and end-of-frame routines queued.
    RunDeferredDestroys();
    RunHooks(g_LayoutHooks, "Layout rebuild");
    RunHooks(g_RenderHooks, "Camera render");
    Routines::ResumeEndOfFrame();
    RunDeferredDestroys();
    ReleaseDead();
    SceneManager::ReleaseRetired();
    ComponentLife::Compact();

    g_Frame.step = FrameStep::Idle;
}

void Player::StepFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) Step(dt);
}

void Player::StepSeconds(float total, float dt) {
    if (!(dt > 0)) {
        Console::Error("Player.StepSeconds: the frame time {} is not positive", dt);
        return;
    }
    // A total of 1 with dt 0.4 gives frames of 0.4, 0.4 and 0.2. A remainder up to 1e-6 counts as
    // rounding and runs no frame.
    double left = total;
    while (left > 1e-6) {
        float d = left < dt ? static_cast<float>(left) : dt;
        Step(d);
        left -= d;
    }
}

int Player::RunRealtime(int maxFrames, double maxSeconds) {
    if (g_Frame.step != FrameStep::Idle) {
        Console::Error("Player.RunRealtime called inside a frame; ignored");
        return 0;
    }
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto last = start;
    int frames = 0;
    while (!Application::isQuitting()) {
        if (maxFrames >= 0 && frames >= maxFrames) break;
        auto frameStart = Clock::now();
        if (maxSeconds >= 0 && std::chrono::duration<double>(frameStart - start).count() >= maxSeconds) break;
        // Measured from frame start to frame start, so the wait below is part of the next delta;
        // the first one is close to 0.
        double dt = std::chrono::duration<double>(frameStart - last).count();
        last = frameStart;
        Step(static_cast<float>(std::min(dt, 1.0 / 3.0)));
        ++frames;
        int target = Time::targetFrameRate();
        if (target > 0) {
            // The due time counts from the frame's start: at 50 frames per second, a frame that
            // took 8 ms waits 12. A due time already past does not sleep.
            auto next =
                frameStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / target));
            if (g_FrameWait) GuardedCall("Frame wait", [&] { g_FrameWait(next); });
            std::this_thread::sleep_until(next);
        }
    }
    return frames;
}

void Player::SetFrameWait(FrameWait wait) {
    g_FrameWait = std::move(wait);
}

bool Player::HasFrameWait() {
    return static_cast<bool>(g_FrameWait);
}

void Player::PostCompletion(std::function<void()> completion) {
    if (!completion) return;
    std::lock_guard<std::mutex> lock(g_CompletionMutex);
    g_Completions.push_back(std::move(completion));
}

int Player::PendingCompletions() {
    std::lock_guard<std::mutex> lock(g_CompletionMutex);
    return static_cast<int>(g_Completions.size());
}

int Player::AddHook(FrameHook point, std::function<void()> hook) {
    // ResetForTests does not rewind this counter, so an id kept across a reset does not match a
    // newer hook.
    int id = g_NextHookId++;
    HookList(point).Add(HookEntry{id, std::move(hook)});
    return id;
}

void Player::RemoveHook(int id) {
    for (auto point : {FrameHook::Pump, FrameHook::Tweens, FrameHook::Layout, FrameHook::Render})
        HookList(point).RemoveFirstIf([id](const HookEntry& h) { return h.id == id; });
}

bool Player::HasHook(int id) {
    bool found = false;
    for (auto point : {FrameHook::Pump, FrameHook::Tweens, FrameHook::Layout, FrameHook::Render})
        HookList(point).Walk([&](HookEntry& h) { found = found || h.id == id; });
    return found;
}

FrameStep Player::CurrentStep() {
    return g_Frame.step;
}

void Player::QueueDestroy(Object* obj) {
    auto w = obj->weak_from_this();
    if (w.expired()) {
        Object::DestroyImmediate(obj);  // not owned by the engine's tree: nothing to defer
        return;
    }
    g_Frame.pendingDestroy.push_back(std::move(w));
}

// ReleaseDead casts the stored pointer straight back to Object, so it must be the address of the
// Object part.
void Player::KeepUntilEndOfFrame(std::shared_ptr<void> dead) {
    if (dead) g_Frame.dead.push_back(std::move(dead));
}

void Player::Shutdown() {
    AssertMainThread();
    FrameStep saved = g_Frame.step;
    g_Frame.step = FrameStep::EndOfFrame;
    SceneManager::DestroyAll();
    Routines::Clear();
    EveryFrame::Clear();
    {
        // Cleared after DestroyAll, so completions and destroys queued by the teardown hooks are
        // dropped as well.
        std::lock_guard<std::mutex> lock(g_CompletionMutex);
        g_Completions.clear();
    }
    g_Frame.pendingDestroy.clear();
    ReleaseDead();
    ComponentLife::Clear();
    g_Frame.step = saved == FrameStep::Idle ? FrameStep::Idle : saved;
}

void Player::ResetForTests() {
    SetMainThread();
    // Forced to Idle so that Shutdown, which restores the step it found, leaves Idle even after a
    // frame was cut short.
    g_Frame.step = FrameStep::Idle;
    Shutdown();
    g_PumpHooks.Clear();
    g_TweenHooks.Clear();
    g_LayoutHooks.Clear();
    g_RenderHooks.Clear();
    g_FrameWait = nullptr;
    g_Frame.fixedAccumulator = 0;
    Time::Reset();
    Screen::Reset();
    Input::Reset();
    Application::Reset();
}

}  // namespace Engine
