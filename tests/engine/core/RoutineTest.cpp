/*
 * Runs coroutines on components and steps a TestWorld by hand, so that each resume can be tied to
 * a frame number and a simulated time. StartRoutine runs the body at once up to its first await,
 * and later steps carry it on. Small coroutines with counters and a destructor guard show how far
 * a body got and when its frame was freed. The cases cover normal completion, stopping by handle
 * or owner, exceptions, nested routines and conditions that end the routine polling them.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Engine;

namespace {
struct Owner : Component {};

// Copies share one flag through the pointer, so setting it in the test also reaches the copy held
// in the coroutine's frame.
struct FakeOp {
    std::shared_ptr<bool> done = std::make_shared<bool>(false);
    bool IsDone() const { return *done; }
};

// Records the frame in which each await resumes.
Routine Waits(std::vector<int>& frames, FakeOp op, bool& flag) {
    frames.push_back(Time::frameCount());  // runs synchronously at start
    co_await NextFrame{};
    frames.push_back(Time::frameCount());
    co_await WaitForSeconds{0.25f};
    frames.push_back(Time::frameCount());
    co_await WaitForSecondsRealtime{0.2f};
    frames.push_back(Time::frameCount());
    co_await WaitUntil{[&flag] { return flag; }};
    frames.push_back(Time::frameCount());
    co_await WaitFor(op);
    frames.push_back(Time::frameCount());
    co_await EndOfFrame{};
    frames.push_back(Time::frameCount());
}

// Counts the destruction of a coroutine's locals. It is built inside the body, so a routine that
// never starts adds nothing to the count.
struct Guard {
    int* destroyed;
    ~Guard() { ++*destroyed; }
};

// Has no exit of its own: only stopping it or destroying its owner frees the guard. The count is
// one for the synchronous start plus one for each resume.
Routine Forever(int& ticks, int& destroyed) {
    Guard g{&destroyed};
    for (;;) {
        ++ticks;
        co_await NextFrame{};
    }
}
}  // namespace

TEST(Routines, EachAwaitResumesOnItsFrame) {
    TestWorld world;
    auto* owner = GameObject::Create("O")->AddComponent<Owner>();
    std::vector<int> frames;
    FakeOp op;
    bool flag = false;
    auto handle = owner->StartRoutine(Waits(frames, op, flag));
    EXPECT_EQ(frames, (std::vector<int>{0}));
    world.Step(0.1f);  // frame 1: next frame
    EXPECT_EQ(frames, (std::vector<int>{0, 1}));
    world.StepFrames(2, 0.1f);  // time 0.3 at frame 3 >= 0.1 + 0.25? not yet at frame 3 (0.3 < 0.35)
    EXPECT_EQ(frames.size(), 2u);
    world.Step(0.1f);  // frame 4, time 0.4
    EXPECT_EQ(frames.back(), 4);
    Time::SetTimeScale(0);  // realtime still moves
    world.StepFrames(2, 0.1f);
    // The 0.2 real-time wait began at frame 4, so two steps of 0.1 end it at frame 6 although game
    // time stands still.
    EXPECT_EQ(frames.back(), 6);
    world.StepFrames(3, 0.1f);
    // During frames 7 to 9 the flag is still false, so no fifth entry may appear.
    EXPECT_EQ(frames.size(), 4u);
    flag = true;
    world.Step(0.1f);
    EXPECT_EQ(frames.back(), 10);
    world.Step(0.1f);
    // Frame 11 passes with the operation unfinished, so the last entry is still the one from frame
    // 10.
    EXPECT_EQ(frames.size(), 5u);
    *op.done = true;
    EXPECT_FALSE(handle.IsDone());
    world.Step(0.1f);  // op done: resumes in step 5, then end of frame in the same frame
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 4, 6, 10, 12, 12}));
    EXPECT_TRUE(handle.IsDone());
    EXPECT_EQ(Routines::RunningCount(), 0);
}

TEST(Routines, StopWithTheOwnerOrOnRequestWithoutResuming) {
    TestWorld world;
    int ticks = 0, destroyed = 0;
    auto* go = GameObject::Create("O");
    auto* owner = go->AddComponent<Owner>();
    owner->StartRoutine(Forever(ticks, destroyed));
    world.StepFrames(2, 0.1f);
    // One tick at the start and one in each of the two steps.
    EXPECT_EQ(ticks, 3);
    Object::DestroyImmediate(go);
    EXPECT_EQ(destroyed, 1) << "the frame is destroyed with its locals";
    world.StepFrames(2, 0.1f);
    EXPECT_EQ(ticks, 3);

    auto* other = GameObject::Create("P")->AddComponent<Owner>();
    auto h = other->StartRoutine(Forever(ticks, destroyed));
    // The routine is suspended at its first await here, so stopping it must free the frame at
    // once, without waiting for another step.
    other->StopRoutine(h);
    EXPECT_TRUE(h.IsDone());
    EXPECT_EQ(destroyed, 2);
    other->StartRoutine(Forever(ticks, destroyed));
    other->StartRoutine(Forever(ticks, destroyed));
    other->StopAllRoutines();
    EXPECT_EQ(destroyed, 4);
    EXPECT_EQ(Routines::RunningCount(), 0);
}

// The failing routine throws on its first resume, in step 1. The endless one shares its owner and
// must still reach three ticks, which shows that the exception did not leave the stepping loop or
// stop its neighbour.
TEST(Routines, AnExceptionEndsOnlyThatRoutineAndIsLogged) {
    TestWorld world;
    auto* owner = GameObject::Create("O")->AddComponent<Owner>();
    int ticks = 0, destroyed = 0;
    auto bad = []() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("routine failed");
    };
    auto h = owner->StartRoutine(bad());
    owner->StartRoutine(Forever(ticks, destroyed));
    world.StepFrames(2, 0.1f);
    EXPECT_TRUE(h.IsDone());
    EXPECT_TRUE(world.Capture().Contains("Routine of Owner threw: routine failed"));
    EXPECT_EQ(ticks, 3);
}

TEST(Routines, AChildRoutineIsAwaitedAndARoutineMayStopItselfOrItsOwner) {
    TestWorld world;
    auto* go = GameObject::Create("O");
    auto* owner = go->AddComponent<Owner>();
    std::vector<std::string> trace;
    // A coroutine lambda reads its captures from the closure object, not from its own frame. Both
    // closures are therefore named locals that outlive the steps; a temporary closure would leave
    // the captures dangling after the first await.
    auto child = [&]() -> Routine {
        trace.push_back("child start");
        co_await NextFrame{};
        trace.push_back("child end");
    };
    auto parent = [&]() -> Routine {
        co_await child();
        trace.push_back("parent after child");
        // Destroying the owner from inside the body cannot free the frame that is executing. The
        // body runs on to its next await and is dropped there, so the last push is not reached.
        Object::DestroyImmediate(go);  // its own owner
        trace.push_back("still running to the next await");
        co_await NextFrame{};
        trace.push_back("never");
    };
    owner->StartRoutine(parent());
    EXPECT_EQ(trace, (std::vector<std::string>{"child start"}));
    world.StepFrames(3, 0.1f);
    EXPECT_EQ(trace, (std::vector<std::string>{"child start", "child end", "parent after child",
                                               "still running to the next await"}));
}

TEST(Routines, ARoutineOfADeadOwnerNeverStarts) {
    TestWorld world;
    auto* owner = GameObject::Create("O")->AddComponent<Owner>();
    Ref<Object> dead = owner;
    Object::DestroyImmediate(owner);
    int ticks = 0, destroyed = 0;
    // A reference to a destroyed object is not treated like a null owner: the handle comes back
    // finished and the body is never entered, so even the guard is not built.
    auto h = StartRoutine(dead, Forever(ticks, destroyed));
    EXPECT_TRUE(h.IsDone());
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(destroyed, 0);
    auto free = StartRoutine(nullptr, Forever(ticks, destroyed));  // no owner: runs until stopped
    world.Step(0.1f);
    // One tick at the start and one in the step.
    EXPECT_EQ(ticks, 2);
    free.Stop();
    EXPECT_EQ(destroyed, 1);
}

namespace {
// The condition is taken by value, so the coroutine owns it across suspensions. The last counter
// moves only if the wait really ends, while the guard counts the frame's destruction either way.
Routine UntilThen(std::function<bool()> condition, int& after, int& destroyed) {
    Guard g{&destroyed};
    co_await WaitUntil{std::move(condition)};
    ++after;
}
Routine WhileThen(std::function<bool()> condition, int& after, int& destroyed) {
    Guard g{&destroyed};
    co_await WaitWhile{std::move(condition)};
    ++after;
}
}  // namespace

TEST(Routines, ConditionsThatOwnTheirCapturesAreFreedOnce) {
    TestWorld world;
    struct Case {
        const char* name;
        bool negate;
        bool destroyOwner;  // else the condition lets the routine go on
    } cases[] = {
        {"until, resumes", false, false},
        {"while, resumes", true, false},
        {"until, owner destroyed while waiting", false, true},
    };
    for (auto& c : cases) {
        auto* owner = GameObject::Create("O")->AddComponent<Owner>();
        bool go = false;
        int after = 0, destroyed = 0;
        std::string owned(64, 'x');  // held on the heap by the condition
        // One lambda serves both kinds of wait. With go false it gives false for "until" (false !=
        // false) and true for "while" (false != true), so both keep waiting; setting go to true
        // flips both results and lets them resume.
        std::function<bool()> condition = [&go, owned, negate = c.negate] { return go != negate && !owned.empty(); };
        auto handle = owner->StartRoutine(c.negate ? WhileThen(condition, after, destroyed)
                                                   : UntilThen(condition, after, destroyed));
        world.Step(0.1f);
        go = true;
        // The condition would already let the routine go on, so a count of 0 afterwards shows that
        // the owner's destruction wins.
        if (c.destroyOwner) Object::DestroyImmediate(owner->gameObject());
        world.Step(0.1f);
        EXPECT_EQ(after, c.destroyOwner ? 0 : 1) << c.name;
        EXPECT_EQ(destroyed, 1) << c.name;
        EXPECT_TRUE(handle.IsDone()) << c.name;
    }
}
// The condition itself ends the routine while it is being polled and then returns the value that
// would resume it. The body must not go on, and its frame must be destroyed exactly once.
TEST(Routines, AWaitConditionThatStopsItsOwnRoutineEndsItSafely) {
    TestWorld world;
    struct Case {
        const char* name;
        bool negate;
        std::function<void(Owner*, RoutineHandle&)> act;
    };
    std::vector<Case> cases = {
        {"owner destroyed", false, [](Owner* o, RoutineHandle&) { Object::DestroyImmediate(o->gameObject()); }},
        {"routine stopped", true, [](Owner*, RoutineHandle& h) { h.Stop(); }},
        {"all stopped", false, [](Owner* o, RoutineHandle&) { o->StopAllRoutines(); }},
    };
    for (auto& c : cases) {
        auto* owner = GameObject::Create("O")->AddComponent<Owner>();
        // Declared before the condition, which captures it by reference, because its value exists
        // only once StartRoutine has returned.
        RoutineHandle handle;
        int after = 0, destroyed = 0;
        auto condition = [&c, &handle, owner, negate = c.negate] {
            c.act(owner, handle);
            // True ends a WaitUntil and false ends a WaitWhile, so negating it gives the resuming
            // answer in both cases.
            return !negate;  // would let the routine go on
        };
        handle = owner->StartRoutine(c.negate ? WhileThen(condition, after, destroyed)
                                              : UntilThen(condition, after, destroyed));
        world.Step(0.1f);
        world.Step(0.1f);
        EXPECT_EQ(after, 0) << c.name;
        EXPECT_EQ(destroyed, 1) << c.name;
        EXPECT_TRUE(handle.IsDone()) << c.name;
    }
}
