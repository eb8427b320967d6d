// The two-way members: when their tweens run against the form's hooks, the gates, the positions
// and scales they compute, and what is left when the form goes.
#include "engine/core/Console.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "src/widgets/UIAlphaAnim.h"
#include "src/widgets/UIBlurAnim.h"
#include "src/widgets/UIMoveAnim.h"
#include "src/widgets/UISizeAnim.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "tests/src/widgets/WidgetWorld.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;

// Runs events on a member: o open, c close, L / l loading on / off, d / e disable / enable the
// object, a number steps that many frames of 0.25 s.
void RunEvents(WidgetWorld& w, Engine::GameObject* go, const std::string& events) {
    for (size_t i = 0; i < events.size(); ++i) {
        const char c = events[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            w.Frames(c - '0', 0.25f);
        } else if (c == 'o') {
            w.form->Open();
        } else if (c == 'c') {
            w.form->Close();
        } else if (c == 'L' || c == 'l') {
            w.SetLoading(c == 'L');
        } else if (c == 'd' || c == 'e') {
            go->SetActive(c == 'e');
        }
    }
}

// Delay 0.5 s, fade 1 s from 0 to 1 (the default ease: 0.4375 a quarter in): the opening reaches
// 0.4375 three frames after the open.
TEST(UIAlphaAnim, FollowsTheFormsHooksThroughItsGates) {
    struct Case {
        const char* flags;  // n notPlayFirstTime, 1 onlyOnce, i immediateReset, E IsEnable, D IsDisable
        const char* events;
        float alpha;
    } cases[] = {
        {"", "o6", 1},          {"", "o3", 0.4375f},
        {"", "o6c4", 0.25f},                       // the close fades back from 1 after its own delay
        {"", "o3c2", 0.4375f},                     // a close while opening stops the opening where it stands
        {"", "o3c6", 0},                           // and fades back from there
        {"", "o6c1o2", 1},                         // re-opened within the close's delay: the fade back never starts
        {"", "o6c1o6", 1},      {"", "Lo6", 0},    // waits for the loading screen
        {"", "Lo2l3", 0.4375f},                    // replayed on the first frame without it
        {"", "Lo2cl6", 0},                         // a close cancels the pending replay
        {"n", "o6", 0},                            // the first open is skipped (the group still starts at 0)
        {"n", "o6o6", 1},       {"1", "o6c6", 1},  // once played, it never closes
        {"1", "c6o6", 0},                          // once closed, it never plays
        {"i", "o6c", 0},                           // the close snaps back
        {"E", "o6", 1},                            // the form's hooks do nothing: the authored alpha stays
        {"E", "d6e6", 1},                          // the object's enabling plays and its disabling closes
        {"E", "o6d6", 0},       {"ED", "d", 0},    // disabling snaps back at once
        {"ED", "de6d", 0},
    };
    for (const Case& c : cases) {
        WidgetWorld w;
        Engine::GameObject* go = w.Ui("Fader");
        go->AddComponent<Engine::CanvasGroup>();
        auto* anim = w.Bound<Quarn::UIAlphaAnim>("", go);
        const std::string flags = c.flags;
        anim->delayTime = 0.5f;
        anim->duration = 1;
        anim->startAlpha = 0;
        anim->endAlpha = 1;
        anim->notPlayFirstTime = flags.find('n') != std::string::npos;
        anim->onlyOnce = flags.find('1') != std::string::npos;
        anim->immediateReset = flags.find('i') != std::string::npos;
        anim->IsEnable = flags.find('E') != std::string::npos;
        anim->IsDisable = flags.find('D') != std::string::npos;
        RunEvents(w, go, c.events);
        EXPECT_FLOAT_EQ(go->GetComponent<Engine::CanvasGroup>()->alpha(), c.alpha) << c.flags << " " << c.events;
        if (anim->IsDisable && std::string(c.events).find('d') != std::string::npos) {
            EXPECT_TRUE(anim->immediateReset) << "IsDisable leaves every later close snapping";
        }
    }
}

