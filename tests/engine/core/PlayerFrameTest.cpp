/*
 * Checks how Player runs a frame: the order of its steps, how much time reaches FixedUpdate, and
 * when posted completions, every-frame actions and routines get their turn. Most tests choose the
 * delta themselves through world.Step and read the result from a trace, a counter or Time, so they
 * do not depend on the wall clock. The last ones cover the limits of RunRealtime and the refusal
 * to start a frame inside another.
 */
#include "engine/core/Application.h"
#include "engine/core/EveryFrame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "tests/engine/core/HookTrace.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <thread>

using namespace Engine;

namespace {
// The loop has no end of its own: each resume adds one entry and suspends again, so a frame gives
// one entry. The trace is held by reference across suspensions and must outlive any frame that
// resumes the routine.
Routine FrameRoutine(Trace& t) {
    for (;;) {
        co_await NextFrame{};
        t.push_back("routine");
    }
}
Routine EndRoutine(Trace& t) {
    for (;;) {
        co_await EndOfFrame{};
        t.push_back("endOfFrame");
    }
}
}  // namespace

TEST(PlayerFrame, TheEightStepsRunInOrder) {
    TestWorld world;
    Trace trace;
    HookTrace::trace = &trace;
    auto* go = GameObject::Create("A");
    auto* t = AddTrace(go, "c");
    Player::AddHook(FrameHook::Pump, [&] { trace.push_back("pump"); });
    Player::AddHook(FrameHook::Tweens, [&] { trace.push_back("tweens"); });
    Player::AddHook(FrameHook::Layout, [&] { trace.push_back("layout"); });
    EveryFrame::Subscribe(t, [&] { trace.push_back("everyFrame"); });
    t->StartRoutine(FrameRoutine(trace));
    t->StartRoutine(EndRoutine(trace));
    world.Step(0.02f);  // first frame: Start and one fixed step
    trace.clear();

    auto* doomed = GameObject::Create("D");
    AddTrace(doomed, "d");
    // D has to start before the measured frame, or that frame would show its Start and lack its
    // FixedUpdate.
    world.Step(0.001f);  // d starts this frame
    trace.clear();
    Player::PostCompletion([&] { trace.push_back("completion"); });
    Object::Destroy(doomed);
    Time::SetTimeScale(1);
    // The 0.001 left over makes 0.021, which still holds one fixed step. D was marked for
    // destruction before the frame, yet it runs through LateUpdate; its closing hooks fall between
    // that and layout.
    world.Step(0.02f);
    EXPECT_EQ(trace, (Trace{"pump", "completion", "c.FixedUpdate", "d.FixedUpdate", "c.Update", "d.Update",
                            "everyFrame", "routine", "tweens", "c.LateUpdate", "d.LateUpdate", "d.OnDisable",
                            "d.OnDestroy", "layout", "endOfFrame"}));
    // trace is declared after world and so dies first. The pointer must be cleared before the end
    // of world runs the remaining hooks.
    HookTrace::trace = nullptr;
}

TEST(PlayerFrame, FixedStepsAccumulateAndCarryTheRemainder) {
    TestWorld world;
    Trace trace;
    HookTrace::trace = &trace;
    AddTrace(GameObject::Create("A"), "a");
    auto fixedCount = [&] { return std::count(trace.begin(), trace.end(), "a.FixedUpdate"); };
    // A frame of zero length gets Start out of the way without adding any fixed time.
    world.Step(0);      // Start
    world.Step(0.05f);  // 2 steps, 0.01 carried
    EXPECT_EQ(fixedCount(), 2);
    world.Step(0.01f);  // 0.02 reached
    EXPECT_EQ(fixedCount(), 3);
    world.Step(0.019f);
    EXPECT_EQ(fixedCount(), 3);
    Time::SetTimeScale(0.5f);
    // The scale applies before the time is added up: 0.04 * 0.5 = 0.02, and with the 0.019 carried
    // that makes 0.039, enough for one step but not two.
    world.Step(0.04f);  // 0.019 + 0.02 scaled
    EXPECT_EQ(fixedCount(), 4);
    HookTrace::trace = nullptr;
}

TEST(PlayerFrame, FixedStepsOfOneFrameAreBoundedAndTheBacklogDropped) {
    TestWorld world;
    Trace trace;
    HookTrace::trace = &trace;
    AddTrace(GameObject::Create("A"), "a");
    auto fixedCount = [&] { return std::count(trace.begin(), trace.end(), "a.FixedUpdate"); };
    world.Step(0);  // Start
    // A huge time scale or a tiny fixed step would otherwise keep one frame busy for ever.
    Time::SetTimeScale(1e12f);
    // A third of a second at this scale would ask for about 1.7e13 fixed steps, so the count must
    // stop at the limit.
    world.Step(1.0f / 3);
    EXPECT_EQ(fixedCount(), Player::kMaxFixedStepsPerFrame);
    Time::SetTimeScale(1);
    world.Step(0.02f);
    EXPECT_EQ(fixedCount(), Player::kMaxFixedStepsPerFrame + 1) << "the backlog is not carried";
    Time::SetFixedDeltaTime(1e-30f);
    // 0.02 / 1e-30 again asks for far more than the limit. The total is then two full limits plus
    // the one ordinary step between them.
    world.Step(0.02f);
    EXPECT_EQ(fixedCount(), 2 * Player::kMaxFixedStepsPerFrame + 1);
    HookTrace::trace = nullptr;
}

