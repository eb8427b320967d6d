// The motion and press widgets: the long press of UIButton on real time, the touch effect, the
// hop, the spins and the press shrink.
#include "engine/core/Console.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/ui/PointerEventData.h"
#include "src/core/EventManager.h"
#include "src/core/FrameworkSlots.h"
#include "src/core/SysEventId.h"
#include "src/ui/ClickEffectClaim.h"
#include "src/widgets/ButtonScaleEffect.h"
#include "src/widgets/Rotate.h"
#include "src/widgets/UIButton.h"
#include "src/widgets/UIClickEffect.h"
#include "src/widgets/UIJump.h"
#include "src/widgets/UIRotate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/src/widgets/WidgetWorld.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;

// Presses held for a number of frames of 0.125 s of real time; m_LongPressCD 0.25 s. The tween
// clock is stopped (timeScale 0): the button reads real time only.
TEST(UIButton, ALongPressFiresOncePerPressAndCountsTheFirstFive) {
    struct Case {
        std::vector<int> holds;
        bool callback;
        int fired, index;
        float cd;
    } cases[] = {
        {{2}, true, 0, 1, 570},                   // exactly the long-press time: not longer
        {{3}, true, 1, 2, 470},                   // the first frame past it
        {{12}, true, 1, 2, 470},                  // once, however long the press lasts
        {{3, 1, 3}, true, 2, 3, 370},             // released and pressed again
        {{3, 3, 3, 3, 3, 3, 3}, true, 7, 6, 70},  // the sixth and later leave the counters
        {{5}, false, 0, 1, 570},                  // nothing to fire
    };
    for (const Case& c : cases) {
        WidgetWorld w;
        Engine::Time::SetTimeScale(0);
        auto* button = w.Ui("Button")->AddComponent<Quarn::UIButton>();
        button->m_LongPressCD = 0.25f;
        int fired = 0, downs = 0, ups = 0;
        button->onPointDwon = Quarn::BaseAction<>::From([&] { ++downs; });
        button->onPointUp = Quarn::BaseAction<>::From([&] { ++ups; });
        if (c.callback) button->SetCallback(Quarn::BaseAction<>::From([&] { ++fired; }));
        Engine::PointerEventData data;
        for (int hold : c.holds) {
            button->OnPointerDown(data);
            EXPECT_TRUE(button->isClickDown);
            w.Frames(hold, 0.125f);
            button->OnPointerUp(data);
            EXPECT_FALSE(button->isClickDown);
        }
        EXPECT_EQ(fired, c.fired) << c.holds.size() << " " << c.holds[0];
        EXPECT_EQ(button->Index, c.index) << c.holds.size() << " " << c.holds[0];
        EXPECT_EQ(button->m_CD, c.cd) << c.holds.size() << " " << c.holds[0];
        EXPECT_EQ(button->IsLong, c.callback);
        EXPECT_EQ(downs, static_cast<int>(c.holds.size()));
        EXPECT_EQ(ups, downs);
    }
}

// Counts how often the effect object is switched on (each restart switches it on once).
class EnableCounter : public Engine::Component {
public:
    int enables = 0;
    std::vector<Vector3> at;

protected:
    void OnEnable() override {
        ++enables;
        at.push_back(transform()->position());
    }
};

struct ClickWorld : WidgetWorld {
    int actions = 0;
    Engine::GameObject* root = Ui("Root");
    Engine::GameObject* effect = Ui("ui_dianji", root->transform());
    EnableCounter* counter = effect->AddComponent<EnableCounter>();
    Quarn::UIClickEffect* click = root->AddComponent<Quarn::UIClickEffect>();

    ClickWorld() {
        Quarn::UIClickEffect::isLevelState = false;
        Quarn::Framework.Event = std::make_shared<Quarn::EventManager>();
        Quarn::Framework.Event->CommonEvent.AddEventListener(
            Quarn::SysEventId::PlayerAction,
            Quarn::CommonEvent::OnActionHandler::From([this](const std::any&) { ++actions; }));
        counter->enables = 0;
        counter->at.clear();
    }
    ~ClickWorld() {
        Quarn::Framework = {};
        Quarn::UIClickEffect::isLevelState = false;
    }
};

// One effect and one PlayerAction per touch sequence, at its first finger.
TEST(UIClickEffect, OneEffectPerTouchAtTheFirstFinger) {
    ClickWorld w;
    ASSERT_EQ(w.click->Name.Get(), w.effect);
    w.Frames(1, 0.1f);
    Engine::Input::BeginTouch(0, {100, 200});
    w.Frames(1, 0.1f);
    Engine::Input::BeginTouch(1, {500, 500});  // a second finger of the same touch
    w.Frames(2, 0.1f);
    Engine::Input::EndTouch(0, {100, 200});
    Engine::Input::EndTouch(1, {500, 500});
    w.Frames(2, 0.1f);
    Engine::Input::BeginTouch(0, {300, 400});
    w.Frames(1, 0.1f);
    EXPECT_EQ(w.counter->enables, 2);
    EXPECT_EQ(w.actions, 2);
    ASSERT_EQ(w.counter->at.size(), 2u);
    EXPECT_EQ(w.counter->at[0], (Vector3{100, 200, 0}));  // no camera: the screen point as it is
    EXPECT_EQ(w.counter->at[1], (Vector3{300, 400, 0}));
}

