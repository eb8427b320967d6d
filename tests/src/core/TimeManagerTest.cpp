#include "src/core/TimeManager.h"

#include "engine/core/Component.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/script/ScriptError.h"
#include "src/core/ClassObjectPool.h"
#include "src/core/FrameworkSlots.h"
#include "src/core/TimeAction.h"
#include "tests/src/core/TimerTrace.h"
#include "tests/support/TestWorld.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using Quarn::BaseAction;
using Quarn::Framework;
using Quarn::TimeAction;

namespace {

// Evaluates the timers the way the entry component does: every frame and every fixed step.
class TimerDriver final : public Engine::Component {
protected:
    void Update() override { Framework.Time->OnUpdate(); }
    void FixedUpdate() override { Framework.Time->OnUpdate(); }
};

// A fresh engine with the pool and time managers in their slots and a started driver, at time 0.
class TimerWorld {
public:
    // With fixedDt left at 1000 no fixed step falls due, as the clocks here stay within a few
    // seconds, and evaluations come from Update alone. The slots are filled before the driver is
    // added because the driver reads Framework.Time whenever it runs.
    explicit TimerWorld(float fixedDt = 1000.f) {
        Framework = {};
        Framework.ClassObjects = std::make_shared<Quarn::ClassObjectPool>();
        Framework.Time = std::make_shared<Quarn::TimeManager>();
        Engine::Time::SetFixedDeltaTime(fixedDt);
        Engine::GameObject::Create("Timers")->AddComponent<TimerDriver>();
        world.Step(0);  // the driver's Start
    }
    // This body runs before the world member is destroyed, so the slots are emptied while the
    // engine still stands. The world must not be stepped after that, since the driver would find
    // no time manager.
    ~TimerWorld() { Framework = {}; }

    Quarn::TimeManager& Time() { return *Framework.Time; }