// Each member with delay 0 and duration 0: nothing at the call, the delay ends in the first
// update and the tween reaches its end in the second.
TEST(TwoWayMembers, ADelayAndDurationOfZeroTakeTwoUpdates) {
    struct Member {
        const char* name;
        std::function<void(WidgetWorld&, Engine::GameObject*)> add;
        std::function<float(Engine::GameObject*)> read;
        float start, end;
    };
    const std::vector<Member> members = {
        {"UIAlphaAnim",
         [](WidgetWorld& w, Engine::GameObject* go) {
             go->AddComponent<Engine::CanvasGroup>();
             auto* a = w.Bound<Quarn::UIAlphaAnim>("", go);
             a->startAlpha = 0.25f;
             a->endAlpha = 0.75f;
         },
         [](Engine::GameObject* go) { return go->GetComponent<Engine::CanvasGroup>()->alpha(); }, 0.25f, 0.75f},
        {"UIBlurAnim",
         [](WidgetWorld& w, Engine::GameObject* go) {
             go->AddComponent<Engine::UI::Image>();
             auto* a = w.Bound<Quarn::UIBlurAnim>("", go);
             a->startBlur = 1;
             a->endBlur = 3;
         },
         [](Engine::GameObject* go) { return go->GetComponent<Engine::UI::Image>()->material()->GetFloat("_Size"); }, 1,
         3},
        {"UIMoveAnim",
         [](WidgetWorld& w, Engine::GameObject* go) {
             auto* a = w.Bound<Quarn::UIMoveAnim>("", go);
             a->startPos = {10, 0};
             a->endPos = {30, 0};
         },
         [](Engine::GameObject* go) { return WidgetWorld::Rect(go)->anchoredPosition().x; }, 10, 30},
        {"UISizeAnim",
         [](WidgetWorld& w, Engine::GameObject* go) {
             auto* a = w.Bound<Quarn::UISizeAnim>("", go);
             a->startSize = 0.5f;
             a->endSize = 2;
         },
         [](Engine::GameObject* go) { return go->transform()->localScale().y; }, 0.5f, 2},
    };
    for (const Member& m : members) {
        WidgetWorld w;
        Engine::GameObject* go = w.Ui(m.name);
        m.add(w, go);
        w.form->OnInit({});
        w.form->Open();
        EXPECT_FLOAT_EQ(m.read(go), m.start) << m.name;
        w.Frames(1, 0.25f);
        EXPECT_FLOAT_EQ(m.read(go), m.start) << m.name;
        w.Frames(1, 0.25f);
        EXPECT_FLOAT_EQ(m.read(go), m.end) << m.name;
    }
}

TEST(UIBlurAnim, ACloseHalfwayThroughTheOpeningStartsFromEndBlur) {
    WidgetWorld w;
    Engine::GameObject* go = w.Ui("Blur");
    go->AddComponent<Engine::UI::Image>();
    auto* blur = w.Bound<Quarn::UIBlurAnim>("", go);
    blur->startBlur = 0;
    blur->endBlur = 10;
    blur->duration = 1;
    w.form->OnInit({});
    ASSERT_TRUE(blur->mat);
    w.form->Open();
    w.Frames(3, 0.25f);
    EXPECT_FLOAT_EQ(blur->mat->GetFloat("_Size"), 7.5f);
    w.form->Close();
    w.Frames(2, 0.05f);
    EXPECT_GT(blur->mat->GetFloat("_Size"), 9);  // jumped up to endBlur before falling
    w.Frames(30, 0.05f);
    EXPECT_FLOAT_EQ(blur->mat->GetFloat("_Size"), 0);
}