TEST(UIClickEffect, TheIdleFlagRisesAfterFiveMinutesWithoutANewTouch) {
    ClickWorld w;
    Engine::Time::SetRealtimeSinceStartup(1000);
    w.Frames(1, 0.1f);
    EXPECT_FALSE(Quarn::UIClickEffect::isLevelState);  // never touched
    Engine::Input::BeginTouch(0, {1, 1});
    w.Frames(1, 0.1f);
    const float touched = w.click->lastClickTime;
    Engine::Input::EndTouch(0, {1, 1});
    Engine::Time::SetRealtimeSinceStartup(touched + 299.5);
    w.Frames(1, 0.1f);
    EXPECT_FALSE(Quarn::UIClickEffect::isLevelState);
    w.Frames(5, 0.1f);
    EXPECT_TRUE(Quarn::UIClickEffect::isLevelState);
    Engine::Input::BeginTouch(0, {1, 1});
    w.Frames(1, 0.1f);
    EXPECT_FALSE(Quarn::UIClickEffect::isLevelState);
}

// One owner at a time: another click effect leaves the claimed object alone until its owner goes.
TEST(UIClickEffect, AClaimedEffectIsRestartedByItsOwnerOnly) {
    ClickWorld w;
    auto* other = w.Ui("Other")->AddComponent<EnableCounter>();
    EXPECT_FALSE(Quarn::ClickEffectClaim::Claim(*w.effect, *other));
    EXPECT_FALSE(Quarn::ClickEffectClaim::RestartClickEffect(*w.effect, *other, {9, 9, 0}));
    EXPECT_EQ(w.counter->enables, 0);
    w.click->PlayEffect(5, 6, 0);
    EXPECT_EQ(w.counter->enables, 1);
    Engine::Object::DestroyImmediate(w.click);
    EXPECT_TRUE(Quarn::ClickEffectClaim::Claim(*w.effect, *other));
    EXPECT_TRUE(Quarn::ClickEffectClaim::RestartClickEffect(*w.effect, *other, {9, 9, 0}));
    EXPECT_EQ(w.counter->enables, 2);
}

// A hop of 50 over 0.5 s and a stretch to 1.5 over 0.5 s and back over 0.5 s, all linear.
TEST(UIJump, HopsAndStretchesBackToTheFirstRestPosition) {
    WidgetWorld w;
    auto* jump = w.Ui("Jumper")->AddComponent<Quarn::UIJump>();
    jump->PlayAnim();
    EXPECT_TRUE(w.world.Capture().Contains("不存在Rect"));
    EXPECT_TRUE(jump->tweenList.empty());

    jump->rect = Engine::Ref<Engine::RectTransform>(WidgetWorld::Rect(jump->gameObject()));
    jump->rect->SetAnchoredPosition({10, 20});
    jump->easeType1 = jump->easeType2 = jump->easeType3 = 1;
    jump->PlayAnim();
    w.Frames(1, 0.25f);
    EXPECT_EQ(jump->rect->anchoredPosition(), (Vector2{10, 70}));  // halfway: at the top
    EXPECT_FLOAT_EQ(jump->rect->localScale().y, 1.25f);
    w.Frames(1, 0.25f);
    EXPECT_EQ(jump->rect->anchoredPosition(), (Vector2{10, 20}));
    EXPECT_FLOAT_EQ(jump->rect->localScale().y, 1.5f);
    w.Frames(3, 0.25f);
    EXPECT_FLOAT_EQ(jump->rect->localScale().y, 1);

    // Moved away and played again: it still lands on the first rest position.
    jump->rect->SetAnchoredPosition({300, 300});
    jump->PlayAnim();
    w.Frames(2, 0.25f);
    EXPECT_EQ(jump->rect->anchoredPosition(), (Vector2{10, 20}));

    Engine::Input::SetKey(Engine::KeyCode::Space, true);
    w.Frames(1, 0.25f);
    EXPECT_TRUE(w.world.Capture().Contains("UI跳动"));
    EXPECT_EQ(jump->rect->anchoredPosition().x, 10);
}

TEST(Spinners, TurnByTheirRules) {
    WidgetWorld w;
    auto* ui = w.Ui("UIRotate")->AddComponent<Quarn::UIRotate>();
    auto* still = w.Ui("Still")->AddComponent<Quarn::UIRotate>();  // 360 a frame
    ui->speed = 30;
    auto* spin = w.Ui("Rotate")->AddComponent<Quarn::Rotate>();
    w.Frames(3, 0.5f);
    EXPECT_NEAR(ui->transform()->localEulerAngles().z, 90, 1e-3);
    const float z = still->transform()->localEulerAngles().z;
    EXPECT_TRUE(z < 1e-2f || z > 360 - 1e-2f) << z;
    // 100 degrees a second about y, from its start (the first turn runs in the start frame).
    EXPECT_NEAR(spin->transform()->eulerAngles().y, 150, 1e-2);
    spin->gameObject()->SetActive(false);
    spin->gameObject()->SetActive(true);
    w.Frames(2, 0.5f);
    EXPECT_NEAR(spin->transform()->eulerAngles().y, 150, 1e-2);  // stopped; not resumed by itself
    spin->RotateSelf();
    w.Frames(1, 0.5f);
    EXPECT_NEAR(spin->transform()->eulerAngles().y, 250, 1e-2);
}

TEST(ButtonScaleEffect, ShrinksOnPressAndReturnsOnRelease) {
    WidgetWorld w;
    Engine::GameObject* go = w.Ui("Press");
    go->transform()->SetLocalScale({2, 2, 2});
    auto* press = go->AddComponent<Quarn::ButtonScaleEffect>();
    w.Frames(1, 0.05f);  // started: the rest scale is taken
    Engine::PointerEventData data;
    press->OnPointerDown(data);
    w.Frames(2, 0.05f);
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 1.8f);
    press->OnPointerUp(data);
    w.Frames(2, 0.05f);
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 2);
    // A quick press and release: both tweens run, the release's writes last.
    press->OnPointerDown(data);
    w.Frames(1, 0.05f);
    press->OnPointerUp(data);
    w.Frames(3, 0.05f);
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 2);
}

}  // namespace
