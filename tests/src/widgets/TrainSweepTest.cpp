// The finger sweep over the training tabs, driven by touches on the frame clock.
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "src/widgets/AllTrainBtn.h"
#include "src/widgets/TrainBtnMove.h"
#include "tests/src/widgets/TouchWorld.h"

#include <gtest/gtest.h>

#include <string>

using namespace Quarn;
using Engine::GameObject;
using Engine::Vector2;

namespace {

// Tabs "Btn1".."Btn5" of 160x200 in a row from (100, 100), 180 apart, each with its icon "Btn"
// (holding "RatioBg"), its "Arrow" and a "ClickBg" on top; "Btn5" has no children. The sweep
// "AllTrainBtn" beside them. Scripts: tab i calls fn1 with {i}, and fn2.
struct Sweep : TouchWorld {
    GameObject* row = nullptr;
    AllTrainBtn* sweep = nullptr;
    std::vector<TrainBtnMove*> tabs;

    Sweep() {
        row = UiFixture::Box("Row", root->transform(), 0, 0, 1080, 400, false);
        sweep = GameObject::Create("AllTrainBtn", row->transform())->AddComponent<AllTrainBtn>();
        for (int i = 1; i <= 5; ++i) {
            GameObject* b =
                UiFixture::Box("Btn" + std::to_string(i), row->transform(), 100 + 180.0f * (i - 1), 100, 160, 200);
            auto* button = b->AddComponent<Engine::UI::Button>();
            if (i < 5) {
                GameObject* icon = UiFixture::Box("Btn", b->transform(), 0, 0, 160, 160, false);
                UiFixture::Box("RatioBg", icon->transform(), 0, 0, 10, 10, false)->SetActive(false);
                UiFixture::Box("Arrow", b->transform(), 0, 0, 10, 10, false)->SetActive(false);
                UiFixture::Box("ClickBg", b->transform(), 0, 0, 160, 200);
            }
            tabs.push_back(b->AddComponent<TrainBtnMove>());
            sweep->buttons.emplace_back(button);
            env->Globals().RawSet("tab" + std::to_string(i), Engine::Ref<TrainBtnMove>(tabs.back()));
            Run("tab" + std::to_string(i) + ":AddLuaFunction(function(a) note('fn1:' .. a[1]) end, {" +
                std::to_string(i) + "})");
            Run("tab" + std::to_string(i) + ":AddLuaFunction2(function(a) note('fn2:' .. #a) end)");
        }
        Step();  // the tabs start
    }
    static Vector2 On(int tab) { return {180 + 180.0f * (tab - 1), 200}; }
    std::string States() const {
        std::string s;
        for (auto* t : tabs) s += std::to_string(t->state);
        return s;
    }
    Engine::Transform* Child(int tab, const char* path) const {
        return tabs[static_cast<size_t>(tab - 1)]->transform()->Find(path);
    }
};

TEST(TrainSweep, ASweepSelectsEachLoweredTabOnceAndTheLastStaysRaised) {
    Sweep w;
    w.Begin(Sweep::On(1));
    for (int tab = 1; tab <= 3; ++tab)
        for (int f = 0; f < 6; ++f) w.Move(Sweep::On(tab) + Vector2{f * 10.0f - 30, 0});
    EXPECT_TRUE(w.sweep->isMove);
    w.End(Sweep::On(3));
    EXPECT_EQ(w.Log(), "fn1:1 fn1:2 fn1:3");
    EXPECT_EQ(w.States(), "11211");
    w.Step(12);
    EXPECT_FALSE(w.sweep->isMove) << "0.1 s after the touch ended";
    EXPECT_FLOAT_EQ(w.Child(3, "Btn")->localPosition().y, 60);
    EXPECT_TRUE(w.Child(3, "Arrow")->gameObject()->activeSelf());
    EXPECT_TRUE(w.Child(3, "Btn/RatioBg")->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(w.Child(1, "Btn")->localPosition().y, -32);
    EXPECT_FALSE(w.Child(1, "Arrow")->gameObject()->activeSelf());
}

TEST(TrainSweep, HeldOnTheRaisedTabItIsClickedEveryFrameAndCallsNothingButATapCallsTheSecondFunction) {
    Sweep w;
    w.Begin(Sweep::On(2));  // a tap: an ordinary click raises the tab
    w.End(Sweep::On(2));
    EXPECT_EQ(w.Log(), "fn1:2");
    w.ClearLog();

    w.Begin(Sweep::On(2));
    w.Step(10);  // held still
    EXPECT_TRUE(w.sweep->isMove);
    EXPECT_TRUE(w.world.Capture().Contains("执行2点击True"));
    EXPECT_FALSE(w.world.Capture().Contains("执行2点击2"));
    w.End(Sweep::On(2));
    w.Step(12);
    EXPECT_EQ(w.Log(), "");

    w.Begin(Sweep::On(2));
    w.End(Sweep::On(2));
    EXPECT_TRUE(w.world.Capture().Contains("执行2点击False"));
    EXPECT_TRUE(w.world.Capture().Contains("执行2点击2"));
    EXPECT_EQ(w.Log(), "fn2:0") << "an empty array";
}

TEST(TrainSweep, ACoveredRowACancelAndATabWithoutChildrenStayDefined) {
    Sweep w;
    GameObject* cover = UiFixture::Box("Cover", w.root->transform(), 0, 0, 1080, 1920);
    w.Begin(Sweep::On(1));
    for (int f = 0; f < 6; ++f) w.Move(Sweep::On(1) + Vector2{f * 5.0f, 0});
    EXPECT_FALSE(w.sweep->isMove);
    w.End(Sweep::On(1));
    EXPECT_EQ(w.Log(), "");
    cover->SetActive(false);

    // Cancelled in the middle of a sweep: the sweep ends like a lifted finger.
    w.Begin(Sweep::On(4));
    w.Step(5);
    Engine::Input::CancelTouch(0);
    w.Step(12);
    EXPECT_FALSE(w.sweep->isMove);
    EXPECT_EQ(w.States(), "11121");

    // "Btn5" has no icon, arrow or ratio: its click still selects it.
    w.sweep->CheckAllBtn(Sweep::On(5));
    w.Step(10);
    EXPECT_EQ(w.States(), "11112");

    // A raising script function is logged with the tab; the others are still lowered.
    w.Run("tab1:AddLuaFunction(function() error('bad tab') end, {})");
    w.sweep->CheckAllBtn(Sweep::On(1));
    EXPECT_TRUE(w.world.Capture().Contains("TrainBtnMove on \"Btn1\": its first script function raised:"));
    EXPECT_EQ(w.States(), "21111");

    AllTrainBtn* none = GameObject::Create("Lone")->AddComponent<AllTrainBtn>();  // no buttons: no sweep
    w.Begin({500, 500});
    w.Step(5);
    EXPECT_FALSE(none->isMove);
}

}  // namespace

namespace {

// MoveEnd is scheduled 0.1 s ahead on every frame without a touch: a tap on the raised tab soon
// after a sweep is silent until the first of those calls has cleared the sweep flag.
TEST(TrainSweep, ATapOnTheRaisedTabRightAfterASweepWaitsForThePendingMoveEnd) {
    struct Case {
        int idleFrames;
        std::string log;
    } cases[] = {{1, ""}, {5, "fn2:0"}};
    for (const Case& c : cases) {
        Sweep w;
        w.Begin(Sweep::On(3));
        w.Step(6);
        w.End(Sweep::On(3));
        w.ClearLog();
        w.Step(c.idleFrames);
        w.Begin(Sweep::On(3));
        w.End(Sweep::On(3));
        EXPECT_EQ(w.Log(), c.log) << c.idleFrames;
    }
}

}  // namespace
