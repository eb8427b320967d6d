// The line sweep: the positions filled in from the UI root, the background switches on the
// records' ends, and a show started over.
#include "engine/core/Console.h"
#include "src/widgets/UIZCAnim.h"

#include <gtest/gtest.h>

#include "tests/src/widgets/WidgetWorld.h"

namespace {

using Engine::Vector2;
using Info = Quarn::UIZCAnim::AnimInfo;

struct SweepWorld : WidgetWorld {
    Engine::GameObject* show = nullptr;
    Quarn::UIZCAnim* zc = nullptr;
    Engine::GameObject* logoBG = Ui("LogoBG");
    Engine::GameObject* roleBG = Ui("RoleBG");
    Engine::GameObject* whiteBG = Ui("WhiteBG");

    explicit SweepWorld(bool withRoot = true) {
        if (withRoot) {
            auto* ui = Engine::GameObject::Create("UI");
            auto* root = Engine::GameObject::CreateWith<Engine::RectTransform>("UIRoot", ui->transform());
            Rect(root)->SetSizeDelta({1080, 1920});
        }
        show = Ui("Show");
        show->SetActive(false);  // filled in when it first wakes
        zc = show->AddComponent<Quarn::UIZCAnim>();
        zc->logoBG = Engine::Ref<Engine::GameObject>(logoBG);
        zc->roleBG = Engine::Ref<Engine::GameObject>(roleBG);
        zc->whiteBG = Engine::Ref<Engine::GameObject>(whiteBG);
        // The lines one after another, 0.5 s each; the picture and name at the start.
        Info* order[] = {&zc->HLineAnim,  &zc->VLineAnim,  &zc->HLineAnim2, &zc->VLineAnim2, &zc->HLineAnim3,
                         &zc->VLineAnim3, &zc->HLineAnim4, &zc->VLineAnim4, &zc->roleAnim,   &zc->nameAnim};
        float at = 0;
        for (Info* info : order) {
            Engine::GameObject* line = Ui("Line", show->transform());
            info->rect = Engine::Ref<Engine::RectTransform>(Rect(line));
            info->delayTime = info == &zc->roleAnim || info == &zc->nameAnim ? 0 : at;
            info->duration = 0.5f;
            info->easeType = 1;
            if (info != &zc->roleAnim && info != &zc->nameAnim) at += 0.5f;
        }
        Rect(zc->roleAnim.rect.Get()->gameObject())->SetAnchoredPosition({50, 60});
        Rect(zc->nameAnim.rect.Get()->gameObject())->SetAnchoredPosition({10, 0});
    }
    void Wake() { show->SetActive(true); }
};

TEST(UIZCAnim, PositionsAreFilledInFromTheUIRoot) {
    SweepWorld w;
    w.zc->HLineAnim3.rect = {};  // a record without a rectangle keeps the template's values
    w.zc->HLineAnim3.startPos = {1, 2};
    w.zc->HLineAnim3.endPos = {3, 4};
    w.Wake();
    struct Case {
        const Info& info;
        Vector2 start, end;
    } cases[] = {
        {w.zc->HLineAnim, {-1080, 0}, {0, 0}},    {w.zc->HLineAnim2, {0, 0}, {1080, 0}},
        {w.zc->HLineAnim3, {1, 2}, {3, 4}},       {w.zc->HLineAnim4, {-1080, 0}, {1080, 0}},
        {w.zc->VLineAnim, {0, 1235}, {0, -1235}}, {w.zc->VLineAnim4, {0, 1235}, {0, -1235}},
        {w.zc->roleAnim, {-150, 60}, {50, 60}},   {w.zc->nameAnim, {-110, 0}, {10, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.info.startPos, c.start) << c.end.x << "," << c.end.y;
        EXPECT_EQ(c.info.endPos, c.end) << c.end.x << "," << c.end.y;
    }
    EXPECT_EQ(w.zc->width, 1080);
    EXPECT_EQ(w.zc->height, 1920);
}

TEST(UIZCAnim, WithoutAUIRootTheScreenOfReferenceIsTaken) {
    SweepWorld w(false);
    w.Wake();
    EXPECT_EQ(w.zc->VLineAnim.startPos, (Vector2{0, 1235}));
    EXPECT_TRUE(w.world.Capture().Contains("no UI root"));
}

// HLineAnim ends at 0.5 s, VLineAnim at 1, HLineAnim3 at 2.5, VLineAnim4 at 4 (frames of 0.25 s;
// a record's delay ends in its frame and the move takes two more).
TEST(UIZCAnim, BackgroundsSwitchOnTheRecordsEndsAndTheShowHidesItself) {
    SweepWorld w;
    w.Wake();
    w.zc->ShowAnim("Role/Pic", "Lan");
    EXPECT_TRUE(w.show->activeSelf());
    EXPECT_EQ(WidgetWorld::Rect(w.zc->roleAnim.rect->gameObject())->anchoredPosition(), (Vector2{-150, 60}));
    EXPECT_FALSE(w.logoBG->activeSelf());
    EXPECT_TRUE(w.whiteBG->activeSelf());
    w.Frames(6, 0.25f);
    EXPECT_TRUE(w.logoBG->activeSelf());
    EXPECT_TRUE(w.roleBG->activeSelf());
    EXPECT_EQ(WidgetWorld::Rect(w.zc->VLineAnim.rect->gameObject())->anchoredPosition(), (Vector2{0, -1235}));
    w.Frames(6, 0.25f);
    EXPECT_FALSE(w.logoBG->activeSelf());
    EXPECT_FALSE(w.whiteBG->activeSelf());
    EXPECT_TRUE(w.show->activeSelf());
    w.Frames(6, 0.25f);
    EXPECT_FALSE(w.show->activeSelf());
}

TEST(UIZCAnim, AShowStartedMidSweepStartsEveryRecordOver) {
    SweepWorld w;
    w.Wake();
    w.zc->ShowAnim("Role/Pic", "Lan");
    w.Frames(3, 0.25f);
    w.zc->ShowAnim("Role/Pic", "Lan");
    // The first show's VLineAnim would have ended in the next frame; the new one ends four
    // frames after the restart.
    w.Frames(1, 0.25f);
    EXPECT_FALSE(w.logoBG->activeSelf());
    w.Frames(2, 0.25f);
    EXPECT_FALSE(w.logoBG->activeSelf());
    w.Frames(1, 0.25f);
    EXPECT_TRUE(w.logoBG->activeSelf());
}

TEST(UIZCAnim, PlayAnimTakesOnlyItsOwnRecords) {
    SweepWorld w;
    w.Wake();
    int ran = 0;
    w.zc->PlayAnim(w.zc->HLineAnim, Quarn::BaseAction<>::From([&] { ++ran; }));
    Info foreign = w.zc->HLineAnim;
    w.zc->PlayAnim(foreign, Quarn::BaseAction<>::From([&] { ran += 10; }));
    EXPECT_TRUE(w.world.Capture().Contains("a record of another component"));
    w.Frames(4, 0.25f);
    EXPECT_EQ(ran, 1);
}

}  // namespace
