// Gravity tilt and the frame-rate overlay on the frame clock.
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/ui/GUI.h"
#include "src/core/FrameworkSlots.h"
#include "src/widgets/FPSInfo.h"
#include "src/widgets/GyroManager.h"
#include "src/widgets/GyroUI.h"
#include "tests/src/widgets/EffectsWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Quarn;
using Engine::Vector2;

// Each unit of gravity moves the box by 80 at the default settings: x 0.5 gives 100 + 40 = 140, z
// -0.25 gives 200 - 20 = 180. Gravity's y plays no part.
TEST(GyroUI, FollowsTheGravityReadingOfTheSameFrameFromItsRest) {
    EffectsWorld w;
    auto* manager = Engine::GameObject::Create("Gyro")->AddComponent<GyroManager>();
    Engine::GameObject* box = w.Box("Picture", 100, 200, 10, 10, false);
    auto* tilt = box->AddComponent<GyroUI>();
    auto* rt = static_cast<Engine::RectTransform*>(box->transform());

    struct Row {
        Engine::Vector3 gravity;
        Vector2 expect;
    } rows[] = {
        {{0, -1, 0}, {100, 200}},  // upright: x and z read 0
        {{0.5f, -0.8f, 0}, {140, 200}},
        {{0, -0.9f, -0.25f}, {100, 180}},
        {{std::numeric_limits<float>::quiet_NaN(), 0, std::numeric_limits<float>::infinity()}, {100, 200}},
    };
    // Gravity is set before the step, and the position is checked after that single step, so a
    // tilt that lagged one frame behind would show the previous row's place.
    for (const Row& r : rows) {
        Engine::Input::gyro().SetGravity(r.gravity);
        w.world.Step();
        EXPECT_EQ(rt->anchoredPosition(), r.expect) << r.gravity.x << "," << r.gravity.z;
    }
    EXPECT_TRUE(Engine::Input::gyro().enabled());

    // The last reading came from the row with NaN and infinity, which count as 0. Had the new 0.5
    // been read, the box would stand at 140 instead of 100.
    manager->SetGyroEnable(false);
    Engine::Input::gyro().SetGravity({0.5f, 0, 0});
    w.world.Step();
    EXPECT_FALSE(Engine::Input::gyro().enabled());
    EXPECT_EQ(rt->anchoredPosition(), Vector2(100, 200)) << "disabled: the last reading holds";

    // No step follows, so the call itself must write the new rest to the transform.
    tilt->SetDefaultValue(0, 0);
    EXPECT_EQ(rt->anchoredPosition(), Vector2(0, 0)) << "moved at once";
}

TEST(GyroUI, WithoutAManagerItHoldsItsRestUntilOneExists) {
    EffectsWorld w;
    // The manager is held in a static member, which outlives a test's world, so it is cleared here
    // to start without one.
    GyroManager::gyroManager = {};
    Engine::GameObject* box = w.Box("Picture", 10, 10, 10, 10, false);
    box->AddComponent<GyroUI>();
    Engine::Input::gyro().SetGravity({0.25f, 0, 0});
    w.world.Step();
    auto* rt = static_cast<Engine::RectTransform*>(box->transform());
    // The gravity of 0.25 is already set, but with no manager to read it the box must not move.
    EXPECT_EQ(rt->anchoredPosition(), Vector2(10, 10));
    Engine::GameObject::Create("Gyro")->AddComponent<GyroManager>();
    // The component picks up a manager created after it: 10 + 0.25 * 80 = 30. Two frames are
    // allowed for that.
    w.world.StepFrames(2);
    EXPECT_EQ(rt->anchoredPosition(), Vector2(30, 10));
}

