// The snapping and scaling scroll view: its layout, the selected index and the snap after a
// fling driven by touches.
#include "engine/core/AnimationCurve.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "src/widgets/ScrollViewExtras.h"
#include "tests/src/widgets/TouchWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace Quarn;
using Engine::GameObject;
using Engine::RectTransform;

namespace {

// A view of 600x200 at (240, 800) scrolling a content of five items of 200x200; the scale curve
// a straight line from (0, 1) to (1, 0.5); the script's `view` and its callbacks in `log`.
struct Snapping : TouchWorld {
    Engine::UI::ScrollRect* scroll = nullptr;
    ScrollViewExtras* extras = nullptr;
    RectTransform* content = nullptr;
    std::vector<RectTransform*> items;

    // `select` counts from 1 and goes into curSelectIndex before Init, which takes it as the item
    // to start on. The callback handed to Init already fires during Init, so a new Snapping has a
    // `selected:` entry in its log; a test that looks only at later events calls ClearLog first.
    explicit Snapping(int select, bool horizontal = true) {
        GameObject* view = UiFixture::Box("View", root->transform(), 240, 800, 600, 200);
        scroll = view->AddComponent<Engine::UI::ScrollRect>();
        scroll->horizontal = horizontal;
        scroll->vertical = !horizontal;
        GameObject* c = GameObject::CreateWith<RectTransform>("Content", view->transform());
        content = static_cast<RectTransform*>(c->transform());
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({0, 1});
        content->SetPivot({0, 1});
        content->SetSizeDelta({600, 200});
        for (int i = 0; i < 5; ++i) {
            GameObject* item = UiFixture::Box("Item" + std::to_string(i), content->transform(), 0, 0, 200, 200);
            items.push_back(static_cast<RectTransform*>(item->transform()));
        }
        scroll->content = Engine::Ref<RectTransform>(content);
        extras = view->AddComponent<ScrollViewExtras>();
        extras->scaleCurve = Engine::AnimationCurve::Linear(0, 1, 1, 0.5f);
        // The global has to exist before the chunk below runs, since the chunk reaches the
        // component only as `view`.
        env->Globals().RawSet("view", Engine::Ref<ScrollViewExtras>(extras));
        Run("view.curSelectIndex = " + std::to_string(select) + R"(
            view.OnScrollEndDrag = function(i) note('end:' .. i) end
            view:Init(function(i) note('selected:' .. i) end))");
    }
    float Scale(int i) const { return items[static_cast<size_t>(i)]->localScale().x; }
};

// Items sit 220 apart, 200 wide plus a gap of 20, so the 1-based item 3 puts the content at -(3 -
// 1) * 220 = -440. The content's width of 1480 is the 880 from the first item to the last plus the
// 600 of the view, which lets both end items reach the centre.
TEST(ScrollViewExtras, InitCentresTheOneBasedItemAndFromThenOnTheIndexIsZeroBased) {
    struct Case {
        int select;  // 1-based, before Init
        float contentX;
        std::string log;
        // The curve is read at an item's distance from the view's centre over half the view's
        // width. A neighbour is at 220 / 300 and gets about 0.633; an item two away is past the
        // curve's end, at 440 / 300, and gets 0.5; further out the scale is not touched.
        float scales[5];  // 0: left as it was (1)
    } cases[] = {
        {1, 0, "selected:1", {1, 1 - 0.5f * 220 / 300, 0.5f, 1, 1}},
        {3, -440, "selected:3", {0.5f, 1 - 0.5f * 220 / 300, 1, 1 - 0.5f * 220 / 300, 0.5f}},
        {4, -660, "selected:4", {1, 0.5f, 1 - 0.5f * 220 / 300, 1, 1 - 0.5f * 220 / 300}},
    };
    for (const Case& c : cases) {
        Snapping w(c.select);
        EXPECT_FLOAT_EQ(w.content->anchoredPosition().x, c.contentX) << c.select;
        EXPECT_FLOAT_EQ(w.content->sizeDelta().x, 200 * 5 + 20 * 4 + 600 - 200) << c.select;
        EXPECT_EQ(w.Log(), c.log) << c.select;
        EXPECT_EQ(w.Run("return view.curSelectIndex"), std::to_string(c.select - 1)) << "zero-based after Init";
        for (int i = 0; i < 5; ++i) EXPECT_NEAR(w.Scale(i), c.scales[i], 1e-5f) << c.select << " item " << i;
        // A scaled item keeps its visual centre on its slot.
        const float s = w.Scale(c.select - 1);
        // The slot's centre less half the scaled width: for the 1-based item 3 at full size, 300 +
        // 440 - 100 = 640.
        EXPECT_FLOAT_EQ(w.items[static_cast<size_t>(c.select - 1)]->anchoredPosition().x,
                        300 + 220 * (c.select - 1) - 100 * s);
        w.Step(3);
        EXPECT_EQ(w.Log(), c.log) << "reported once";
    }
}

TEST(ScrollViewExtras, AFlingRunsOutUnderInertiaThenGlidesOntoTheNearestItem) {
    Snapping w(1);
    w.ClearLog();
    w.Swipe({800, 900}, {500, 900}, 6);  // 50 px a frame: a fling to the left
    ASSERT_EQ(w.extras->snapState(), ScrollViewExtras::SnapState::Inertia);
    ASSERT_GT(std::fabs(w.scroll->velocity().x), 500);
    int frames = 0;
    // The cap ends the loop if the state stays at Inertia; the assertion on Reverse after it then
    // fails instead of the test hanging.
    for (; frames < 600; ++frames) {
        const float v = std::fabs(w.scroll->velocity().x);  // what the next frame's check reads
        w.Step();
        if (w.extras->snapState() != ScrollViewExtras::SnapState::Inertia) {
            EXPECT_LT(v, 500);
            break;
        }
        EXPECT_GE(v, 500) << "no glide while faster than 500";
    }
    ASSERT_EQ(w.extras->snapState(), ScrollViewExtras::SnapState::Reverse);
    EXPECT_GT(frames, 10);
    // `frames` goes on from the inertia phase, so 1200 bounds both phases together.
    while (w.extras->snapState() == ScrollViewExtras::SnapState::Reverse && frames < 1200) {
        w.Step();
        ++frames;
    }
    ASSERT_EQ(w.extras->snapState(), ScrollViewExtras::SnapState::None);
    const int selected = w.extras->curSelectIndex;
    EXPECT_GT(selected, 0);
    EXPECT_FLOAT_EQ(w.content->anchoredPosition().x, -220.0f * static_cast<float>(selected)) << "exactly on an item";
    EXPECT_NE(w.Log().find("end:" + std::to_string(selected)), std::string::npos) << w.Log();
    EXPECT_FLOAT_EQ(w.Scale(selected), 1);

    // A new drag cancels a glide; without snapping no end is reported.
    w.Swipe({500, 900}, {700, 900}, 3);
    w.Step(4);
    w.Begin({500, 900});
    w.Move({520, 900});
    w.Move({540, 900});
    EXPECT_EQ(w.extras->snapState(), ScrollViewExtras::SnapState::None);
    w.End({540, 900});
    w.extras->isSnap = false;
    // Cleared after the last End made with snapping on, so an `end:` from the earlier gestures
    // can't fail the check below.
    w.ClearLog();
    w.Swipe({500, 900}, {700, 900}, 3);
    w.Step(240);
    EXPECT_EQ(w.Log().find("end:"), std::string::npos) << w.Log();
}

TEST(ScrollViewExtras, LoadGlidesToAOneBasedItemAndAVerticalViewIsLaidOutAsHorizontal) {
    Snapping w(1);
    // Load counts from 1 like the index before Init: item 4 ends at -3 * 220 = -660 and is stored
    // as 3.
    w.Run("view.Speed = 0.25 view:Load(4)");
    w.Step(30);
    EXPECT_FLOAT_EQ(w.content->anchoredPosition().x, -660);
    EXPECT_EQ(w.extras->curSelectIndex, 3);

    // A vertical view gets the logged message but is initialised all the same, with item 2 at -220
    // on the x axis.
    Snapping v(2, false);
    EXPECT_TRUE(v.world.Capture().Contains("目前只支持横向从左往右列表"));
    EXPECT_FLOAT_EQ(v.content->anchoredPosition().x, -220);
    EXPECT_TRUE(v.extras->isInited());
}

TEST(ScrollViewExtras, ARaisingCallbackIsLoggedWithTheViewAndTheFrameGoesOn) {
    Snapping w(1);
    w.Run("view.OnSelectGridChanged = function(i) error('bad select ' .. i) end");
    // No touch is involved: the selection follows from where the content is. 440 / 220 gives the
    // zero-based index 2, while the callback is handed the 1-based 3, hence `bad select 3`. The
    // index is kept although the callback raised.
    w.content->SetAnchoredPosition({-440, w.content->anchoredPosition().y});
    w.Step(2);
    EXPECT_TRUE(w.world.Capture().Contains("ScrollViewExtras on \"View\": its OnSelectGridChanged raised:"));
    EXPECT_TRUE(w.world.Capture().Contains("bad select 3"));
    EXPECT_EQ(w.extras->curSelectIndex, 2);
    w.Run("view:OnClose()");
    w.Step(2);
    EXPECT_EQ(w.Run("return view.OnSelectGridChanged"), "nil");
}

}  // namespace
