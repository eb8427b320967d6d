// The entry component evaluates the timers every frame and every fixed step, and Yield runs on it.
#include "engine/core/Time.h"
#include "src/core/TimeAction.h"
#include "src/core/TimeManager.h"
#include "src/entry/GameEntry.h"
#include "tests/support/EntryFixture.h"
#include "tests/src/core/TimerTrace.h"
#include "tests/support/TestWorld.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using Quarn::BaseAction;
using Quarn::GameEntry;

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

}  // namespace
