// The looping members: the pulse's cycle and pauses, and the step order of UILoopAnim.
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Scrollbar.h"
#include "src/widgets/UIAlphaAnim2.h"
#include "src/widgets/UILoopAnim.h"
#include "src/widgets/UISizeAnim2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/src/widgets/WidgetWorld.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;

struct LoopWorld : WidgetWorld {
    Engine::GameObject* go = Ui("Looper");
    Quarn::UILoopAnim* loop = nullptr;

    // n steps of 0.5 s each that only move; step i ends at (100 * i, 0).
    Quarn::UILoopAnim* Make(int n, bool isLoop) {
        go->AddComponent<Engine::CanvasGroup>();
        loop = go->AddComponent<Quarn::UILoopAnim>();
        loop->isLoop = isLoop;
        for (int i = 0; i < n; ++i) {
            auto* v = Ui("Step" + std::to_string(i))->AddComponent<Quarn::UILoopValue>();
            v->duration = 0.5f;
            v->endPos = {100.0f * static_cast<float>(i), 0};
            v->easeType = 1;
            loop->Values.emplace_back(v);
        }
        loop->Init(form);
        return loop;
    }
};

// Each step lasts two frames of 0.25 s; the index is read at the start of each step.
TEST(UILoopAnim, StepsRunForwardAndBackAsTheLoopFlagSays) {
    struct Case {
        int n;
        bool isLoop;
        std::vector<int> order;
        bool runsOn;
    } cases[] = {
        {3, true, {0, 1, 2, 1, 0, 1, 2, 1}, true},
        {3, false, {0, 1, 2, 2, 2, 2, 2, 2}, false},
        {1, true, {0, 0, 0, 0, 0, 0, 0, 0}, true},
        {1, false, {0, 0, 0, 0, 0, 0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        LoopWorld w;
        w.Make(c.n, c.isLoop);
        w.form->Open();
        std::vector<int> order;
        for (int i = 0; i < 8; ++i) {
            order.push_back(w.loop->index());
            w.Frames(2, 0.25f);
        }
        EXPECT_EQ(order, c.order) << c.n << c.isLoop;
        EXPECT_EQ(Engine::Tweening::Tweens::TotalActive() > 0, c.runsOn) << c.n << c.isLoop;
    }
}

TEST(UILoopAnim, ACloseRestartsAtTheFirstStepAndAnOpenWithoutOneGoesOn) {
    LoopWorld w;
    w.Make(3, true);
    w.form->Open();
    w.Frames(4, 0.25f);
    ASSERT_EQ(w.loop->index(), 2);
    w.form->Open();  // again, while running: the step starts over, one cycle only
    w.Frames(2, 0.25f);
    EXPECT_EQ(w.loop->index(), 1);
    w.Frames(2, 0.25f);
    EXPECT_EQ(w.loop->index(), 0);
    w.Frames(1, 0.25f);
    w.form->Close();
    const Vector2 held = WidgetWorld::Rect(w.go)->anchoredPosition();
    w.Frames(4, 0.25f);
    EXPECT_EQ(WidgetWorld::Rect(w.go)->anchoredPosition(), held);  // keeps what it shows
    EXPECT_EQ(Engine::Tweening::Tweens::TotalActive(), 0);
    w.form->Open();
    EXPECT_EQ(w.loop->index(), 0);
    EXPECT_EQ(w.loop->direction(), 1);
}

TEST(UILoopAnim, EachPartOfAStepSetsItsStartAndTweensToItsEnd) {
    LoopWorld w;
    w.Make(1, false);
    auto* scroll = w.Ui("Bar")->AddComponent<Engine::UI::Scrollbar>();
    Quarn::UILoopValue* v = w.loop->Values[0].Get();
    Quarn::UserInterface.MinScaleRatio = 0.5f;
    v->hasAlphaAnim = v->hasSizeAnim = v->hasRotateAnim = true;
    v->startPos = {-50, 0};
    v->startAlpha = 0;
    v->endAlpha = 1;
    v->startSize = {2, 2, 2};
    v->endSize = {4, 4, 4};
    v->isUseScaleByWidth = true;
    v->scrollBar = Engine::Ref<Engine::UI::Scrollbar>(scroll);
    v->scrollEndPos = 0.75f;
    v->endAngle = {0, 0, 90};
    v->easeType2 = v->easeType3 = 1;
    w.form->Open();
    EXPECT_EQ(WidgetWorld::Rect(w.go)->anchoredPosition(), (Vector2{-50, 0}));
    EXPECT_EQ(w.go->GetComponent<Engine::CanvasGroup>()->alpha(), 0);
    EXPECT_EQ(w.go->transform()->localScale(), (Vector3{1, 1, 1}));
    w.Frames(2, 0.25f);  // the delays end, then halfway
    EXPECT_NEAR(w.go->transform()->localEulerAngles().z, 45, 1e-3);
    EXPECT_EQ(scroll->value(), 0);
    w.Frames(1, 0.25f);
    EXPECT_EQ(WidgetWorld::Rect(w.go)->anchoredPosition(), (Vector2{0, 0}));
    EXPECT_EQ(w.go->GetComponent<Engine::CanvasGroup>()->alpha(), 1);
    EXPECT_EQ(w.go->transform()->localScale(), (Vector3{2, 2, 2}));
    EXPECT_NEAR(w.go->transform()->localEulerAngles().z, 90, 1e-3);
    EXPECT_EQ(scroll->value(), 0.75f);
}

// A rotation to a whole turn away takes the short way: the object stays as it is.
TEST(UILoopAnim, ARotationAWholeTurnAwayDoesNotSpin) {
    LoopWorld w;
    w.Make(1, false);
    Quarn::UILoopValue* v = w.loop->Values[0].Get();
    v->hasMoveAnim = false;
    v->hasRotateAnim = true;
    v->endAngle = {0, 0, 360};
    w.form->Open();
    for (int i = 0; i < 3; ++i) {
        w.Frames(1, 0.25f);
        const float z = w.go->transform()->localEulerAngles().z;
        EXPECT_TRUE(z < 1e-2f || z > 360 - 1e-2f) << z;
    }
}

TEST(UILoopAnim, AStepWithNoPartOnlyWaitsAndABadIndexPlaysNothing) {
    LoopWorld w;
    w.Make(2, false);
    w.loop->Values[0]->hasMoveAnim = false;
    WidgetWorld::Rect(w.go)->SetAnchoredPosition({7, 7});
    w.form->Open();
    w.Frames(1, 0.25f);
    EXPECT_EQ(WidgetWorld::Rect(w.go)->anchoredPosition(), (Vector2{7, 7}));
    EXPECT_EQ(w.loop->index(), 0);
    w.Frames(1, 0.25f);
    EXPECT_EQ(w.loop->index(), 1);

    w.loop->PlayMoveAnim(5);
    w.loop->PlayMoveAnim(-1);
    EXPECT_EQ(w.world.Capture().Count(Engine::LogLevel::Error), 2u);
}

// A pulse of 0.5 s fades and 0.5 s stays: state 0 fade up, 1 stay, 2 fade back.
TEST(UIAlphaAnim2, PulsesAndPausesWhileLoadingOrHidden) {
    WidgetWorld w;
    Engine::GameObject* go = w.Ui("Pulse");
    auto* group = go->AddComponent<Engine::CanvasGroup>();
    auto* pulse = w.Bound<Quarn::UIAlphaAnim2>("", go);
    pulse->startAlpha = 0.2f;
    pulse->endAlpha = 1;
    pulse->duration = 0.5f;
    pulse->stayTime = 0.5f;
    group->SetAlpha(0.6f);  // the first fade starts from what the object shows
    w.form->OnInit({});
    w.Frames(1, 0.25f);
    EXPECT_GT(group->alpha(), 0.6f);
    EXPECT_LT(group->alpha(), 1);
    w.Frames(1, 0.25f);
    EXPECT_EQ(group->alpha(), 1);
    EXPECT_EQ(pulse->pulseState(), 1);
    w.Frames(4, 0.25f);  // stays, then fades back
    EXPECT_EQ(pulse->pulseState(), 0);
    EXPECT_FLOAT_EQ(group->alpha(), 0.2f);

    // Loading: the fade in flight finishes, the next step waits.
    w.Frames(1, 0.25f);
    w.SetLoading(true);
    w.Frames(4, 0.25f);
    EXPECT_EQ(group->alpha(), 1);
    EXPECT_EQ(pulse->pulseState(), 1);
    w.SetLoading(false);
    w.Frames(1, 0.25f);
    // Hidden: the stay in flight finishes, the fade back waits until shown.
    go->SetActive(false);
    w.Frames(6, 0.25f);
    EXPECT_EQ(pulse->pulseState(), 2);
    EXPECT_EQ(group->alpha(), 1);
    go->SetActive(true);
    w.Frames(2, 0.25f);
    EXPECT_FLOAT_EQ(group->alpha(), 0.2f);
}

TEST(UISizeAnim2, PulsesTheScale) {
    WidgetWorld w;
    auto* pulse = w.Bound<Quarn::UISizeAnim2>("Pulse");
    pulse->startSize = 1;
    pulse->endSize = 1.5f;
    pulse->duration = 0.5f;
    pulse->stayTime = 0.25f;
    w.form->OnInit({});
    std::vector<float> ys;
    for (int i = 0; i < 6; ++i) {
        w.Frames(1, 0.25f);
        ys.push_back(pulse->transform()->localScale().y);
    }
    EXPECT_EQ(ys[1], 1.5f);  // up in two frames
    EXPECT_EQ(ys[2], 1.5f);  // stays one
    EXPECT_LT(ys[3], 1.5f);  // back down
    EXPECT_EQ(ys[4], 1.0f);
    EXPECT_GT(ys[5], 1.0f);  // and up again
}

}  // namespace
