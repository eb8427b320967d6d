#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/widgets/AutoSizeLayoutScrollFlow.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/src/widgets/ListFixture.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine;
using ListFixture::Rt;
using Quarn::AutoSizeLayoutScrollFlow;

namespace {

// A flow with three children of 100x50, 100x30 and 100x20, centred pivots.
struct FlowWorld {
    TestWorld world;
    GameObject* root = UiFixture::RootCanvas();
    GameObject* flowGo = ListFixture::TopLeftBox("Flow", root->transform(), 300, 10);
    AutoSizeLayoutScrollFlow* flow = flowGo->AddComponent<AutoSizeLayoutScrollFlow>();
    GameObject* a = Child("A", 50);
    GameObject* b = Child("B", 30);
    GameObject* c = Child("C", 20);

    GameObject* Child(const char* name, float h) {
        auto* go = GameObject::CreateWith<RectTransform>(name, flowGo->transform());
        Rt(go)->SetSizeDelta({100, h});
        Rt(go)->SetPivot({0.5f, 0.5f});
        return go;
    }
    Vector2 At(GameObject* go) { return Rt(go)->anchoredPosition(); }
};

// Sizes its rectangle to its text's preferred height in the late step, as a size fitter does.
class FitToText : public Component {
protected:
    void LateUpdate() override {
        auto* text = GetComponent<UI::Text>();
        auto* rt = static_cast<RectTransform*>(transform());
        rt->SetSizeDelta({rt->sizeDelta().x, text->preferredHeight()});
    }
};

}  // namespace

TEST(AutoSizeLayoutScrollFlow, StacksTheChildrenTakingPartAndSizesItselfAlongTheAxis) {
    struct Case {
        bool vertical;
        bool excludeSome;  // B tagged "NotInLayout", C inactive
        Vector2 a, b, c;   // anchored positions afterwards
        float extent;      // own height (vertical) or width
    };
    const Vector2 unmoved{7, 7};
    const Case cases[] = {
        {true, false, {2, -30}, {2, -72}, {2, -99}, 116},
        {false, false, {53, -2}, {155, -2}, {257, -2}, 308},
        {true, true, {2, -30}, unmoved, unmoved, 62},
        {false, true, {53, -2}, unmoved, unmoved, 104},
    };
    for (const Case& k : cases) {
        FlowWorld w;
        w.flow->isVertical = k.vertical;
        w.flow->topPad = 5;
        w.flow->bottomPad = 7;
        w.flow->leftPad = 3;
        w.flow->rightPad = 1;
        w.flow->spacing = 2;
        for (GameObject* go : {w.a, w.b, w.c}) Rt(go)->SetAnchoredPosition(unmoved);
        if (k.excludeSome) {
            w.b->SetTag("NotInLayout");
            w.c->SetActive(false);
        }
        w.flow->UpdateLayout(false, false);
        SCOPED_TRACE(::testing::Message() << "vertical " << k.vertical << ", excluded " << k.excludeSome);
        EXPECT_EQ(w.At(w.a), k.a);
        EXPECT_EQ(w.At(w.b), k.b);
        EXPECT_EQ(w.At(w.c), k.c);
        Vector2 size = Rt(w.flowGo)->sizeDelta();
        EXPECT_FLOAT_EQ(k.vertical ? size.y : size.x, k.extent);
        EXPECT_FLOAT_EQ(k.vertical ? size.x : size.y, k.vertical ? 300 : 10) << "the other axis is kept";
    }

    // Nothing taking part: the pads less one spacing.
    FlowWorld w;
    w.flow->topPad = 5;
    w.flow->bottomPad = 7;
    w.flow->spacing = 2;
    for (GameObject* go : {w.a, w.b, w.c}) go->SetActive(false);
    w.flow->UpdateLayout(false, false);
    EXPECT_FLOAT_EQ(Rt(w.flowGo)->sizeDelta().y, 10);
}

TEST(AutoSizeLayoutScrollFlow, ARepeatedRequestLaysOutAgainAtTheEndOfTheNextFramesOnly) {
    FlowWorld w;
    w.flow->UpdateLayout(true, false);
    EXPECT_FLOAT_EQ(Rt(w.flowGo)->sizeDelta().y, 100);
    // A size that settles later in the frame is taken up by the end-of-frame layouts...
    Rt(w.a)->SetSizeDelta({100, 80});
    w.world.Step();
    EXPECT_FLOAT_EQ(Rt(w.flowGo)->sizeDelta().y, 130);
    EXPECT_FLOAT_EQ(w.At(w.b).y, -95);
    Rt(w.a)->SetSizeDelta({100, 60});
    w.world.Step();
    EXPECT_FLOAT_EQ(Rt(w.flowGo)->sizeDelta().y, 110);
    // ... for repeatFrames (2) frames.
    Rt(w.a)->SetSizeDelta({100, 10});
    w.world.StepFrames(3);
    EXPECT_FLOAT_EQ(Rt(w.flowGo)->sizeDelta().y, 110);
    EXPECT_EQ(Routines::RunningCount(), 0);

    // A new request stops the running repeats; an object inactive in the hierarchy gets one
    // layout and no repeats.
    w.flow->UpdateLayout(true, false);
    w.flow->UpdateLayout(true, false);
    EXPECT_EQ(Routines::RunningCount(), 1);
    w.world.StepFrames(3);
    EXPECT_EQ(Routines::RunningCount(), 0);
    w.root->SetActive(false);
    Rt(w.a)->SetSizeDelta({100, 40});
    w.flow->UpdateLayout(true, false);
    EXPECT_FLOAT_EQ(Rt(w.flowGo)->sizeDelta().y, 90);
    EXPECT_EQ(Routines::RunningCount(), 0);
}

TEST(AutoSizeLayoutScrollFlow, FollowsATextThatChangesAndNestedFlowsLayOutFirst) {
    FlowWorld w;
    // B holds an inner flow of two rows; the outer recursive layout sees the inner's new height.
    auto* inner = w.b->AddComponent<AutoSizeLayoutScrollFlow>();
    Rt(w.b)->SetPivot({0.5f, 1});
    for (int i = 0; i < 2; ++i)
        Rt(GameObject::CreateWith<RectTransform>("Row", w.b->transform()))->SetSizeDelta({90, 45});
    w.flow->UpdateLayout(false, true);
    EXPECT_FLOAT_EQ(Rt(w.b)->sizeDelta().y, 90);
    EXPECT_FLOAT_EQ(Rt(w.flowGo)->sizeDelta().y, 160);
    EXPECT_FLOAT_EQ(w.At(w.c).y, -150);
    (void)inner;

    // A label that gets longer text grows in the late step; the repeat puts C below it.
    auto* text = w.a->AddComponent<UI::Text>();
    w.a->AddComponent<FitToText>();
    text->SetText("one");
    w.world.Step();
    const float oneLine = Rt(w.a)->rect().height;
    text->SetText("one\ntwo\nthree");
    w.flow->UpdateLayout(true, false);
    w.world.Step();
    const float threeLines = Rt(w.a)->rect().height;
    EXPECT_GT(threeLines, oneLine);
    EXPECT_FLOAT_EQ(w.At(w.b).y, -threeLines);
    EXPECT_FLOAT_EQ(Rt(w.flowGo)->sizeDelta().y, threeLines + 90 + 20);
}