TEST(UIMoveAnim, PositionsAreScaledSnappedAndNarrowedAsSetUp) {
    enum Mode { Form, Outside, Play2 };
    struct Case {
        Mode mode;
        float scaleX;
        Vector2 before, startPos, endPos;
        bool onlyX, onlyY, extend;
        Vector2 afterSetUp, atEnd;
    } cases[] = {
        {Form, 2, {0, 0}, {0, 0}, {100, 50}, false, false, false, {0, 0}, {200, 100}},
        {Form, 1, {5, 30}, {-100, 0}, {100, 0}, true, false, false, {-100, 30}, {100, 30}},
        {Form, 1, {7, 5}, {0, -100}, {0, 100}, false, true, false, {7, -100}, {7, 100}},
        {Form, 1, {5, 5}, {0, 0}, {100, 0}, false, false, true, {5, 5}, {100, 0}},  // never snapped
        // Played outside a form: scaled and snapped at the first play, not narrowed.
        {Outside, 2, {1, 1}, {10, 10}, {20, 20}, true, false, false, {20, 20}, {40, 40}},
        // PlayMoveAnim2 neither scales nor snaps.
        {Play2, 2, {1, 1}, {10, 10}, {20, 20}, false, false, false, {1, 1}, {20, 20}},
    };
    for (const Case& c : cases) {
        WidgetWorld w;
        Engine::GameObject* go = w.Ui("Mover");
        go->transform()->SetLocalScale({c.scaleX, 1, 1});
        WidgetWorld::Rect(go)->SetAnchoredPosition(c.before);
        auto* move = go->AddComponent<Quarn::UIMoveAnim>();
        move->startPos = c.startPos;
        move->endPos = c.endPos;
        move->onlyMoveX = c.onlyX;
        move->onlyMoveY = c.onlyY;
        move->isExtendAnim = c.extend;
        move->duration = 0.5f;
        int completed = 0;
        move->AddCompleteEvent(Quarn::BaseAction<>::From([&] { ++completed; }));
        if (c.mode == Form) {
            move->Init(w.form);
            w.form->OnInit({});
            EXPECT_EQ(WidgetWorld::Rect(go)->anchoredPosition(), c.afterSetUp) << c.mode << " " << c.endPos.x;
            w.form->Open();
        } else if (c.mode == Outside) {
            move->PlayMoveAnim();
            EXPECT_EQ(WidgetWorld::Rect(go)->anchoredPosition(), c.afterSetUp);
        } else {
            move->PlayMoveAnim2();
            EXPECT_EQ(WidgetWorld::Rect(go)->anchoredPosition(), c.afterSetUp);
        }
        w.Frames(4, 0.25f);
        EXPECT_EQ(WidgetWorld::Rect(go)->anchoredPosition(), c.atEnd) << c.mode << " " << c.endPos.x;
        EXPECT_EQ(completed, 1);
    }
}

// The easing code of a member reaches its tween: a move of 100 units over 1 s, read a quarter,
// half and all the way in.
TEST(UIMoveAnim, EasingCodesShapeTheMove) {
    const float s = 1.70158f;
    auto inBack = [s](float t) { return t * t * ((s + 1) * t - s); };
    struct Case {
        int code;
        float quarter, half, end;
    } cases[] = {
        {0, 0.4375f, 0.75f, 1},                  // the default ease (out-quad)
        {1, 0.25f, 0.5f, 1},                     // linear
        {18, 1 - 0.17677670f, 1 - 0.03125f, 1},  // out-expo: 1 - 2^(-10t)
        {26, inBack(0.25f), inBack(0.5f), 1},    // in-back dips below the start
        {32, 0.5f, 1, 0},                        // flash: up and back down
        {33, 0.25f, 1, 0},                       // in-flash
        {34, 0.75f, 1, 0},                       // out-flash
        {35, 0.5f, 1, 0},                        // in-out-flash
        {36, 0.4375f, 0.75f, 1},                 // out of range: the default
        {-1, 0.4375f, 0.75f, 1},
    };
    for (const Case& c : cases) {
        WidgetWorld w;
        Engine::GameObject* go = w.Ui("Mover");
        auto* move = w.Bound<Quarn::UIMoveAnim>("", go);
        move->endPos = {100, 0};
        move->duration = 1;
        move->easeType = c.code;
        w.form->OnInit({});
        w.form->Open();
        w.Frames(2, 0.25f);  // the delay ends, then a quarter
        EXPECT_NEAR(WidgetWorld::Rect(go)->anchoredPosition().x, 100 * c.quarter, 1e-3) << c.code;
        w.Frames(1, 0.25f);
        EXPECT_NEAR(WidgetWorld::Rect(go)->anchoredPosition().x, 100 * c.half, 1e-3) << c.code;
        w.Frames(2, 0.25f);
        EXPECT_NEAR(WidgetWorld::Rect(go)->anchoredPosition().x, 100 * c.end, 1e-3) << c.code;
    }
}