TEST(FPSInfo, MeasuresOverItsIntervalAndDrawsTheFigureInTheUpperRight) {
    EffectsWorld w;
    Engine::Screen::SetResolution(720, 1280);
    auto* fps = Engine::GameObject::Create("Fps")->AddComponent<FPSInfo>();
    EXPECT_EQ(Engine::Time::targetFrameRate(), 60) << "set at creation without a settings table";
    // The frame it starts in counts: frames at 0, 0.25, 0.5 and 0.75 s, then the one at 1.0 s
    // measures 5 frames in 1 s.
    w.world.StepFrames(4, 0.25f);
    // ASSERT rather than EXPECT, because the next line indexes the pass and must not run on an
    // empty one.
    ASSERT_EQ(Engine::UI::GUI::LastPass().size(), 1u);
    EXPECT_EQ(Engine::UI::GUI::LastPass()[0].text, "FPS: 0.00") << "before the first measurement";
    w.world.Step(0.25f);
    // The label refers to an entry of the last drawing pass, so its checks all come before the
    // world steps again.
    const auto& label = Engine::UI::GUI::LastPass().at(0);
    EXPECT_EQ(fps->LabelText(), label.text);
    EXPECT_EQ(label.text, "FPS: 5.00");
    EXPECT_EQ(label.position, Engine::Rect(600, 120, 100, 100));
    EXPECT_EQ(label.style.fontSize, 30);
    EXPECT_EQ(label.style.alignment, 2);
    EXPECT_EQ(label.style.textColor, Engine::Color(1, 0, 0, 1));
    EXPECT_FALSE(label.style.background);

    // A zero interval and frames of no time never divide by zero.
    fps->_updateRateTime = 0;
    w.world.StepFrames(3, 0);
    // No time has passed in these frames, so the last measured figure stays on screen.
    EXPECT_EQ(fps->LabelText(), "FPS: 5.00");
}

TEST(FPSInfo, TheSettingsTablesFrameRateStandsOverItsOwn) {
    EffectsWorld w;
    Framework.ParamsSettings = std::make_shared<ParamsSettings>();
    // Without a table the component would set 60 on creation; with one, the rate already in force
    // must survive it.
    Engine::Time::SetTargetFrameRate(30);  // as the entry component's start sets it from the table
    Engine::GameObject::Create("Fps")->AddComponent<FPSInfo>();
    EXPECT_EQ(Engine::Time::targetFrameRate(), 30);
    // The framework slots are global, and the test before this one expects 60 because no table is
    // set, so the table must not outlive this test.
    Framework = {};
}

TEST(GyroFromScripts, ScriptsReadTheTiltAndSwitchTheGyroscope) {
    EffectsWorld w;
    Engine::GameObject::Create("Gyro")->AddComponent<GyroManager>();
    Engine::GameObject* box = w.Box("Picture", 0, 0, 10, 10, false);
    w.Give("tilt", box->AddComponent<GyroUI>());
    w.Give("fps", Engine::GameObject::Create("Fps")->AddComponent<FPSInfo>());
    Engine::Input::gyro().SetGravity({0.5f, 0, -0.5f});
    w.world.Step();
    EXPECT_EQ(w.Lua("local m = CS.Quarn.GyroManager.gyroManager return m.x .. ',' .. m.z"), "0.5,-0.5");
    // With these settings x is 0.5 * 10 = 5 and y is -0.5 * 20 = -10, which shows that maxValue
    // scales gravity's x and maxValue2 its z.
    w.Lua("tilt.maxValue = 10 tilt.maxValue2 = 20 tilt.speed = 1");
    w.world.Step();
    EXPECT_EQ(w.Lua("local p = tilt.transform.anchoredPosition return p.x .. ',' .. p.y"), "5.0,-10.0");
    // The position becomes the new rest itself, without the held tilt: y reads 2, and 2 plus the
    // speed of 1 gives the 3.0 checked below.
    w.Lua("tilt:SetDefaultValue(1, 2) CS.Quarn.GyroManager.gyroManager:SetGyroEnable(false)");
    EXPECT_FALSE(Engine::Input::gyro().enabled());
    EXPECT_EQ(w.Lua("return tilt.transform.anchoredPosition.y + tilt.speed"), "3.0");
    EXPECT_EQ(w.Lua("fps._updateRateTime = 0.5 fps._FPS = 30 return fps._updateRateTime + fps._FPS"), "30.5");
}
