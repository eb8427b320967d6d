// The boot scene's classes from scripts: the driver's fields and prompt, its catalog handles as
// copies with their state, EmptyDirectory and its error, the watchdog and the boot HTTP helper.
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/platform/VideoPlayer.h"
#include "engine/script/LuaEnv.h"
#include "src/base/platform/RemoteAddress.h"
#include "src/boot/ChangePlayBack.h"
#include "src/boot/CheckRotate.h"
#include "src/boot/CheckUpdate.h"
#include "src/boot/HttpForUpdate.h"
#include "src/script/ScriptBindings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/LuaRun.h"
#include "tests/support/TestWorld.h"

namespace {

// The cases run in order in one script environment, so what one of them sets is still there for
// the next and for the native checks at the end.
TEST(BootBindings, ScriptsReachTheBootDriverAndItsHelpers) {
    TestWorld world;
    // Declared after the world, so the script state and the handles in it go first.
    Engine::LuaEnv env{&Quarn::HostScriptRegistry()};
    auto* go = Engine::GameObject::Create("CheckUpdate");
    auto* tip = Engine::GameObject::Create("Tip", go->transform());
    // Hidden at the start, so the ShowTip case proves a change.
    tip->SetActive(false);
    auto* tipText = Engine::GameObject::Create("TipText", tip->transform())->AddComponent<Engine::UI::Text>();
    Engine::GameObject::Create("SureBtn", tip->transform())->AddComponent<Engine::UI::Button>();
    auto* boot = go->AddComponent<CheckUpdate>();
    auto* rotate = Engine::GameObject::Create("Rotate")->AddComponent<CheckRotate>();
    auto* http = Engine::GameObject::Create("Http")->AddComponent<HttpForUpdate>();
    boot->checkRotate = rotate;
    world.Step();  // the opening resolves the children

    const auto folder = world.PersistentDataPath() / "cache";
    // A file inside a subfolder means that emptying the folder has to work recursively.
    std::filesystem::create_directories(folder / "sub");
    std::ofstream(folder / "sub/a.txt") << "a";
    std::ofstream(world.PersistentDataPath() / "file.txt") << "f";
    // Scripts get a Ref and not a raw pointer, so a handle they keep can tell that its object was
    // destroyed.
    env.Globals().RawSet("boot", Engine::Ref<CheckUpdate>(boot));
    env.Globals().RawSet("rotate", Engine::Ref<CheckRotate>(rotate));
    env.Globals().RawSet("http", Engine::Ref<HttpForUpdate>(http));
    env.Globals().RawSet("folder", folder.string());
    env.Globals().RawSet("file", (world.PersistentDataPath() / "file.txt").string());
    // Results are compared as text: a false followed by two zeros reads "false00". The extra
    // parentheses around pcall cut its results down to the first, so the error message stays out
    // of the comparison.
    struct Case {
        const char* code;
        const char* expected;
    } cases[] = {
        {"boot.GameVersion = '0.8.0' return boot.GameVersion", "0.8.0"},
        {"return boot.checkRotate == rotate", "true"},
        {"return tostring(boot._isChecking) .. boot.playCount .. boot.downloadSize", "false00"},
        {"local h = boot._catalogHandle return tostring(h:IsValid()) .. tostring(h:IsDone()) .. h:Status()",
         "falsefalse0"},
        {"return boot._downloadHandle.PercentComplete", "0.0"},
        {"return CS.CheckUpdate.EmptyDirectory(folder) == folder", "true"},
        {"return (pcall(CS.CheckUpdate.EmptyDirectory, file))", "false"},
        {"return CS.HotFixLanguageSwitch.Instance", "nil"},
        {"rotate.waitTime = 2.5 return rotate.waitTime .. tostring(rotate.isPlay)", "2.5true"},
        {"http.Retry = 0 return http.Retry .. tostring(http.IsBusy)", "0false"},
        {"boot:ShowTip() return boot.tip.activeSelf", "true"},
    };
    for (const Case& c : cases) EXPECT_EQ(LuaRun(env, c.code), c.expected) << c.code;
    // Read from the native side, to show that the script wrote to the component itself and not to
    // a copy.
    EXPECT_EQ(boot->GameVersion, "0.8.0");
    // The folder must still exist: is_empty throws for a missing path, so a removed folder would
    // fail here as well.
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    EXPECT_EQ(tipText->text(), CheckUpdate::kTip4);
    EXPECT_EQ(http->Retry, 0);
    // What the opening switched for the whole process.
    Engine::Console::SetEnabled(true);
    // Later tests in the same process would otherwise start with the state that the boot scene
    // left behind.
    Engine::Screen::Reset();
    GameInfo::RemoteAddress::ResetToBuildDefaults();
}

// The loading video from scripts: the player beside the component, script functions as its start
// and end callbacks, and the rate set through the component.
TEST(BootBindings, ScriptsDriveTheLoadingVideo) {
    TestWorld world;
    Engine::LuaEnv env{&Quarn::HostScriptRegistry()};
    auto* go = Engine::GameObject::Create("Video");
    auto* player = go->AddComponent<Engine::VideoPlayer>();
    auto* playBack = go->AddComponent<ChangePlayBack>();
    // Lets the components start before a script touches them, so that pb.mp can be reached.
    world.Step();
    env.Globals().RawSet("pb", Engine::Ref<ChangePlayBack>(playBack));
    // The counters are script globals, so the separate chunks run further down can read them.
    LuaRun(env, R"(
        started, ended = 0, 0
        pb.mp.duration = 0.5
        pb:AddStartEvent(function() started = started + 1 end)
        pb:AddEndEvent(function() ended = ended + 1 end)
        pb:SetPlayBack(2)
        pb:Play()
    )");
    // At normal speed 0.4 s would not reach the end of the 0.5 s video. At twice the rate it
    // covers 0.8 s, so an end count of 1 proves that the rate took effect.
    world.StepSeconds(0.4f, 0.05f);  // 0.5 s of video at twice the rate
    // The rate is a float in the script, hence "2.0", while the counters stay integers.
    EXPECT_EQ(LuaRun(env, "return started .. ' ' .. ended .. ' ' .. pb.mp.playbackRate"), "1 1 2.0");
    EXPECT_EQ(player->playbackRate(), 2.0f);
    // Once the video has ended, the start callback reads as nil, so the component no longer holds
    // on to that script function.
    EXPECT_EQ(LuaRun(env, "return tostring(pb.mp.isPlaying) .. ' ' .. tostring(pb.startEvent)"), "false nil");
}

}  // namespace
