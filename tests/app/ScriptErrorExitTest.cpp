// A --strict run that logged a script error exits non-zero; without --strict, or with no script
// error, the run's own code stands.
#include "app/ScriptErrorExit.h"
#include "engine/core/ScriptErrorLog.h"
#include "engine/script/LuaEnv.h"
#include "src/script/ScriptBindings.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// Frames of a script whose tween completion raises once; the host's own exceptions are no
// script errors.
void RunFrames(TestWorld& world, bool raising) {
    Engine::LuaEnv env(&Quarn::HostScriptRegistry());
    env.DoString(std::string("CS.Engine.Tweening.Tweens.To(function() return 0 end, function(v) end, 1.0, 0.1)"
                             ":OnComplete(function() ") +
                 (raising ? "error('late') " : "") + "end)");
    Engine::GuardScript("host step", [] { throw std::runtime_error("host fault"); });
    world.StepFrames(6, 0.05f);
}

TEST(ScriptErrorExit, AStrictRunWithAScriptErrorExitsWithItsCode) {
    const struct {
        bool raising, strict;
        int code, expected;
    } cases[] = {
        {true, true, 0, Host::kExitScriptErrors},
        {true, false, 0, 0},
        {true, true, 1, 1},  // a failed run keeps its own code
        {false, true, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "raising " << c.raising << " strict " << c.strict << " code " << c.code);
        TestWorld world;
        RunFrames(world, c.raising);
        EXPECT_TRUE(world.Capture().Contains("host step raised: host fault"));
        EXPECT_EQ(world.Capture().Contains("OnComplete of a tween raised: "), c.raising);
        Host::Options options;
        options.strict = c.strict;
        testing::internal::CaptureStderr();
        EXPECT_EQ(Host::ScriptErrorExit(options, c.code), c.expected);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err.find("1 script error was logged during the run") != std::string::npos, c.raising) << err;
    }
}

}  // namespace
