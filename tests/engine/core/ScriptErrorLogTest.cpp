// The script error log: one line per distinct error and second, the repeats counted, script
// errors told apart from host exceptions.
#include "engine/core/GameObject.h"
#include "engine/core/ScriptErrorLog.h"
#include "engine/script/ScriptError.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using Engine::GuardScript;
using Engine::ScriptErrorLog;

namespace {

void RaiseScript(const char* source, const std::string& message) {
    GuardScript(source, [&] { throw Engine::ScriptError(message, message + "\nstack traceback:\n\tchunk:3: in f"); });
}

std::vector<std::string> Errors(TestWorld& world) {
    return world.Capture().Texts(Engine::LogLevel::Error);
}

// An error raised every frame prints once a second, with the count of the frames in between;
// another message or another source is another error, printed at once.
TEST(ScriptErrorLog, AnErrorRepeatedEveryFramePrintsOnceASecondWithItsCount) {
    TestWorld world;
    for (int frame = 0; frame < 9; ++frame) {  // 0.25 s frames: 0.25 .. 2.25
        world.Step(0.25f);
        RaiseScript("TimeManager: the OnUpdateAction of timer \"t\"", "chunk:3: boom");
        if (frame == 1) {
            RaiseScript("TimeManager: the OnUpdateAction of timer \"t\"", "chunk:3: other");
            RaiseScript("CommonEvent: a handler of event 7", "chunk:3: boom");
        }
    }
    const std::vector<std::string> expected = {
        "TimeManager: the OnUpdateAction of timer \"t\" raised: chunk:3: boom\nstack traceback:\n\tchunk:3: in f",
        "TimeManager: the OnUpdateAction of timer \"t\" raised: chunk:3: other\nstack traceback:\n\tchunk:3: in f",
        "CommonEvent: a handler of event 7 raised: chunk:3: boom\nstack traceback:\n\tchunk:3: in f",
        "TimeManager: the OnUpdateAction of timer \"t\" raised (repeated 3 times in the last second): chunk:3: "
        "boom\nstack traceback:\n\tchunk:3: in f",
        "TimeManager: the OnUpdateAction of timer \"t\" raised (repeated 3 times in the last second): chunk:3: "
        "boom\nstack traceback:\n\tchunk:3: in f",
    };
    EXPECT_EQ(Errors(world), expected);
    EXPECT_EQ(ScriptErrorLog::Count(), 11u);
}

// Repeats of an error that stopped are said by the next report a second later, or by Flush.
TEST(ScriptErrorLog, RepeatsOfAnErrorThatStoppedAreStillSaid) {
    TestWorld world;
    world.Step(0.25f);
    for (int k = 0; k < 3; ++k) RaiseScript("LuaManager: the script hook update", "m");
    world.Step(1.0f);
    RaiseScript("LuaForm: the OnOpen of form 10 (a.lua)", "n");
    auto errors = Errors(world);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[2], "LuaManager: the script hook update raised the same error 2 more times: m");

    RaiseScript("LuaForm: the OnOpen of form 10 (a.lua)", "n");
    ScriptErrorLog::Flush();
    ScriptErrorLog::Flush();  // said once
    errors = Errors(world);
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_EQ(errors[3], "LuaForm: the OnOpen of form 10 (a.lua) raised the same error 1 more time: n");
    EXPECT_EQ(ScriptErrorLog::Count(), 5u);
}

// Host exceptions are logged alike but are no script errors; the guard says whether f returned.
TEST(ScriptErrorLog, HostExceptionsAreLoggedButNotCounted) {
    TestWorld world;
    EXPECT_FALSE(GuardScript("host step", [] { throw std::runtime_error("disk full"); }));
    EXPECT_FALSE(GuardScript([] { return std::string("built label"); }, [] { throw 7; }));
    EXPECT_TRUE(GuardScript("fine", [] {}));
    EXPECT_EQ(Errors(world),
              (std::vector<std::string>{"host step raised: disk full", "built label raised: an unknown exception"}));
    EXPECT_EQ(ScriptErrorLog::Count(), 0u);
}

// The engine's own hook guard hands script errors to the log: traceback, repeats and count.
TEST(ScriptErrorLog, AScriptErrorFromAComponentHookIsReportedThere) {
    struct ScriptedUpdate : Engine::Component {
        void Update() override { throw Engine::ScriptError("chunk:1: hook", "chunk:1: hook\nstack traceback:\n\tup"); }
    };
    TestWorld world;
    Engine::GameObject::Create("X")->AddComponent<ScriptedUpdate>();
    world.StepFrames(3, 0.1f);
    EXPECT_EQ(Errors(world),
              (std::vector<std::string>{"ScriptedUpdate.Update raised: chunk:1: hook\nstack traceback:\n\tup"}));
    EXPECT_EQ(ScriptErrorLog::Count(), 3u);
}

}  // namespace
