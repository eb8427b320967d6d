// PlaySound from a script: a Lua function as the load-handle callback sees the clip's handle.

#include <gtest/gtest.h>

#include <string>

#include "engine/content/Catalog.h"
#include "engine/script/LuaEnv.h"
#include "src/script/ScriptBindings.h"
#include "tests/src/audio/AudioFixture.h"
#include "tests/support/LuaRun.h"

namespace {

TEST(ScriptSound, AScriptCallbackGetsTheClipHandleOnceAPlayerHasIt) {
    AudioFixture fx;
    const std::string sound = "Assets/Download/Audio/Sound/Click.wav";
    fx.Clip(sound, 0.5);
    fx.Load(2);
    Engine::LuaEnv env{&Quarn::HostScriptRegistry()};
    env.DoString(
        "seen, ended = {}, 0\n"
        "CS.Quarn.AudioManager.audioManager:PlaySound('" +
        sound +
        "', 1,\n"
        "  function() ended = ended + 1 end,\n"
        "  function(h) seen[#seen + 1] = string.format('%s %s %d %s %.1f', tostring(h:IsValid()),\n"
        "    tostring(h.IsDone), h.Status, h.Result.name, h.Result.length) end)");
    EXPECT_EQ(LuaRun(env, "return #seen"), "0");  // the clip arrives in a later frame
    fx.world.Step();
    EXPECT_EQ(LuaRun(env, "return #seen"), "1");
    EXPECT_EQ(LuaRun(env, "return seen[1]"), "true true 1 Click 0.5");
    EXPECT_EQ(Engine::Catalog::RefCount(sound), 1);  // the player holds the handle the script saw
    fx.world.StepSeconds(1.0f);
    EXPECT_EQ(LuaRun(env, "return ended .. ' ' .. #seen"), "1 1");
}

}  // namespace
