// The loading form's start-up timeline and the main panel's presentation.
#include "engine/core/Screen.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/CanvasGroup.h"
#include "src/core/EventManager.h"
#include "src/core/FrameworkSlots.h"
#include "src/core/SysEventId.h"
#include "src/widgets/UILoadingAnim.h"
#include "src/widgets/UIMainPanelAnim.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/src/widgets/WidgetWorld.h"

namespace {

using Engine::Vector3;

// Installs a fresh event manager in the global Framework slot and counts each LoadAnimOver it
// dispatches, so a test can tell a missing announcement from a doubled one.
struct EventWorld : WidgetWorld {
    int loadAnimOver = 0;
    EventWorld() {
        Quarn::Framework.Event = std::make_shared<Quarn::EventManager>();
        Quarn::Framework.Event->CommonEvent.AddEventListener(
            Quarn::SysEventId::LoadAnimOver,
            Quarn::CommonEvent::OnActionHandler::From([this](const std::any&) { ++loadAnimOver; }));
    }
    // The listener captures this, so the global slot is emptied before the fixture dies; otherwise
    // a later dispatch could write to a dead counter.
    ~EventWorld() { Quarn::Framework = {}; }
};

struct LoadingWorld : EventWorld {
    Engine::GameObject* mask = Ui("White");
    Engine::GameObject* gradient = Ui("Gradient");
    Engine::GameObject* role1 = Ui("Role1");
    Engine::GameObject* role2 = Ui("Role2");
    Engine::GameObject* logo = Ui("Logo");
    Engine::GameObject* other = Ui("Other");
    Quarn::UILoadingAnim* anim = nullptr;

    LoadingWorld() {
        anim = Bound<Quarn::UILoadingAnim>("Loading");
        // Only the white mask gets its alpha group here. Logo and Other go in bare, so the
        // initialisation test can see the groups being added.
        anim->whiteMask = Engine::Ref<Engine::CanvasGroup>(mask->AddComponent<Engine::CanvasGroup>());
        anim->jianbianMask = Engine::Ref<Engine::GameObject>(gradient);
        anim->roleAnim1 = Engine::Ref<Engine::GameObject>(role1);
        anim->roleAnim2 = Engine::Ref<Engine::GameObject>(role2);
        anim->logo = Engine::Ref<Engine::Transform>(logo->transform());
        anim->otherUI = {Engine::Ref<Engine::Transform>(other->transform()), {}};  // an empty entry
    }
    float Mask() const { return mask->GetComponent<Engine::CanvasGroup>()->alpha(); }
};

TEST(UILoadingAnim, InitialisationRemovesTheBootOverlayAndGivesThePartsAlphaGroups) {
    for (bool overlay : {true, false}) {
        LoadingWorld w;
        // Without the overlay the reference is null from the start, so that pass really checks
        // that a missing LoadUI logs no error.
        Engine::Ref<Engine::GameObject> loadUi(overlay ? Engine::GameObject::Create("LoadUI") : nullptr);
        w.form->OnInit({});
        w.Frames(1, 0.1f);
        EXPECT_TRUE(loadUi.IsNull());
        EXPECT_NE(w.logo->GetComponent<Engine::CanvasGroup>(), nullptr);
        EXPECT_NE(w.other->GetComponent<Engine::CanvasGroup>(), nullptr);
        EXPECT_EQ(w.world.Capture().Count(Engine::LogLevel::Error), 0u);
    }
}

// Sampled on frames of 0.05 s after the open.
TEST(UILoadingAnim, TheTimelineShowsThePartsInTurnAndAnnouncesItsEnd) {
    // One row of expectations: seconds since the open, active flags, inclusive bounds for the
    // mask's alpha, and announcements so far. Rows must ascend in time, as the clock below only
    // moves forward.
    struct Sample {
        float at;
        bool role1, role2, gradient, logo, other;
        float maskMin, maskMax;
        int over;
    } samples[] = {
        {0.05f, false, false, false, false, false, 0.9f, 1, 0},
        {0.2f, true, false, false, false, false, 0.3f, 0.9f, 0},  // the white cover falls
        {2.4f, true, false, false, false, false, 0, 0, 0},
        {2.7f, true, false, false, false, false, 0.2f, 0.9f, 0},  // and rises again
        {3.3f, false, true, true, false, false, 0.2f, 0.9f, 0},   // falls for the second character
        {4.3f, false, true, true, true, false, 0, 0, 0},
        {5.3f, false, true, true, true, true, 0, 0, 0},
        {5.6f, false, true, true, true, true, 0, 0, 1},
        {8.0f, false, true, true, true, true, 0, 0, 1},
    };
    LoadingWorld w;
    w.form->OnInit({});
    w.form->Open();
    // The cover is opaque as soon as Open returns, before a frame has run.
    EXPECT_EQ(w.Mask(), 1);
    float now = 0;
    for (const Sample& s : samples) {
        // The tolerance absorbs float error in the summed steps: without it, a sum just under 0.2
        // would run a fifth frame instead of stopping after four.
        while (now + 1e-4f < s.at) {
            w.Frames(1, 0.05f);
            now += 0.05f;
        }
        EXPECT_EQ(w.role1->activeSelf(), s.role1) << s.at;
        EXPECT_EQ(w.role2->activeSelf(), s.role2) << s.at;
        EXPECT_EQ(w.gradient->activeSelf(), s.gradient) << s.at;
        EXPECT_EQ(w.logo->activeSelf(), s.logo) << s.at;
        EXPECT_EQ(w.other->activeSelf(), s.other) << s.at;
        // Bounds of 0 and 0 pin the alpha exactly; the wider ones only place it somewhere within a
        // fade.
        EXPECT_GE(w.Mask(), s.maskMin) << s.at;
        EXPECT_LE(w.Mask(), s.maskMax) << s.at;
        EXPECT_EQ(w.loadAnimOver, s.over) << s.at;
    }
    EXPECT_EQ(w.logo->GetComponent<Engine::CanvasGroup>()->alpha(), 1);
}

// The timeline is not kept: a close leaves it running, a second open runs a second one.
TEST(UILoadingAnim, ACloseDoesNotStopTheTimelineAndASecondOpenRunsAnother) {
    LoadingWorld w;
    w.form->OnInit({});
    w.form->Open();
    w.Frames(10, 0.1f);
    w.form->Close();
    w.form->Open();
    // The first timeline is now 7 s old and the second 6 s. Both are past the end, which the
    // samples above put between 5.3 and 5.6 s, so two announcements are due.
    w.Frames(60, 0.1f);
    EXPECT_EQ(w.loadAnimOver, 2);
}

// A panel with a two-clip skeleton on a tall screen. The authored scale is 2 rather than 1, so a
// factor that replaced it instead of multiplying it would show.
struct PanelWorld : WidgetWorld {
    Engine::GameObject* role = Ui("Role");
    Engine::SkeletonGraphic* skeleton = role->AddComponent<Engine::SkeletonGraphic>();
    Quarn::UIMainPanelAnim* panel = nullptr;