TEST(UISizeAnim, ScaleVectorsFollowTheAxesAndTheScreenRatio) {
    struct Case {
        bool byWidth, onlyX, onlyY;
        float ratio, startSize, endSize;
        Vector3 start, end;
        bool warns;
    } cases[] = {
        {false, false, false, 1, 0.5f, 2, {0.5f, 0.5f, 0.5f}, {2, 2, 2}, false},
        {true, false, false, 0.5f, 1, 2, {0.5f, 0.5f, 0.5f}, {1, 1, 1}, false},
        {true, true, false, 0.5f, 1, 2, {0.5f, 0.5f, 0.5f}, {1, 0.5f, 0.5f}, false},
        {false, false, true, 1, 0.5f, 2, {1, 0.5f, 1}, {1, 2, 1}, false},
        {false, true, true, 1, 0.5f, 2, {1, 0.5f, 1}, {1, 2, 1}, false},  // onlyY wins
        // Not measured yet: the authored factors, not a scale of 0.
        {true, false, false, 0, 0.5f, 2, {0.5f, 0.5f, 0.5f}, {2, 2, 2}, true},
    };
    for (const Case& c : cases) {
        WidgetWorld w;
        Quarn::UserInterface.MinScaleRatio = c.ratio;
        auto* size = w.Bound<Quarn::UISizeAnim>("Sizer");
        size->isUseScaleByWidth = c.byWidth;
        size->onlyX = c.onlyX;
        size->onlyY = c.onlyY;
        size->startSize = c.startSize;
        size->endSize = c.endSize;
        size->duration = 0.5f;
        w.form->Open();
        EXPECT_EQ(size->transform()->localScale(), c.start) << c.ratio << c.onlyX << c.onlyY;
        w.Frames(4, 0.25f);
        EXPECT_EQ(size->transform()->localScale(), c.end) << c.ratio << c.onlyX << c.onlyY;
        w.form->Open();
        EXPECT_EQ(w.world.Capture().Count(Engine::LogLevel::Warning), c.warns ? 1u : 0u);
    }
}

TEST(UISizeAnim, APlayTheGatesStopLeavesTheScaleAsItIs) {
    WidgetWorld w;
    auto* size = w.Bound<Quarn::UISizeAnim>("Sizer");
    size->notPlayFirstTime = true;
    size->startSize = 0.5f;
    size->transform()->SetLocalScale({3, 3, 3});
    w.form->Open();
    w.Frames(4, 0.25f);
    EXPECT_EQ(size->transform()->localScale(), (Vector3{3, 3, 3}));
}

// A form destroyed in the middle of its animations takes every tween with it: no tween is left
// in the list and no callback of it runs.
TEST(TwoWayMembers, AFormDestroyedMidAnimationLeavesNothingBehind) {
    WidgetWorld w;
    Engine::GameObject* go = w.Ui("Panel");
    go->AddComponent<Engine::CanvasGroup>();
    auto* fade = w.Bound<Quarn::UIAlphaAnim>("", go);
    fade->endAlpha = 1;
    fade->duration = 1;
    auto* move = w.Bound<Quarn::UIMoveAnim>("", go);
    move->endPos = {100, 0};
    move->duration = 1;
    move->delayTime = 0.5f;
    bool completed = false;
    move->AddCompleteEvent(Quarn::BaseAction<>::From([&] { completed = true; }));
    w.form->OnInit({});
    w.form->Open();
    w.Frames(3, 0.25f);
    ASSERT_GT(Engine::Tweening::Tweens::TotalActive(), 0);
    Engine::Object::Destroy(w.formObject);  // at the end of the next frame
    w.Frames(2, 0.25f);
    EXPECT_EQ(Engine::Tweening::Tweens::TotalActive(), 0);
    w.Frames(10, 0.25f);
    EXPECT_FALSE(completed);
}

}  // namespace
