#include "engine/core/GameObject.h"
#include "engine/script/LuaEnv.h"
#include "src/script/LuaForm.h"
#include "src/script/ScriptBindings.h"
#include "src/ui/QuarnUIManager.h"
#include "src/ui/UISlots.h"
#include "src/widgets/UIWaitCloseAnim.h"

#include <gtest/gtest.h>

#include "tests/support/LuaRun.h"
#include "tests/support/TestWorld.h"

namespace {

TEST(SubsystemBindings, ScriptsReachTheFormAudioAndHttpClasses) {
    TestWorld world;
    Engine::LuaEnv env{&Quarn::HostScriptRegistry()};
    auto* go = Engine::GameObject::Create("Anim");
    auto* wait = go->AddComponent<Quarn::UIWaitCloseAnim>();
    env.Globals().RawSet("wait", Engine::Ref<Quarn::UIWaitCloseAnim>(wait));
    env.Globals().RawSet("com", Quarn::LuaCom{"btn", Quarn::LuaComType::Button, {}, 0});
    struct Case {
        const char* code;
        const char* expected;
    } cases[] = {
        {"return CS.Quarn.AudioManager.RepleasePath('Audio\\\\Sound\\\\a.wav')", "Audio/Sound/a.wav"},
        {"return CS.Quarn.AudioManager.audioManager", "nil"},
        {"local a = CS.HttpCallBackArgs() a.HasError = true return a.HasError", "true"},
        // The kind of a form's binding is a plain integer, with no enum table.
        {"return CS.Quarn.LuaComType", "nil"},
        {"return math.type(com.Type) .. ' ' .. com.Type .. ' ' .. tostring(com.Type == 4)", "integer 4 true"},
        {"CS.Quarn.GameEntry.UI.LoadingActive = true return CS.Quarn.GameEntry.Http", "nil"},
        // A derived animation shows its base's fields.
        {"wait.hasCloseAnim = true wait.waitTime = 0.25 return tostring(wait.hasCloseAnim) .. wait.waitTime",
         "true0.25"},
    };
    Quarn::UserInterface.UI = std::make_shared<Quarn::QuarnUIManager>();
    for (const Case& c : cases) EXPECT_EQ(LuaRun(env, c.code), c.expected) << c.code;
    EXPECT_TRUE(Quarn::UserInterface.UI->LoadingActive);
    Quarn::UserInterface = {};
    EXPECT_TRUE(wait->hasCloseAnim);
    EXPECT_FLOAT_EQ(wait->waitTime, 0.25f);
}

}  // namespace