    PanelWorld() {
        Engine::Screen::SetResolution(1080, 2340);
        skeleton->SetSkeletonData(Engine::SkeletonData::ReadJson(
            R"({"animations": [{"name": "action", "duration": 2}, {"name": "idle", "duration": 1}]})", "role"));
        role->transform()->SetLocalScale({2, 2, 2});
        panel = Bound<Quarn::UIMainPanelAnim>("Panel");
        panel->roleAnim = Engine::Ref<Engine::GameObject>(role);
        panel->delayTime = 0.5f;
        panel->delayTime2 = 1;
        panel->duration = 0.5f;
    }
    // Reads the entry on track 0 without a null check, so call it only once an animation is
    // playing.
    bool Loops() { return skeleton->animationState().GetCurrent(0)->loop; }
};

TEST(UIMainPanelAnim, TheCharacterEntersLoopsAndZoomsBackToTheScreenSize) {
    PanelWorld w;
    w.form->OnInit({});
    EXPECT_FLOAT_EQ(w.panel->heightSize, 1.21875f);  // 2340 / 1920, not 1
    // 2 * 1.21875 * 1.5 = 3.65625 is the enlarged entry scale, already set by OnInit; the zoom
    // ends at 2.4375.
    EXPECT_FLOAT_EQ(w.role->transform()->localScale().x, 2 * 1.21875f * 1.5f);
    // The second open comes without a close. Ending at 2.4375 again shows that the screen factor
    // is not multiplied in twice.
    for (int open = 0; open < 2; ++open) {
        w.form->Open();
        EXPECT_EQ(w.skeleton->AnimationName(), "action") << open;
        EXPECT_FALSE(w.Loops());
        // At 0.75 s the 2 s "action" clip is far from done, so the change to "idle" does not wait
        // for the clip to end.
        w.Frames(3, 0.25f);
        EXPECT_EQ(w.skeleton->AnimationName(), "idle") << open;
        EXPECT_TRUE(w.Loops());
        w.Frames(6, 0.25f);
        EXPECT_FLOAT_EQ(w.role->transform()->localScale().x, 2 * 1.21875f) << open;
    }
}

TEST(UIMainPanelAnim, AnOpenDuringLoadingPlaysOnceLoadingEnds) {
    PanelWorld w;
    w.form->OnInit({});
    w.SetLoading(true);
    w.form->Open();
    // Two seconds equal both delays plus the duration, yet under loading no clip starts and the
    // entry scale stays.
    w.Frames(8, 0.25f);
    EXPECT_EQ(w.skeleton->AnimationName(), "");
    EXPECT_FLOAT_EQ(w.role->transform()->localScale().x, 2 * 1.21875f * 1.5f);
    w.SetLoading(false);
    // One frame is allowed for the postponed play to begin; its delays count from here, not from
    // the open.
    w.Frames(1, 0.25f);
    EXPECT_EQ(w.skeleton->AnimationName(), "action");
    w.Frames(8, 0.25f);
    EXPECT_EQ(w.skeleton->AnimationName(), "idle");
    EXPECT_FLOAT_EQ(w.role->transform()->localScale().x, 2 * 1.21875f);
}

}  // namespace