TEST(PlayerFrame, TimeScaleScalesDeltaAndTimeButNotUnscaledOrRealtime) {
    TestWorld world;
    struct Reader : Component {
        float fixedDelta = -1;
        void FixedUpdate() override { fixedDelta = Time::deltaTime(); }
    };
    auto* r = GameObject::Create("R")->AddComponent<Reader>();
    world.Step(0);  // Start
    Time::SetTimeScale(0.5f);
    world.Step(0.1f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(Time::time(), 0.05f);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.1f);
    // Even the realtime clock follows the given step here.
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 0.1f);
    EXPECT_FLOAT_EQ(r->fixedDelta, 0.02f) << "deltaTime reads the fixed step inside FixedUpdate";
    EXPECT_EQ(Time::frameCount(), 2);

    // A negative scale is refused with a log line, and the old value of 0.5 stays in force.
    Time::SetTimeScale(-1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    EXPECT_TRUE(world.Capture().Contains("Time.timeScale"));
    // Zero is a valid scale: scaled time stands still at 0.05 while unscaled time goes on to 0.2.
    Time::SetTimeScale(0);
    world.Step(0.1f);
    EXPECT_FLOAT_EQ(Time::time(), 0.05f);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.2f);
}

TEST(PlayerFrame, CompletionsArriveInPostedOrderAndOnlyInStepTwo) {
    TestWorld world;
    Trace trace;
    std::thread worker([] {
        for (int i = 0; i < 3; ++i) Player::PostCompletion([i] { (void)i; });
    });
    // Joining first makes sure the worker's three completions are queued before the ones below.
    worker.join();
    Player::PostCompletion([&] {
        trace.push_back("a");
        EXPECT_EQ(Player::CurrentStep(), FrameStep::Completions);
        Player::PostCompletion([&] { trace.push_back("chained"); });
    });
    Player::PostCompletion([&] { trace.push_back("b"); });
    EXPECT_TRUE(trace.empty());
    world.Step(0.01f);
    EXPECT_EQ(trace, (Trace{"a", "b"})) << "a completion posted while delivering waits a frame";
    world.Step(0.01f);
    EXPECT_EQ(trace, (Trace{"a", "b", "chained"}));
    EXPECT_EQ(Player::PendingCompletions(), 0);
}

TEST(PlayerFrame, EveryFrameRunsUntilTheOwnerIsDestroyed) {
    TestWorld world;
    auto* owner = GameObject::Create("Owner");
    int calls = 0;
    EveryFrame::Subscribe(owner, [&] { ++calls; });
    // It throws in every frame, and calls still reaches 3, so one failing action does not end the
    // others' turns.
    EveryFrame::Subscribe(owner, [&] { throw std::runtime_error("bad action"); });
    world.StepFrames(3, 0.01f);
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(world.Capture().Contains("bad action"));
    Object::Destroy(owner);
    world.StepFrames(3, 0.01f);
    EXPECT_EQ(calls, 4) << "the frame of the deferred destroy still runs it";
    EXPECT_EQ(EveryFrame::Count(), 0);
}

TEST(PlayerFrame, StepSecondsEndsOnTheTotalWithAShortLastFrame) {
    TestWorld world;
    // The frames are 0.3, 0.3, 0.3 and 0.1: the last is cut short so that time ends on 1.0 instead
    // of 1.2.
    world.StepSeconds(1.0f, 0.3f);
    EXPECT_EQ(Time::frameCount(), 4);
    EXPECT_NEAR(Time::time(), 1.0f, 1e-5);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 0.1f, 1e-5);
}

TEST(PlayerFrame, RunRealtimeHonoursQuitAndFrameLimits) {
    TestWorld world;
    int frames = 0;
    struct Quitter : Component {
        int* frames = nullptr;
        void Update() override {
            // Quit does not break off the frame: the third one is completed and counted, and then
            // the loop ends.
            if (++*frames == 3) Application::Quit();
        }
    };
    GameObject::Create("Q")->AddComponent<Quitter>()->frames = &frames;
    EXPECT_EQ(Player::RunRealtime(100), 3);
    EXPECT_TRUE(Application::isQuitting());
    // Clears the quitting state, so that the next run can go its two frames.
    Application::Reset();
    EXPECT_EQ(Player::RunRealtime(2), 2);
    // A limit of 0 runs no frame, of frames or of seconds.
    EXPECT_EQ(Player::RunRealtime(0), 0);
    EXPECT_EQ(Player::RunRealtime(-1, 0), 0);
    // 3 + 2 + 0 + 0 frames. The counter passes 3 only once, so Quit is not called again in the
    // second run.
    EXPECT_EQ(frames, 5);
}

TEST(PlayerFrame, StepInsideAFrameIsRefused) {
    TestWorld world;
    struct Nested : Component {
        int ran = -1;
        void Update() override {
            // Refused with a log line, so frameCount stays at 1 for the outer frame.
            Player::Step(0.1f);
            ran = Player::RunRealtime();  // no limit: would never return if it looped
        }
    };
    auto* n = GameObject::Create("N")->AddComponent<Nested>();
    world.Step(0.01f);
    EXPECT_EQ(Time::frameCount(), 1);
    // ran starts at -1, so 0 shows that RunRealtime was reached and came back without running a
    // frame.
    EXPECT_EQ(n->ran, 0);
    EXPECT_TRUE(world.Capture().Contains("inside a frame"));
}
