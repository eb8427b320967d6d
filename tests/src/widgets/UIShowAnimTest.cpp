// The script-started shows: when each child of a UIItemAnim enters and when the show ends, the
// callbacks of ShowAnim3, a show started over, the scroll at the end; and UIMoveAnim2's parts.
#include "engine/core/Console.h"
#include "engine/core/ScriptErrorLog.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "src/widgets/UIItemAnim.h"
#include "src/widgets/UILoopAnim.h"
#include "src/widgets/UIMoveAnim2.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/src/widgets/WidgetWorld.h"

namespace {

using Engine::Vector2;
using Quarn::BaseAction;

constexpr float kDt = 0.125f;

struct ListWorld : WidgetWorld {
    Engine::GameObject* list = Ui("List");
    Quarn::UIItemAnim* anim = nullptr;
    std::vector<Engine::GameObject*> children;
    std::vector<std::string> trace;

    // A column of children, active as the pattern says ('1' active, '0' not).
    void Make(const std::string& pattern) {
        Rect(list)->SetSizeDelta({200, 400});
        auto* column = list->AddComponent<Engine::UI::VerticalLayoutGroup>();
        column->spacing = 10;
        anim = list->AddComponent<Quarn::UIItemAnim>();
        anim->startAlpha = 0;
        anim->endAlpha = 1;
        anim->startOffSet = {-300, 0};
        anim->delayTime = 0.5f;
        anim->intervalTime = 0.25f;
        anim->duration = 0.5f;
        for (size_t i = 0; i < pattern.size(); ++i) {
            Engine::GameObject* c = Ui("Item" + std::to_string(i), list->transform());
            Rect(c)->SetSizeDelta({200, 50});
            c->SetActive(pattern[i] == '1');
            children.push_back(c);
        }
    }
    BaseAction<> Note(std::string what) {
        return BaseAction<>::From([this, what] { trace.push_back(what); });
    }
    BaseAction<Engine::GameObject*> NoteChild(std::string what) {
        return BaseAction<Engine::GameObject*>::From(
            [this, what](Engine::GameObject* go) { trace.push_back(what + ":" + go->name()); });
    }
    float Alpha(size_t i) const {
        auto* g = children[i]->GetComponent<Engine::CanvasGroup>();
        return g ? g->alpha() : -1;
    }
};

// Frames of 0.125 s: a child's delay ends in the first frame that reaches it (the first for a
// delay of 0) and its fade shows from the next; the end timer runs the finish in its frame.
TEST(UIItemAnim, ChildrenEnterOneAfterAnotherAndTheShowEndsAfterTheLast) {
    struct Case {
        int variant;
        const char* pattern;
        std::vector<int> firstVisibleFrame;  // per child; -1 for a child left alone
        int endFrame;
    } cases[] = {
        {1, "1011", {5, -1, 7, 9}, 14},                          // delayTime + interval * k; end 0.5 + 0.5 + 0.25 * 3
        {2, "1011", {2, -1, 3, 5}, 10},                          // interval * k; end 0.5 + 0.25 * 3
        {3, "1011", {2, -1, 3, 5}, 10}, {1, "00", {-1, -1}, 8},  // nobody to animate: delayTime + duration
        {2, "00", {-1, -1}, 4},                                  // duration
    };
    for (const Case& c : cases) {
        ListWorld w;
        w.Make(c.pattern);
        int endedAt = -1;
        auto end = BaseAction<>::From([&] { endedAt = Engine::Time::frameCount(); });
        const int start = Engine::Time::frameCount();
        if (c.variant == 1) w.anim->ShowAnim(w.Note("start"), end);
        if (c.variant == 2) w.anim->ShowAnim2(w.Note("start"), end);
        if (c.variant == 3) w.anim->ShowAnim3(w.Note("start"), end, {}, {});
        EXPECT_EQ(w.trace, (std::vector<std::string>{"start"}));
        std::vector<int> visible(w.children.size(), -1);
        for (int f = 1; f <= 16; ++f) {
            w.Frames(1, kDt);
            for (size_t i = 0; i < w.children.size(); ++i)
                if (visible[i] < 0 && w.Alpha(i) > 0) visible[i] = f;
        }
        EXPECT_EQ(visible, c.firstVisibleFrame) << c.variant << " " << c.pattern;
        EXPECT_EQ(endedAt - start, c.endFrame) << c.variant << " " << c.pattern;
        for (size_t i = 0; i < w.children.size(); ++i) {
            if (c.pattern[i] == '0') {
                EXPECT_EQ(w.children[i]->GetComponent<Engine::CanvasGroup>(), nullptr);
            }
        }
        EXPECT_TRUE(w.list->GetComponent<Engine::UI::VerticalLayoutGroup>()->enabled());
    }
}

// ShowAnim3 works in anchored positions: a child lands on its laid-out place.
TEST(UIItemAnim, ShowAnim3CallsBackPerChildAndLandsOnTheLayout) {
    ListWorld w;
    w.Make("101");
    w.Frames(1, kDt);  // the column lays the children out
    const Vector2 place0 = WidgetWorld::Rect(w.children[0])->anchoredPosition();
    // The callback switches the middle child on: it is animated too.
    auto startEach = BaseAction<Engine::GameObject*>::From([&](Engine::GameObject* go) {
        w.trace.push_back("startEach:" + go->name());
        if (go->name() == "Item1") go->SetActive(true);
    });
    w.anim->ShowAnim3(w.Note("start"), w.Note("end"), w.NoteChild("endEach"), startEach);
    EXPECT_EQ(WidgetWorld::Rect(w.children[0])->anchoredPosition(), (place0 + Vector2{-300, 0}));
    w.Frames(16, kDt);
    EXPECT_EQ(w.trace, (std::vector<std::string>{"start", "startEach:Item0", "startEach:Item1", "startEach:Item2",
                                                 "endEach:Item0", "endEach:Item1", "endEach:Item2", "end"}));
    EXPECT_EQ(WidgetWorld::Rect(w.children[0])->anchoredPosition(), place0);
    EXPECT_EQ(w.Alpha(1), 1);
}

// ShowAnim2 returns the child's local position to the anchored position it took. Under the
// column (upper-left anchors) the two differ: the child glides to another place, and the layout
// puts it back once the show ends.
TEST(UIItemAnim, ShowAnim2ReturnsInLocalPositionsAndTheLayoutPutsTheChildBack) {
    ListWorld w;
    w.Make("1");
    w.Frames(1, kDt);
    Engine::RectTransform* child = WidgetWorld::Rect(w.children[0]);
    const Vector2 place = child->anchoredPosition();
    w.anim->ShowAnim2({}, {});
    w.Frames(5, kDt);  // the return has ended; the end timer (0.75 s) not yet
    EXPECT_EQ(child->localPosition(), (Engine::Vector3{place.x, place.y, 0}));
    EXPECT_NE(child->anchoredPosition(), place);
    w.Frames(1, kDt);
    EXPECT_EQ(child->anchoredPosition(), place);
}

TEST(UIItemAnim, ASecondShowStartsEveryChildOverAndTheFirstNeverEnds) {
    ListWorld w;
    w.Make("11");
    w.anim->ShowAnim2({}, w.Note("first end"));
    w.Frames(4, kDt);
    ASSERT_GT(w.Alpha(0), 0);
    w.anim->ShowAnim2({}, w.Note("second end"));
    EXPECT_EQ(w.Alpha(0), 0);
    EXPECT_EQ(w.Alpha(1), 0);
    w.Frames(16, kDt);
    EXPECT_EQ(w.trace, (std::vector<std::string>{"second end"}));
}

TEST(UIItemAnim, ShowAnimScrollsBeforeItEnds) {
    ListWorld w;
    w.Make("1");
    auto* scroll = w.Ui("Scroll")->AddComponent<Engine::UI::ScrollRect>();
    w.anim->scrollRect = Engine::Ref<Engine::UI::ScrollRect>(scroll);
    w.anim->waitMoveScrollTime = 0.25f;
    w.anim->ScrollMoveTime = 0.5f;
    int endedAt = -1;
    const int start = Engine::Time::frameCount();
    w.anim->ShowAnim({}, BaseAction<>::From([&] { endedAt = Engine::Time::frameCount(); }));
    w.Frames(20, kDt);
    // The end timer at 1.25 s (frame 10), then the scroll sequence of 0.75 s from the next frame.
    EXPECT_EQ(endedAt - start, 16);
}

// Destroyed while the show's scroll sequence runs: no tween, sequence or callback is left.
TEST(UIItemAnim, AFormDestroyedMidSequenceLeavesNothingBehind) {
    ListWorld w;
    w.Make("11");
    auto* scroll = w.Ui("Scroll")->AddComponent<Engine::UI::ScrollRect>();
    w.anim->scrollRect = Engine::Ref<Engine::UI::ScrollRect>(scroll);
    w.anim->ScrollMoveTime = 1;
    w.anim->ShowAnim({}, w.Note("end"));
    w.Frames(13, kDt);  // the end timer at 1.5 s has started the scroll
    ASSERT_GT(Engine::Tweening::Tweens::TotalActive(), 0);
    Engine::Object::Destroy(w.formObject);
    w.Frames(2, kDt);
    EXPECT_EQ(Engine::Tweening::Tweens::TotalActive(), 0);
    w.Frames(20, kDt);
    EXPECT_TRUE(w.trace.empty());
}

TEST(UIItemAnim, ACallbackThatRaisesIsLoggedWithTheObjectAndTheShowGoesOn) {
    ListWorld w;
    w.Make("11");
    auto boom = BaseAction<Engine::GameObject*>::From([](Engine::GameObject*) { throw std::runtime_error("boom"); });
    w.anim->ShowAnim3(BaseAction<>::From([] { throw std::runtime_error("boom"); }), w.Note("end"), boom, boom);
    w.Frames(16, kDt);
    EXPECT_EQ(w.trace, (std::vector<std::string>{"end"}));
    EXPECT_TRUE(w.world.Capture().Contains("UIItemAnim \"List\": the startShow raised"));
    EXPECT_TRUE(w.world.Capture().Contains("UIItemAnim \"List\": the oneStartEndShow raised"));
    EXPECT_TRUE(w.world.Capture().Contains("UIItemAnim \"List\": the oneEndShow raised"));
    EXPECT_EQ(w.Alpha(1), 1);
}

// Move 0.25 + 0.5 s, fade 0 + 1.25 s, scale 0.5 + 0.5 s: the show ends with the longest part it
// has; a part it lacks counts 0.
TEST(UIMoveAnim2, TheShowEndsWithItsLongestPartOnce) {
    struct Case {
        bool move, fade, scale;
        int endFrame;
    } cases[] = {
        {true, true, true, 10}, {true, false, false, 6},  {false, false, true, 8},
        {true, false, true, 8}, {false, false, false, 1},
    };
    for (const Case& c : cases) {
        WidgetWorld w;
        Engine::GameObject* go = w.Ui("Card");
        go->AddComponent<Engine::CanvasGroup>();
        auto* anim = w.Bound<Quarn::UIMoveAnim2>("", go);
        anim->hasMoveAnim = c.move;
        anim->hasAlphaAnim = c.fade;
        anim->hasSizeAnim = c.scale;
        anim->startPos = {0, -100};
        anim->delayTime = 0.25f;
        anim->duration = 0.5f;
        anim->startAlpha = 0;
        anim->endAlpha = 1;
        anim->duration2 = 1.25f;
        anim->startSize = 0.5f;
        anim->endSize = 1;
        anim->delayTime3 = 0.5f;
        anim->duration3 = 0.5f;
        w.form->OnInit({});
        std::vector<int> ends;
        const int start = Engine::Time::frameCount();
        anim->ShowAnim({}, BaseAction<>::From([&] { ends.push_back(Engine::Time::frameCount() - start); }));
        w.Frames(16, kDt);
        EXPECT_EQ(ends, (std::vector<int>{c.endFrame})) << c.move << c.fade << c.scale;
        if (c.move) {
            EXPECT_EQ(WidgetWorld::Rect(go)->anchoredPosition(), (Vector2{0, 0}));
        }
        if (c.fade) {
            EXPECT_EQ(go->GetComponent<Engine::CanvasGroup>()->alpha(), 1);
        }
        if (c.scale) {
            EXPECT_EQ(go->transform()->localScale().x, 1);
        }
    }
}

TEST(UIMoveAnim2, TheScrollBarIsHeldWhileTheScaleRuns) {
    WidgetWorld w;
    auto* anim = w.Bound<Quarn::UIMoveAnim2>("Card");
    auto* bar = w.Ui("Bar")->AddComponent<Engine::UI::Scrollbar>();
    anim->hasMoveAnim = anim->hasAlphaAnim = false;
    anim->_ScrollBar = Engine::Ref<Engine::UI::Scrollbar>(bar);
    anim->ScrollPos = 0.25f;
    anim->startSize = 1;
    anim->endSize = 2;
    anim->duration3 = 0.5f;
    w.form->OnInit({});
    anim->ShowAnim({}, {});
    w.Frames(2, kDt);
    EXPECT_EQ(bar->value(), 0.25f);
    bar->SetValue(0.9f);
    w.Frames(1, kDt);
    EXPECT_EQ(bar->value(), 0.25f);
}

// Before the entry component's start MinScaleRatio is 0: the scale options keep the authored
// factors, with one warning per component, instead of shrinking the object to nothing.
TEST(ScaleByWidth, AnUnmeasuredRatioKeepsTheAuthoredScale) {
    for (float ratio : {0.0f, 0.5f}) {
        WidgetWorld w;
        Quarn::UserInterface.MinScaleRatio = ratio;
        auto* show = w.Bound<Quarn::UIMoveAnim2>("Show");
        show->hasMoveAnim = show->hasAlphaAnim = false;
        show->isUseScaleByWidth = true;
        show->startSize = 2;
        show->endSize = 4;
        show->duration3 = 0.25f;
        auto* loop = w.Ui("Loop")->AddComponent<Quarn::UILoopAnim>();
        auto* step = w.Ui("Step")->AddComponent<Quarn::UILoopValue>();
        step->hasMoveAnim = false;
        step->hasSizeAnim = step->isUseScaleByWidth = true;
        step->startSize = {2, 2, 2};
        step->endSize = {4, 4, 4};
        step->duration = 0.25f;
        loop->isLoop = false;
        loop->Values.emplace_back(step);
        const float f = ratio > 0 ? ratio : 1;
        w.form->OnInit({});
        EXPECT_EQ(show->transform()->localScale().x, 2 * f) << ratio;
        show->ShowAnim({}, {});
        loop->PlayMoveAnim(0);
        EXPECT_EQ(loop->transform()->localScale().x, 2 * f) << ratio;
        w.Frames(4, kDt);
        EXPECT_EQ(show->transform()->localScale().x, 4 * f) << ratio;
        EXPECT_EQ(loop->transform()->localScale().x, 4 * f) << ratio;
        EXPECT_EQ(w.world.Capture().Count(Engine::LogLevel::Warning), ratio > 0 ? 0u : 2u);
    }
}

}  // namespace
