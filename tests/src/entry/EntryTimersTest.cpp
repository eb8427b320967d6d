// The entry component evaluates the timers every frame and every fixed step, and Yield runs on it.
#include "engine/core/Console.h"
#include "engine/core/Time.h"
#include "engine/script/LuaEnv.h"
#include "src/core/TimeAction.h"
#include "src/core/TimeManager.h"
#include "src/entry/GameEntry.h"
#include "src/script/ScriptBindings.h"
#include "tests/src/core/TimerTrace.h"
#include "tests/support/EntryFixture.h"
#include "tests/support/TestWorld.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

using Quarn::BaseAction;
using Quarn::GameEntry;
using Quarn::ManagerCall;

namespace {

using TimerTrace::At;
using TimerTrace::Recorder;
using TimerTrace::Trace;

TEST(TimeManager, EntryComponentEvaluatesTimersOnFramesAndFixedSteps) {
    EntryFixture fx;
    ASSERT_NE(fx.Launch(), nullptr);
    fx.World().Step(0);  // the entry component's start step
    Engine::Time::SetFixedDeltaTime(0.375f);
    Recorder rec;
    GameEntry::Time->CreateTimeAction()->Init("t", 0, 0, 4, rec.Start(), rec.Tick(), rec.Done())->Run();
    fx.World().StepFrames(4, 0.25f);
    EXPECT_EQ(rec.trace, (Trace{"start@0.25", "4@0.375f", "3@0.5", "2@0.75f", "1@1", "done@1"}));

    // Yield runs on the entry component: once it is gone, the callback never comes.
    int calls = 0;
    GameEntry::Time->Yield(BaseAction<>::From([&] { ++calls; }));
    fx.TearDownScene();
    fx.World().StepFrames(2, 0.25f);
    EXPECT_EQ(calls, 0);
}

// A script timer whose tick raises is logged at each raise and ends after its last tick; the
// managers after the time manager tick in every frame.
TEST(TimeManager, RaisingScriptTimerLeavesTheFrameGoing) {
    EntryFixture fx;
    ASSERT_NE(fx.Launch(), nullptr);
    fx.World().Step(0);
    int taskTicks = 0;
    GameEntry::SetManagerProbe([&](std::string_view slot, ManagerCall call) {
        if (slot == "Task" && call == ManagerCall::OnUpdate) ++taskTicks;
    });
    Engine::LuaEnv env(&Quarn::HostScriptRegistry());
    env.DoString(R"(
        ticks = 0
        CS.Quarn.GameEntry.Time:CreateTimeAction():Init("Raiser", 0, 0, 3, nil,
            function(left) ticks = ticks + 1 error("tick " .. left) end, nil):Run()
    )");
    fx.World().StepFrames(6, 0.25f);
    EXPECT_EQ(env.Globals().RawGet<int>("ticks"), 3);
    EXPECT_EQ(taskTicks, 6);
    EXPECT_EQ(GameEntry::Time->Count(), 0u);
    auto errors = fx.World().Capture().Texts(Engine::LogLevel::Error);
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [](const std::string& e) { return e.find("\"Raiser\"") != std::string::npos; }),
              3);
    EXPECT_TRUE(fx.World().Capture().Contains("tick 1"));
    GameEntry::SetManagerProbe(nullptr);
}

}  // namespace