    TestWorld world;
};

using TimerTrace::At;
using TimerTrace::Recorder;
using TimerTrace::Trace;

// One timer, its clock settings and the exact trace it must leave. The times are multiples of
// 0.125, which a float holds exactly, so labels and comparisons with == need no tolerance.
struct TimelineRow {
    const char* name;
    float delay, interval;
    int loop;
    bool timeout;   // SetTimeout with the object "payload" in place of Init + Run
    float frameDt;  // every frame
    float fixedDt;  // fixed steps (1000: none)
    float until;    // frames run while time < until
    float pauseAt;  // after the frame that reaches this time (< 0: never)
    float resumeAt;
    Trace expected;
};

// In the last row the update at 0.75 adds no tick: the fixed step has just ticked at that same
// time, and with interval 0 the next tick is due at 0.75, which the clock has reached but not
// passed.
TEST(TimeManager, TimelineOnTheFrameClock) {
    // Traced for the first row: the start is due at 1, and 1 is not past 1, so it comes at 1.25.
    // The first tick follows at 1.5 and makes the next one due at 2, which gives 2.25. That one
    // makes the last due at 2.75, which gives 3. Completion shares the evaluation of the last
    // tick.
    const std::vector<TimelineRow> rows = {
        {"delay 1, interval 0.5, 3 loops",
         1,
         0.5f,
         3,
         false,
         0.25f,
         1000,
         4,
         -1,
         -1,
         {"start@1.25", "3@1.5", "2@2.25", "1@3", "done@3"}},
        {"loop 0 ticks once with 0", 0, 0.5f, 0, false, 0.25f, 1000, 2, -1, -1, {"start@0.25", "0@0.5", "done@0.5"}},
        {"loop -1 ticks for ever with -1",
         0,
         0,
         -1,
         false,
         0.25f,
         1000,
         1.25f,
         -1,
         -1,
         {"start@0.25", "-1@0.5", "-1@0.75", "-1@1", "-1@1.25"}},
        {"timeout of 2 s", 2, 0, 0, true, 0.25f, 1000, 4, -1, -1, {"timeout payload@2.5"}},
        // Without the pause the ticks would come at 0.5, 1.75 and 3.
        {"a 3 s pause between ticks delays the next one once",
         0,
         1,
         3,
         false,
         0.25f,
         1000,
         7,
         0.75f,
         3.75f,
         {"start@0.25", "3@0.5", "2@4.75", "1@6", "done@6"}},
        // Fixed steps at 0.375, 0.75, 1.125: the frame at 0.5 evaluates in its fixed step and in
        // its update, and both tick.
        {"fixed steps evaluate too",
         0,
         0,
         4,
         false,
         0.25f,
         0.375f,
         1.5f,
         -1,
         -1,
         {"start@0.25", "4@0.375f", "3@0.5", "2@0.75f", "1@1", "done@1"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TimerWorld w(row.fixedDt);
        Recorder rec;
        auto timer = w.Time().CreateTimeAction();
        if (row.timeout) {
            timer->SetTimeout(row.delay, BaseAction<std::any>::From([&](std::any obj) {
                                  // The cast needs the exact stored type, so the payload is passed
                                  // as a std::string; a bare literal would be held as const char*
                                  // and the cast would throw.
                                  rec.trace.push_back(At("timeout " + std::any_cast<std::string>(obj)));
                              }),
                              "t", std::string("payload"));
        } else {
            timer->Init("t", row.delay, row.interval, row.loop, rec.Start(), rec.Tick(), rec.Done())->Run();
        }
        while (Engine::Time::time() < row.until) {
            w.world.Step(row.frameDt);
            // Both checks come after the frame's evaluation. In the pause row the tick at 0.5
            // makes the next one due at 1.5; the pause from 0.75 to 3.75 moves that by 3 to 4.5,
            // so the tick comes at 4.75.
            if (Engine::Time::time() == row.pauseAt) timer->Pause();
            if (Engine::Time::time() == row.resumeAt) timer->Resume();
        }
        EXPECT_EQ(rec.trace, row.expected);
        // A timer that has completed is off the list without a call to Stop, while one with a
        // negative loop count is still registered when the frames end.
        EXPECT_EQ(w.Time().Count(), row.loop < 0 ? 1u : 0u);
    }
}

TEST(TimeManager, PausedTimerStaysRegisteredAndSilent) {
    TimerWorld w;
    Recorder rec;
    auto timer = w.Time().CreateTimeAction()->Init("p", 0, 0, -1, rec.Start(), rec.Tick(), rec.Done());
    timer->Run();
    // Pausing before the first evaluation must hold back even the start, which would otherwise
    // come at 0.25. The count of 1 shows that a pause does not take the timer off the list.
    timer->Pause();
    w.world.StepFrames(5, 0.25f);
    EXPECT_TRUE(rec.trace.empty());
    EXPECT_EQ(w.Time().Count(), 1u);
}

TEST(TimeManager, StoppingDuringThePassKeepsTheWalkGoing) {
    TimerWorld w;
    Trace trace;
    auto log = [&](const char* name) { return BaseAction<int>::From([&trace, name](int) { trace.push_back(name); }); };
    auto a = w.Time().CreateTimeAction();
    auto b = w.Time().CreateTimeAction();
    auto c = w.Time().CreateTimeAction();
    // A stops itself in its tick; B stops C, which comes after it; D is registered by A's tick.
    a->Init("a", 0, 0, -1, {}, BaseAction<int>::From([&](int) {
                trace.push_back("a");
                a->Stop();
            }),
            {})
        ->Run();
    b->Init("b", 0, 0, -1, {}, BaseAction<int>::From([&](int) {
                trace.push_back("b");
                c->Stop2();
            }),
            {})
        ->Run();
    c->Init("c", 0, 0, -1, {}, log("c"), {})->Run();
    w.world.Step(0.25f);  // all three start
    ASSERT_EQ(w.Time().Count(), 3u);

    // D was run earlier and taken off the list: registering it again during the pass gets it
    // evaluated in that same pass.
    auto d = w.Time().CreateTimeAction();
    // Run fixes the start time at 0.25, and removing the timer undoes just the registration. When
    // A's tick registers D at 0.5 the zero delay has already passed, so D starts at once and ticks
    // a frame later.
    d->Init("d", 0, 0, -1, BaseAction<>::From([&] { trace.push_back("d start"); }), log("d"), {})->Run();
    w.Time().RemoveTimeAction(d);
    a->OnUpdateAction = BaseAction<int>::From([&](int) {
        trace.push_back("a");
        a->Stop();
        w.Time().RegisterTimeAction(d);
    });

    w.world.Step(0.25f);
    EXPECT_EQ(trace, (Trace{"a", "b", "d start"}));  // c skipped, d evaluated in the same pass
    // B calls Stop2 on C a second time in this pass, although C is already off the list. B and D
    // must both keep their registrations.
    w.world.Step(0.25f);
    EXPECT_EQ(trace, (Trace{"a", "b", "d start", "b", "d"}));
    EXPECT_EQ(w.Time().Count(), 2u);  // b and d
}

// A callback that raises is logged with its timer and its slot, and the timer follows its rule as
// if the callback had returned: a finite timer ends after its last tick, an endless one goes on.
// The timers after it tick in the same pass.
TEST(TimeManager, RaisingCallbackIsLoggedAndItsTimerGoesOn) {
    struct Row {
        const char* raises;  // the slot whose every call raises
        int loop;
        bool scriptError;  // a ScriptError (a script callback) or a plain exception (a host one)
        Trace expected;    // of the raising timer, 4 frames of 0.25 s
        const char* logged;
    };
    const std::vector<Row> rows = {
        {"start", 2, true, {"start@0.25", "2@0.5", "1@0.75", "done@0.75"}, "OnStarAction"},
        {"tick", 2, true, {"start@0.25", "2@0.5", "1@0.75", "done@0.75"}, "OnUpdateAction"},
        {"tick", -1, false, {"start@0.25", "-1@0.5", "-1@0.75", "-1@1"}, "OnUpdateAction"},
        {"done", 2, true, {"start@0.25", "2@0.5", "1@0.75", "done@0.75"}, "OnCompleteAction"},
        {"timeout", 1, true, {"timeout@0.75"}, "_OnCompleteAction"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.raises) + " " + std::to_string(row.loop));
        TimerWorld w;
        Recorder bad, good;
        auto raising = [&row](const char* slot, auto inner) {
            return [&row, slot, inner](auto... args) {
                inner(args...);
                if (std::string_view(row.raises) != slot) return;
                if (row.scriptError) throw Engine::ScriptError("boom", "boom\nstack traceback:\n\tin function 'cb'");
                throw std::runtime_error("boom");
            };
        };
        auto timer = w.Time().CreateTimeAction();
        if (std::string_view(row.raises) == "timeout") {
            timer->SetTimeout(
                0.25f,
                BaseAction<std::any>::From(raising("timeout", [&](std::any) { bad.trace.push_back(At("timeout")); })),
                "Blink");
        } else {
            timer
                ->Init("Blink", 0, 0, row.loop, BaseAction<>::From(raising("start", bad.Start())),
                       BaseAction<int>::From(raising("tick", bad.Tick())),
                       BaseAction<>::From(raising("done", bad.Done())))
                ->Run();
        }
        w.Time().CreateTimeAction()->Init("after", 0, 0, 3, good.Start(), good.Tick(), good.Done())->Run();
        w.world.StepFrames(4, 0.25f);
        EXPECT_EQ(bad.trace, row.expected);
        EXPECT_EQ(good.trace, (Trace{"start@0.25", "3@0.5", "2@0.75", "1@1", "done@1"}));
        EXPECT_EQ(w.Time().Count(), row.loop < 0 ? 1u : 0u);
        auto errors = w.world.Capture().Texts(Engine::LogLevel::Error);
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors[0].find("\"Blink\""), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(row.logged), std::string::npos) << errors[0];
        // A script error comes with its traceback.
        EXPECT_EQ(errors[0].find("in function 'cb'") != std::string::npos, row.scriptError) << errors[0];
    }
}

TEST(TimeManager, CallbackThatClearsItsOwnSlotStaysCleared) {
    TimerWorld w;
    int ticks = 0, starts = 0;
    auto t = w.Time().CreateTimeAction();
    std::weak_ptr<TimeAction> weak = t;
    t->Init("t", 0, 0, 5, BaseAction<>::From([&] {
                ++starts;
                // The slot is cleared while the callback it held is still running. Code that put
                // the callback back after the call would undo this change, which the checks on
                // both slots would show.
                weak.lock()->OnStarAction = nullptr;
            }),
            BaseAction<int>::From([&](int) {
                ++ticks;
                weak.lock()->OnUpdateAction = nullptr;  // the script's "timer.OnUpdateAction = nil"
            }),
            {})
        ->Run();
    // Frame 1 starts the timer and frame 2 ticks and clears the slot. The remaining evaluations
    // meet an empty slot and must get through without a call.
    w.world.StepFrames(6, 0.25f);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(t->OnStarAction);
    EXPECT_FALSE(t->OnUpdateAction);

    // A tick that puts another callback in its place hands the next ticks to that one.
    int replaced = 0;
    auto u = w.Time().CreateTimeAction();
    std::weak_ptr<TimeAction> weakU = u;
    u->Init("u", 0, 0, 3, {}, BaseAction<int>::From([&](int) {
                weakU.lock()->OnUpdateAction = BaseAction<int>::From([&](int) { ++replaced; });
            }),
            {})
        ->Run();
    // Frame 1 starts the timer, frame 2 runs the original tick, and frames 3 and 4 reach its
    // replacement, so 2 of the 3 loops go to the new callback.
    w.world.StepFrames(4, 0.25f);
    EXPECT_EQ(replaced, 2);
}

class TimerOwner final : public Engine::Component {
public:
    std::vector<std::string>* trace = nullptr;
    void OnStart() { trace->push_back("owner start"); }
    void OnTick(int) { trace->push_back("owner tick"); }
    void OnDone() { trace->push_back("owner done"); }
};

TEST(TimeManager, DestroyedOwnerDropsItsTimerOnly) {
    // Which callback belongs to the destroyed owner: start, tick or completion.
    for (int which = 0; which < 3; ++which) {
        SCOPED_TRACE(which);
        TimerWorld w;
        Trace trace;
        auto* owner = Engine::GameObject::Create("Owner")->AddComponent<TimerOwner>();
        owner->trace = &trace;
        Engine::Ref<TimerOwner> ref(owner);
        auto plainStart = BaseAction<>::From([&] { trace.push_back("start"); });
        auto plainTick = BaseAction<int>::From([&](int) { trace.push_back("tick"); });
        auto plainDone = BaseAction<>::From([&] { trace.push_back("done"); });
        auto owned = w.Time().CreateTimeAction();
        owned
            ->Init("owned", 0.5f, 0, 2, which == 0 ? BaseAction<>::Bind(ref, &TimerOwner::OnStart) : plainStart,
                   which == 1 ? BaseAction<int>::Bind(ref, &TimerOwner::OnTick) : plainTick,
                   which == 2 ? BaseAction<>::Bind(ref, &TimerOwner::OnDone) : plainDone)
            ->Run();
        // Host lambdas and script functions carry no engine object: never dropped.
        int scriptTicks = 0;
        static const int scriptFunctionKey = 0;
        auto script = w.Time().CreateTimeAction();
        script
            ->Init("script", 0, 0, -1, {}, BaseAction<int>::FromKey(&scriptFunctionKey, [&](int) { ++scriptTicks; }),
                   {})
            ->Run();

        w.world.Step(0.25f);
        // The owner goes at 0.25, before the delay of 0.5 is over, so nothing of the owned timer
        // has run yet. The step before has already started the script timer, which is why the
        // eight frames that follow give eight ticks.
        Engine::Object::DestroyImmediate(owner->gameObject());
        w.world.StepFrames(8, 0.25f);
        EXPECT_TRUE(trace.empty());
        EXPECT_EQ(w.Time().Count(), 1u);
        EXPECT_EQ(scriptTicks, 8);
    }
}

TEST(TimeManager, RemoveByNameTakesTheFirstMatchIgnoringAsciiCase) {
    TimerWorld w;
    Recorder rec;
    std::vector<std::shared_ptr<TimeAction>> timers;
    for (const char* name : {"Fade", "other", "FADE", "fade", "\xC3\x84"}) {
        timers.push_back(w.Time().CreateTimeAction()->Init(name, 0, 0, -1, {}, {}, rec.Done()));
        timers.back()->Run();
    }
    w.Time().RemoveTimeActionByName("fAdE");
    w.Time().RemoveTimeActionByName("missing");
    w.Time().RemoveTimeActionByName("\xC3\xA4");  // only ASCII letters ignore case
    EXPECT_EQ(w.Time().Count(), 4u);
    EXPECT_TRUE(rec.trace.empty());                                  // no callback runs
    EXPECT_EQ(Framework.ClassObjects->IdleCount<TimeAction>(), 0u);  // not pooled
    // This timer was already taken off by name, so Stop2 must not cost another timer its place.
    // The two calls after it then remove "FADE" and "fade", which leaves 4 - 2 = 2.
    timers[0]->Stop2();
    w.Time().RemoveTimeActionByName("FADE");
    w.Time().RemoveTimeActionByName("FADE");
    EXPECT_EQ(w.Time().Count(), 2u);  // "other" and the non-ASCII one
}

TEST(TimeManager, PooledTimerIsSetUpAfresh) {
    TimerWorld w;
    Recorder rec;
    auto first = w.Time().CreateTimeAction();
    first->Init("a", 0, 0, 3, {}, rec.Tick(), {})->Run();
    w.world.StepFrames(3, 0.25f);
    // By now the timer has started and used two of its three loops. With the pause on top, it
    // enters the pool with a started, paused and partly counted state that the next use must not
    // inherit.
    first->Pause();
    first->Stop2();

    auto again = w.Time().CreateTimeAction();
    ASSERT_EQ(again, first);  // the same object from the pool
    rec.trace.clear();
    // Run happens at 0.75, so the start falls on 1 and the full three loops follow from 1.25. A
    // leftover pause would leave the trace empty, and a leftover count would cut the ticks short.
    again->Init("b", 0, 0, 3, rec.Start(), rec.Tick(), rec.Done())->Run();
    w.world.StepFrames(5, 0.25f);
    EXPECT_EQ(rec.trace, (Trace{"start@1", "3@1.25", "2@1.5", "1@1.75", "done@1.75"}));
}

TEST(TimeManager, PooledTimeoutLeavesNoCallbackToItsNextTaker) {
    TimerWorld w;
    Recorder rec;
    auto payload = std::make_shared<int>(7);
    auto t = w.Time().CreateTimeAction();
    t->SetTimeout(0, BaseAction<std::any>::From([&](std::any) { rec.trace.push_back(At("old timeout")); }), "t",
                  payload);
    w.world.StepFrames(2, 0.25f);
    ASSERT_EQ(rec.trace, (Trace{"old timeout@0.5"}));
    w.Time().EnqueueTimeAction(t);      // the usual hand-back after a finished timeout
    EXPECT_EQ(payload.use_count(), 1);  // the pool keeps no hold on the old argument

    auto again = w.Time().CreateTimeAction();
    ASSERT_EQ(again, t);
    rec.trace.clear();
    // The new run begins at 0.5, starts at 0.75 and ticks at 1. A timeout callback still sitting
    // in the timer would show up here as an extra "old timeout" entry.
    again->Init("b", 0, 0, 1, {}, rec.Tick(), rec.Done())->Run();
    w.world.StepFrames(2, 0.25f);
    EXPECT_EQ(rec.trace, (Trace{"1@1", "done@1"}));
}

TEST(TimeManager, ATimerGoesBackToThePoolOnceAndIsNeverShared) {
    TimerWorld w;
    auto t = w.Time().CreateTimeAction();
    t->Init("t", 0, 0, 1, {}, {}, {})->Run();
    // Stop2 already hands the timer to the pool, so the two calls after it are repeats. A second
    // pool entry for the same object would make x and y one timer, and setting up one would
    // overwrite the other.
    t->Stop2();
    t->Stop2();
    w.Time().EnqueueTimeAction(t);
    EXPECT_EQ(Framework.ClassObjects->IdleCount<TimeAction>(), 1u);
    auto x = w.Time().CreateTimeAction();
    auto y = w.Time().CreateTimeAction();
    EXPECT_NE(x, y);
}

TEST(TimeManager, TickThatStopsAndRetakesItsTimerLeavesTheNewUseAlone) {
    TimerWorld w;
    Recorder rec;
    auto old = w.Time().CreateTimeAction();
    std::shared_ptr<TimeAction> fresh;
    // With loop 1 this is the last tick, so the evaluation that called it would go on to complete
    // the timer. By then the object carries the new setup; carrying on would run the new done
    // callback at 0.5 and end the new use before it starts.
    old->Init("old", 0, 0, 1, {}, BaseAction<int>::From([&](int) {
                  old->Stop2();
                  fresh = w.Time().CreateTimeAction();  // the same object, set up again
                  fresh->Init("new", 0, 0, 2, rec.Start(), rec.Tick(), rec.Done())->Run();
              }),
              BaseAction<>::From([&] { rec.trace.push_back("old done"); }))
        ->Run();
    w.world.StepFrames(2, 0.25f);  // start, then the tick that swaps
    ASSERT_EQ(fresh, old);
    w.world.StepFrames(4, 0.25f);
    EXPECT_EQ(rec.trace, (Trace{"start@0.75", "2@1", "1@1.25", "done@1.25"}));
}

TEST(TimeManager, StopInsideTheLastTickCompletesOnce) {
    TimerWorld w;
    int done = 0;
    auto t = w.Time().CreateTimeAction();
    t->Init("t", 0, 0, 2, {}, BaseAction<int>::From([&](int left) {
                // The value 1 comes with the second of the two ticks, so the stop falls into the
                // same evaluation in which the timer completes anyway.
                if (left == 1) t->Stop();
            }),
            BaseAction<>::From([&] { ++done; }))
        ->Run();
    w.world.StepFrames(5, 0.25f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(w.Time().Count(), 0u);
}

TEST(TimeManager, RunTwiceRegistersTwiceAndDisposeDropsAllSilently) {
    TimerWorld w;
    Recorder rec;
    auto t = w.Time().CreateTimeAction()->Init("t", 0, 0, -1, {}, rec.Tick(), rec.Done());
    t->Run();
    t->Run();
    EXPECT_EQ(w.Time().Count(), 2u);
    // The list holds the same object twice, and a removal takes one entry, not both. The single
    // tick at 0.5 shows that the entry left over is still evaluated.
    w.Time().RemoveTimeAction(t);  // one registration
    EXPECT_EQ(w.Time().Count(), 1u);
    w.world.StepFrames(2, 0.25f);
    EXPECT_EQ(rec.trace, (Trace{"-1@0.5"}));
    w.Time().Dispose();
    EXPECT_EQ(w.Time().Count(), 0u);
    w.world.StepFrames(2, 0.25f);
    EXPECT_EQ(rec.trace, (Trace{"-1@0.5"}));
}

TEST(TimeManager, CompletionMaySetUpAndRunItsOwnTimerAgain) {
    TimerWorld w;
    Recorder rec;
    int rounds = 0;
    auto t = w.Time().CreateTimeAction();
    // A std::function is used because the body calls itself by name. The lambdas capture by
    // reference, so t, rounds and setUp have to outlive the steps below.
    std::function<void()> setUp = [&] {
        t->Init("again", 0, 0, 1, {}, rec.Tick(), BaseAction<>::From([&] {
                    rec.trace.push_back(At("done"));
                    // The new registration must survive the completion it is made in; if the
                    // finished timer were taken off the list after this callback, the new run
                    // would go with it. A round takes two frames: run at 0.5, start at 0.75, tick
                    // and completion at 1.
                    if (++rounds < 3) setUp();  // restarts from inside its own completion
                }))
            ->Run();
    };
    setUp();
    w.world.StepFrames(8, 0.25f);
    EXPECT_EQ(rec.trace, (Trace{"1@0.5", "done@0.5", "1@1", "done@1", "1@1.5", "done@1.5"}));
    EXPECT_EQ(w.Time().Count(), 0u);
}

TEST(TimeManager, CompletionThatPoolsAndRetakesItsTimerKeepsTheNewRegistration) {
    TimerWorld w;
    Recorder rec;
    auto t = w.Time().CreateTimeAction();
    std::shared_ptr<TimeAction> next;
    t->Init("first", 0, 0, 1, {}, {}, BaseAction<>::From([&] {
                // The timer goes into the pool and comes out again while the evaluation that
                // completed it has not returned. That evaluation must not touch the object
                // afterwards, or it would remove the registration made by the second use.
                t->Stop2();
                next = w.Time().CreateTimeAction();
                next->Init("second", 0, 0, 2, {}, rec.Tick(), rec.Done())->Run();
            }))
        ->Run();
    w.world.StepFrames(6, 0.25f);
    ASSERT_EQ(next, t);
    EXPECT_EQ(rec.trace, (Trace{"2@1", "1@1.25", "done@1.25"}));
}

// The completion hands its own timer back with EnqueueTimeAction (alone, or then takes it again
// for a new use): a timer in the pool is never evaluated, and the new use ticks once a pass.
TEST(TimeManager, CompletionThatHandsItsTimerBackLeavesItUnregistered) {
    for (bool retake : {false, true}) {
        SCOPED_TRACE(retake);
        TimerWorld w;
        Recorder rec;
        auto t = w.Time().CreateTimeAction();
        std::shared_ptr<TimeAction> next;
        t->Init("first", 0, 0, 1, {}, rec.Tick(), BaseAction<>::From([&] {
                    rec.trace.push_back(At("first done"));
                    w.Time().EnqueueTimeAction(t);
                    if (!retake) return;
                    next = w.Time().CreateTimeAction();
                    next->Init("second", 0, 0, 2, {}, rec.Tick(), rec.Done())->Run();
                }))
            ->Run();
        w.world.StepFrames(2, 0.25f);
        // With a retake the count must be exactly 1: an entry left over from the first use would
        // make it 2, and a removal after the callback would make it 0.
        EXPECT_EQ(w.Time().Count(), retake ? 1u : 0u);
        w.world.StepFrames(3, 0.25f);
        if (retake) {
            ASSERT_EQ(next, t);
            EXPECT_EQ(rec.trace, (Trace{"1@0.5", "first done@0.5", "2@1", "1@1.25", "done@1.25"}));
        } else {
            EXPECT_EQ(rec.trace, (Trace{"1@0.5", "first done@0.5"}));
            EXPECT_EQ(Framework.ClassObjects->IdleCount<TimeAction>(), 1u);
        }
        EXPECT_EQ(w.Time().Count(), 0u);
    }
}

TEST(TimeManager, YieldCallsBackOnTheNextFrame) {
    TimerWorld w;
    int calls = 0;
    // This is called outside a pass, and the callback must wait for the next step instead of
    // running inside the call.
    w.Time().Yield(BaseAction<>::From([&] { ++calls; }));
    w.Time().Yield({});  // no callback: nothing to call
    EXPECT_EQ(calls, 0);
    w.world.Step(0.25f);
    EXPECT_EQ(calls, 1);
    w.world.StepFrames(3, 0.25f);
    EXPECT_EQ(calls, 1);
}

}  // namespace

// The manager skips its timers while none can come due; each way a lone timer comes due sooner
// must still reach it.
TEST(TimeManager, ALoneTimerComesDueSoonerEveryWayItCan) {
    struct Row {
        const char* name;
        std::function<void(TimeAction&)> at1s;  // what happens to the timer at 1 s
        float firstTick;                        // when it first ticks (s)
    };
    const std::vector<Row> rows = {
        {"set running from a long delay", [](TimeAction& t) { t.SetIsRuning(true); }, 1.25f},
        {"paused, then resumed", [](TimeAction& t) { t.Resume(); }, 2.0f},
        {"set up again with a short delay",
         [](TimeAction& t) {
             t.Init("again", 0.25f, 0, -1, {}, t.OnUpdateAction, {});
             t.Run();
         },
         1.75f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TimerWorld w;
        float firstTick = -1;
        auto t = w.Time().CreateTimeAction();
        t->Init("lone", 10, 0, -1, {}, BaseAction<int>::From([&](int) {
                    if (firstTick < 0) firstTick = Engine::Time::time();
                }),
                {})
            ->Run();
        if (std::string(row.name) == "paused, then resumed") {
            t->Init("lone", 0.5f, 0, -1, {}, t->OnUpdateAction, {})->Run();
            t->Pause();  // at 0: resumed at 1 s, it starts past 1.5 s and ticks a frame later
        }
        w.world.StepFrames(4, 0.25f);
        row.at1s(*t);
        w.world.StepFrames(12, 0.25f);
        EXPECT_FLOAT_EQ(firstTick, row.firstTick);
    }
}
