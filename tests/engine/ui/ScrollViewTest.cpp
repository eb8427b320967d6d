/*
 * Drives scroll views, their scrollbars and a list that recycles its row cells with injected
 * pointer and wheel events, then reads back positions, values and logs. ScrollWorld builds the
 * canvas, viewport and content for a given view type, and ListWorld adds a cell template whose
 * cells record the rows they show and hide through the shared g_Cells pointer. Injected events
 * move the content at once, while change reports, spring-back, gliding and updates from view to
 * bar need a world step, so the place of a Step call in a test is part of what it checks.
 */
#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LoopVerticalList.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;
using namespace Engine::UI;
using UiFixture::Box;
using UiFixture::RootCanvas;

namespace {

// The cast is unchecked, so go must have been created with a RectTransform, as Box and
// CreateWith<RectTransform> do.
RectTransform* Rt(GameObject* go) {
    return static_cast<RectTransform*>(go->transform());
}

// A viewport of 400x500 with its lower-left corner at (100, 100) of the screen, and a content of
// 400 x contentHeight under it anchored to its top edge.
template <class View>
struct ScrollWorld {
    // As a member it exists before the constructor body creates the first object. The pointers
    // below only refer to objects in it; nothing here deletes them.
    TestWorld world;
    EventSystem* events = nullptr;
    GameObject* viewGo = nullptr;
    View* view = nullptr;
    RectTransform* content = nullptr;

    explicit ScrollWorld(float contentHeight = 2000) {
        events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        GameObject* root = RootCanvas();
        viewGo = Box("View", root->transform(), 100, 100, 400, 500);
        view = viewGo->AddComponent<View>();
        auto* c = GameObject::CreateWith<RectTransform>("Content", viewGo->transform());
        content = Rt(c);
        // Anchors and pivot on the top edge make anchoredPosition.y the distance scrolled: 0 at
        // the top, positive once the content has moved up. The width delta of 0 keeps the content
        // as wide as the viewport.
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, contentHeight});
        view->content = content;
    }
    // A drag straight up by dy pixels from (300, y0), one event per step of `step` pixels.
    void DragUp(float y0, float dy, float step = 10) {
        events->InjectPointerDown({300, y0});
        // Half a step of slack keeps rounding in the float sum from losing the last move: for dy
        // 200 and step 10 the moves end at 200, the height at which the pointer is released.
        for (float moved = step; moved < dy + step / 2; moved += step) events->InjectPointerMove({300, y0 + moved});
        events->InjectPointerUp({300, y0 + dy});
    }
};

}  // namespace

TEST(ScrollRect, ADragMovesTheContentOnItsAxisAndTheNormalisedPositionFollows) {
    ScrollWorld<ScrollRect> w;
    w.view->horizontal = false;
    std::vector<Vector2> values;
    w.view->onValueChanged.AddListener([&](Vector2 v) { values.push_back(v); });
    EXPECT_FLOAT_EQ(w.view->verticalNormalizedPosition(), 1);  // at the top

    w.events->InjectPointerDown({300, 200});
    w.events->InjectPointerMove({300, 220});  // the drag begins here
    // Travel is measured from where the drag began, so 420 - 220 moves the content 200 and not the
    // 220 since the press. The 40 px sideways have no effect because horizontal is off.
    w.events->InjectPointerMove({340, 420});
    EXPECT_EQ(w.content->anchoredPosition().x, 0);
    EXPECT_FLOAT_EQ(w.content->anchoredPosition().y, 200);
    EXPECT_TRUE(values.empty()) << "the value is reported in the late step";
    w.world.Step();
    ASSERT_EQ(values.size(), 1u);
    // The scroll range is 2000 px of content less 500 px of viewport, so an offset of 200 reads as
    // 1 - 200 / 1500, about 0.867.
    EXPECT_FLOAT_EQ(values[0].y, 1 - 200.0f / 1500);
    w.events->InjectPointerUp({340, 420});
    // Drops any speed left over from the drag; gliding on would move the content in the next
    // frames and report more values.
    w.view->StopMovement();
    w.world.StepFrames(3);
    EXPECT_EQ(values.size(), 1u) << "nothing moved, nothing reported";

    // Position 0 is the bottom, offset 1500, and 0.5 is halfway, offset 750. Both setters must
    // take effect without a step.
    w.view->SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(w.content->anchoredPosition().y, 1500);
    w.view->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(w.content->anchoredPosition().y, 750);
}

TEST(ScrollRect, PastAnEndAnElasticDragGivesLessAndSpringsBackOnTheFrameClock) {
    ScrollWorld<ScrollRect> w;
    w.view->horizontal = false;
    w.events->InjectPointerDown({300, 400});
    // This move starts the drag, so the pull is counted from y 300 and the next move goes 100 px
    // past the top.
    w.events->InjectPointerMove({300, 300});
    w.events->InjectPointerMove({300, 200});  // pulls the top 100 px down
    float y = w.content->anchoredPosition().y;
    EXPECT_LT(y, 0);
    EXPECT_GT(y, -200);
    // The normalised position is not clamped while the content hangs past its end, so it rises
    // above 1.
    EXPECT_GT(w.view->verticalNormalizedPosition(), 1);
    w.events->InjectPointerUp({300, 200});
    w.world.StepSeconds(1.0f);
    EXPECT_NEAR(w.content->anchoredPosition().y, 0, 0.5f);

    // Clamped: the content stops at its end.
    w.view->movementType = ScrollRect::MovementType::Clamped;
    // The spring-back above is accepted within 0.5 px, so the offset is put at exactly 0 for the
    // exact comparison after the clamped drag.
    w.content->SetAnchoredPosition({0, 0});
    w.events->InjectDrag({300, 400}, {300, 200});
    EXPECT_EQ(w.content->anchoredPosition().y, 0);
}

TEST(ScrollRect, AFlingGlidesWithDecayingSpeedAndComesToRest) {
    ScrollWorld<ScrollRect> w(20000);
    w.view->horizontal = false;
    w.events->InjectPointerDown({300, 150});
    for (int i = 1; i <= 10; ++i) {
        // 30 px every 0.02 s is a pointer speed of 1500 px/s. The step between moves lets time
        // pass, without which there would be no speed to carry over the release.
        w.events->InjectPointerMove({300, 150.0f + 30 * i});
        w.world.Step(0.02f);
    }
    w.events->InjectPointerUp({300, 450});
    float released = w.content->anchoredPosition().y;
    EXPECT_GT(w.view->velocity().y, 500);
    w.world.Step(0.02f);
    float first = w.content->anchoredPosition().y - released;
    EXPECT_GT(first, 0);
    w.world.Step(0.02f);
    // Both steps last 0.02 s, so covering less distance in the second one means the speed fell.
    EXPECT_LT(w.content->anchoredPosition().y - released - first, first) << "the speed decays";
    w.world.StepSeconds(10, 0.02f);
    // The speed has to be exactly 0 and not merely small, so that further frames leave the
    // position unchanged to the last bit.
    EXPECT_EQ(w.view->velocity().y, 0);
    float rest = w.content->anchoredPosition().y;
    w.world.StepFrames(5);
    EXPECT_EQ(w.content->anchoredPosition().y, rest);

    w.view->inertia = false;
    w.events->InjectDrag({300, 150}, {300, 450}, 10);
    float y = w.content->anchoredPosition().y;
    w.world.StepFrames(5);
    EXPECT_EQ(w.content->anchoredPosition().y, y) << "no inertia: it stops at the release";
}

TEST(ScrollRect, TheWheelAndTheScrollbarMoveTheContentAndTheBarFollows) {
    ScrollWorld<ScrollRect> w;
    w.view->horizontal = false;
    w.view->scrollSensitivity = 50;
    auto* bar = Box("Bar", w.viewGo->transform()->parent(), 500, 100, 20, 500)->AddComponent<Scrollbar>();
    w.view->SetVerticalScrollbar(bar);
    // The bar takes its value and size from the view in this step; the size is the visible share,
    // 500 / 2000.
    w.world.Step();
    EXPECT_FLOAT_EQ(bar->value(), 1);
    EXPECT_FLOAT_EQ(bar->size, 0.25f);

    // At a sensitivity of 50 a wheel delta of -3 moves the content up 150, and the delta of 1 that
    // follows brings it back to 100.
    w.events->InjectScroll({300, 300}, {0, -3});  // wheel down: shows what lies below
    EXPECT_FLOAT_EQ(w.content->anchoredPosition().y, 150);
    w.events->InjectScroll({300, 300}, {0, 1});
    EXPECT_FLOAT_EQ(w.content->anchoredPosition().y, 100);
    w.world.Step();
    EXPECT_FLOAT_EQ(bar->value(), 1 - 100.0f / 1500);

    // Control runs the other way here: setting the bar moves the content within the call, and the
    // bar must keep its exact 0 afterwards.
    bar->SetValue(0);
    EXPECT_FLOAT_EQ(w.content->anchoredPosition().y, 1500);
    EXPECT_EQ(bar->value(), 0);
}

TEST(EventSystem, HitsAtTheEdgesOfARect) {
    TestWorld world;
    auto* events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    GameObject* root = RootCanvas();
    GameObject* box = Box("Box", root->transform(), 100, 200, 300, 400);
    // The box spans x 100 to 400 and y 200 to 600 with its borders included. The cases take the
    // four corners, a point on the bottom edge, and points 0.1 px outside.
    struct Case {
        Vector2 at;
        bool hit;
    } cases[] = {
        {{100, 200}, true},     {{400, 600}, true},       {{100, 600}, true},     {{400, 200}, true},
        {{250, 200}, true},     {{99.9f, 300}, false},    {{400.1f, 300}, false}, {{250, 199.9f}, false},
        {{250, 600.1f}, false}, {{99.9f, 199.9f}, false},
    };
    // A miss is any result other than box, so the check does not depend on what RaycastTop gives
    // when nothing is hit.
    for (const Case& c : cases) EXPECT_EQ(events->RaycastTop(c.at) == box, c.hit) << "at " << c.at.x << "," << c.at.y;
}

// The list makes the cells itself, so a test cannot hand them its log; they find it here. It is
// null outside the life of a ListWorld, and cells then record nothing. Keep one ListWorld alive at
// a time, since a second would redirect the pointer and clear it when it ends.
static std::vector<std::string>* g_Cells = nullptr;

// Records the rows it is told, in g_Cells.
class RecordingCell : public Component, public ILoopListCell {
public:
    // The row shown now, or -1 while the cell shows none.
    int row = -1;
    void ScrollCellIndex(int idx) override {
        row = idx;
        if (g_Cells) g_Cells->push_back("show " + std::to_string(idx));
    }
    void ScrollDeleteIndex(int idx) override {
        // A hide has to name the row this cell showed last. With row back at -1, a second hide
        // with no show in between fails here too.
        EXPECT_EQ(idx, row);
        row = -1;
        if (g_Cells) g_Cells->push_back("hide " + std::to_string(idx));
    }
};

ENGINE_DECLARE_COMPONENT(RecordingCell);
ENGINE_COMPONENT(RecordingCell, ENGINE_FIELD(row));

namespace {

// A list with rows 50 px high, ten of which fill the 500 px viewport. The content starts with
// height 0 because the list sizes it from the row count.
struct ListWorld : ScrollWorld<LoopVerticalList> {
    std::vector<std::string> log;
    GameObject* tpl = nullptr;
    explicit ListWorld(int rows) : ScrollWorld<LoopVerticalList>(0) {
        // Set before RefillCells so that the first rows shown already reach the log.
        g_Cells = &log;
        tpl = GameObject::CreateWith<RectTransform>("Cell");
        Rt(tpl)->SetSizeDelta({400, 50});
        tpl->AddComponent<RecordingCell>();
        tpl->SetActive(false);
        view->prefabSource = tpl;
        view->SetTotalCount(rows);
        view->RefillCells(0);
    }
    // Runs before log is destroyed and before the base class takes down the world, so a cell
    // called during teardown cannot write to a dead vector.
    ~ListWorld() { g_Cells = nullptr; }
};

}  // namespace

TEST(LoopVerticalList, ShowsTheRowsInViewAndTellsEachCellItsRow) {
    ListWorld w(100);
    EXPECT_EQ(w.view->shownCount(), 10);
    EXPECT_EQ(w.log.front(), "show 0");
    EXPECT_EQ(w.log.back(), "show 9");
    // The content has the full height of 100 rows of 50 px although ten cells are shown. Row 3
    // lies 3 * 50 px below the top.
    EXPECT_FLOAT_EQ(w.content->rect().height, 5000);
    EXPECT_FLOAT_EQ(Rt(w.view->GetCell(3))->anchoredPosition().y, -150);

    w.log.clear();
    // The checks follow without a step, so the jump and the new rows must be complete on return.
    // Ten entries means ten shows; a hide for each cell would make it twenty.
    w.view->ScrollToCell(20, 0);
    EXPECT_EQ(w.view->firstShownRow(), 20);
    EXPECT_EQ(w.view->cellObjectCount(), 10) << "the cells of rows 0-9 now show 20-29";
    EXPECT_EQ(w.log.size(), 10u) << "cells scrolled out are only told their new rows";
    EXPECT_EQ(w.log.front(), "show 20");

    w.log.clear();
    // The offset is 1000, where rows 20 to 29 were in view; with 22 rows only 20 and 21 are left
    // there.
    w.view->SetTotalCount(22);  // rows 22.. are gone; the view is past the end and springs back
    EXPECT_EQ(w.view->shownCount(), 2);
    EXPECT_EQ(w.log, (std::vector<std::string>{"hide 22", "hide 23", "hide 24", "hide 25", "hide 26", "hide 27",
                                               "hide 28", "hide 29"}));
    w.world.StepSeconds(1);
    // The content is now 1100 px high, so its end is at offset 600, and 600 / 50 makes row 12 the
    // first.
    EXPECT_EQ(w.view->firstShownRow(), 12);
    EXPECT_EQ(w.view->shownCount(), 10);

    w.log.clear();
    w.view->ClearCells();
    EXPECT_EQ(w.log.size(), 10u);
    EXPECT_EQ(w.view->shownCount(), 0);
}

TEST(LoopVerticalList, ScrollingThroughTenThousandRowsReusesCellsAndNeverDuplicatesARow) {
    ListWorld w(10000);
    // 37 is shorter than a row, so no row is jumped over, and it shares no factor with 50, so the
    // walk meets all whole-pixel offsets within a row. 37 * 13500 is 499500, which puts the last
    // pass exactly at the end.
    const float step = 37;  // not a divisor of the row height: the view often shows 11 rows
    std::map<int, int> showsOf;
    // The constructor has already shown rows 0 to 9. Emptying the log and refilling records them
    // once; keeping the old entries would count them twice below.
    w.log.clear();
    w.view->RefillCells(0);
    for (float y = 0; y <= 50000 * 10 - 500; y += step) {
        w.content->SetAnchoredPosition({0, y});
        w.world.Step();
        int first = w.view->firstShownRow();
        // The whole numbers up to 499500 are exact in a float, so the sum does not drift. At y 74
        // the first row is 1 and rows 1 to 11 are in view.
        ASSERT_EQ(first, static_cast<int>(y / 50));
        std::set<GameObject*> cells;
        for (int i = 0; i < w.view->shownCount(); ++i) {
            GameObject* cell = w.view->GetCell(first + i);
            // ASSERT ends the test at the first bad row, where EXPECT could repeat the failure
            // over thousands of positions.
            ASSERT_NE(cell, nullptr);
            ASSERT_EQ(cell->GetComponent<RecordingCell>()->row, first + i);
            ASSERT_TRUE(cell->activeSelf());
            cells.insert(cell);
        }
        ASSERT_EQ(cells.size(), static_cast<size_t>(w.view->shownCount())) << "a cell shows two rows";
        ASSERT_LE(w.view->cellObjectCount(), 11);
        int active = 0;
        // Walks the pooled children as well, so a cell left active after its row scrolled away
        // makes the sum too large.
        for (int i = 0; i < w.content->childCount(); ++i) active += w.content->GetChild(i)->gameObject()->activeSelf();
        ASSERT_EQ(active, w.view->shownCount()) << "a pooled cell left showing";
    }
    for (const std::string& e : w.log)
        if (e.rfind("show ", 0) == 0) ++showsOf[std::stoi(e.substr(5))];
    EXPECT_EQ(showsOf.size(), 10000u);
    for (auto [row, n] : showsOf) ASSERT_EQ(n, 1) << "row " << row << " was shown again while in view";
    EXPECT_LE(w.content->childCount(), 11);
}

TEST(LoopVerticalList, PullToLoadFollowsTheScrollbarDirectionAndThePullDistance) {
    using D = Scrollbar::Direction;
    // calls is the full expected sequence: one f1 for the move that starts the drag, one per 10 px
    // of pull, then the release. A pull of 100 gives 11 f1 calls, the last one true because the
    // threshold is inclusive, and the release adds f2 true and f1 false. When the pull does not
    // trigger, the release adds a lone f1 false: 12 entries for 100 px, 11 for 90.
    struct Case {
        const char* what;
        D direction;
        bool hasBar;
        float startY;  // content position before the drag
        float pull;    // pixels the pointer goes up after the drag begins
        std::vector<std::string> calls;
    } cases[] = {
        {"at the end, pulled exactly threshold",
         D::BottomToTop,
         true,
         1500,
         100,
         {"f1 false", "f1 false", "f1 false", "f1 false", "f1 false", "f1 false", "f1 false", "f1 false", "f1 false",
          "f1 false", "f1 true", "f2 true", "f1 false"}},
        {"at the end, pulled short",
         D::BottomToTop,
         true,
         1500,
         90,
         {"f1 false", "f1 false", "f1 false", "f1 false", "f1 false", "f1 false", "f1 false", "f1 false", "f1 false",
          "f1 false", "f1 false"}},
        {"in the middle",
         D::BottomToTop,
         true,
         700,
         100,
         {"f1 false", "f1 false", "f1 false", "f1 false", "f1 false", "f1 false", "f1 false", "f1 false", "f1 false",
          "f1 false", "f1 false", "f1 false"}},
        {"top-to-bottom at the top",
         D::TopToBottom,
         true,
         0,
         -100,
         {"f1 false", "f1 false", "f1 false", "f1 false", "f1 false", "f1 false", "f1 false", "f1 false", "f1 false",
          "f1 false", "f1 true", "f2 true", "f1 false"}},
        {"no scrollbar",
         D::BottomToTop,
         false,
         1500,
         100,
         {"f1 false", "f1 false", "f1 false", "f1 false", "f1 false", "f1 false", "f1 false", "f1 false", "f1 false",
          "f1 false", "f1 false", "f1 false"}},
    };
    for (const Case& c : cases) {
        ListWorld w(40);  // 2000 px of rows in 500 px: the end is at 1500
        std::vector<std::string> calls;
        w.view->threshold = 100;
        w.view->AddLuaFunction([&](bool v) { calls.push_back(std::string("f1 ") + (v ? "true" : "false")); });
        w.view->AddLuaFunction2([&](bool v) { calls.push_back(std::string("f2 ") + (v ? "true" : "false")); });
        if (c.hasBar) {
            auto* bar = Box("Bar", w.viewGo->transform()->parent(), 500, 100, 20, 500)->AddComponent<Scrollbar>();
            // The direction decides which end loads: BottomToTop takes an upward pull at the
            // bottom, TopToBottom a downward pull at the top. With no bar even a full pull at the
            // end reports false.
            bar->direction = c.direction;
            w.view->SetVerticalScrollbar(bar);
        }
        w.content->SetAnchoredPosition({0, c.startY});
        // Past the press threshold first, then the pull in steps of 10 pixels.
        float y0 = c.pull < 0 ? 550 : 150;
        // Upward pulls start at y 150 and downward ones at 550, so the 110 px of travel stay
        // inside the viewport, y 100 to 600.
        float dir = c.pull < 0 ? -1.0f : 1.0f;
        w.events->InjectPointerDown({300, y0});
        w.events->InjectPointerMove({300, y0 + 10 * dir});
        for (float moved = 10; moved <= std::abs(c.pull) + 0.5f; moved += 10)
            w.events->InjectPointerMove({300, y0 + (10 + moved) * dir});
        w.events->InjectPointerUp({300, y0 + (10 + std::abs(c.pull)) * dir});
        EXPECT_EQ(calls, c.calls) << c.what;
    }
}

TEST(LoopVerticalList, ARaisingCallbackIsLoggedWithTheListAndTheDragGoesOn) {
    ListWorld w(40);
    int calls = 0;
    w.view->AddLuaFunction([&](bool) {
        ++calls;
        throw std::runtime_error("boom");
    });
    // Twenty moves and a release, starting at the top of the list. The callback throws on each
    // call, so a count above 2 shows that it is not dropped after the first throw.
    w.DragUp(150, 200);
    EXPECT_GT(calls, 2);
    EXPECT_TRUE(w.world.Capture().Contains("LoopVerticalList \"View\": luaFunction1(false) raised: boom"));
    EXPECT_GT(w.content->anchoredPosition().y, 150) << "the drag still moved the list";
}

// The handle spans the bar's size at its value and follows a drag from where it was pressed;
// the scroll view moves with it.
TEST(Scrollbar, DraggingTheHandleMovesTheValueAlongTheDirectionAndTheViewFollows) {
    ScrollWorld<ScrollRect> w;  // content 2000 high in a 500 high view
    GameObject* barGo = Box("Bar", w.viewGo->transform()->parent(), 550, 100, 20, 500);
    auto* bar = barGo->AddComponent<Scrollbar>();
    auto* handle = GameObject::CreateWith<RectTransform>("Handle", barGo->transform());
    handle->AddComponent<Image>();
    // With no size of its own the handle is exactly the span between its anchors, which the bar
    // sets: 0.75 to 1 for value 1 and size 0.25.
    Rt(handle)->SetSizeDelta({0, 0});
    bar->handleRect = Ref<RectTransform>(Rt(handle));
    w.view->SetVerticalScrollbar(bar);
    w.world.Step();
    EXPECT_FLOAT_EQ(bar->size, 0.25f);
    EXPECT_FLOAT_EQ(bar->value(), 1);
    EXPECT_FLOAT_EQ(Rt(handle)->anchorMin().y, 0.75f);
    EXPECT_FLOAT_EQ(Rt(handle)->anchorMax().y, 1);

    // Down by half of the 375 pixels the handle can travel: no threshold, from the press.
    w.events->InjectPointerDown({560, 560});
    // The loop ends at 375, so one more move lands on 372.5. That is 187.5 px below the press,
    // half of the 375 px of travel.
    for (float y = 555; y >= 372.5f; y -= 5) w.events->InjectPointerMove({560, y});
    w.events->InjectPointerMove({560, 372.5f});
    w.events->InjectPointerUp({560, 372.5f});
    EXPECT_FLOAT_EQ(bar->value(), 0.5f);
    EXPECT_FLOAT_EQ(w.view->verticalNormalizedPosition(), 0.5f);
    EXPECT_FLOAT_EQ(w.content->anchoredPosition().y, 750);
    // The lower anchor is value * (1 - size), here 0.5 * 0.75.
    EXPECT_FLOAT_EQ(Rt(handle)->anchorMin().y, 0.375f);
    w.world.Step();
    EXPECT_FLOAT_EQ(bar->value(), 0.5f) << "the view's report agrees with the bar";

    // Further down than the track: clamped at 0. Not interactable: the drag does nothing.
    w.events->InjectPointerDown({560, 300});
    w.events->InjectPointerMove({560, -400});
    w.events->InjectPointerUp({560, -400});
    EXPECT_EQ(bar->value(), 0);
    bar->SetInteractable(false);
    // At value 0 the handle covers y 100 to 225, so this press is on it and only the interactable
    // flag keeps the value at 0.
    w.events->InjectPointerDown({560, 150});
    w.events->InjectPointerMove({560, 500});
    w.events->InjectPointerUp({560, 500});
    EXPECT_EQ(bar->value(), 0);
}

TEST(Scrollbar, ReversedDirectionsMoveTheOtherWay) {
    // The handle takes 0.2 of the 400 px track, which leaves 320 px of travel, so 160 px change
    // the value by 0.5. handleMin is value * 0.8 for LeftToRight and (1 - value) * 0.8 for the
    // reversed directions: (1 - 0.125) * 0.8 is 0.7.
    const struct {
        Scrollbar::Direction direction;
        float start, dragX, dragY, value, handleMin;
    } cases[] = {
        {Scrollbar::Direction::LeftToRight, 0, 160, 0, 0.5f, 0.4f},
        {Scrollbar::Direction::RightToLeft, 1, 160, 0, 0.5f, 0.4f},
        {Scrollbar::Direction::RightToLeft, 0, 80, 0, 0, 0.8f},  // already at the right-to-left start
        {Scrollbar::Direction::TopToBottom, 0, 0, -40, 0.125f, 0.7f},
    };
    for (const auto& c : cases) {
        TestWorld world;
        auto* events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        GameObject* root = RootCanvas();
        const bool vertical = c.direction == Scrollbar::Direction::TopToBottom;
        GameObject* barGo = vertical ? Box("Bar", root->transform(), 100, 100, 20, 400)
                                     : Box("Bar", root->transform(), 100, 100, 400, 20);
        auto* bar = barGo->AddComponent<Scrollbar>();
        bar->direction = c.direction;
        bar->size = 0.2f;
        auto* handle = GameObject::CreateWith<RectTransform>("Handle", barGo->transform());
        Rt(handle)->SetSizeDelta({0, 0});
        bar->handleRect = Ref<RectTransform>(Rt(handle));
        bar->SetValueWithoutNotify(c.start);
        // In the first two cases this press is on the handle. In the last two the handle sits at
        // the far end, 420 to 500, and the press falls on the bare track, yet the drag still
        // counts by its length: 40 px down give 40 / 320 = 0.125.
        events->InjectPointerDown({110, 110});
        events->InjectPointerMove({110 + c.dragX / 2, 110 + c.dragY / 2});
        events->InjectPointerMove({110 + c.dragX, 110 + c.dragY});
        events->InjectPointerUp({110 + c.dragX, 110 + c.dragY});
        EXPECT_FLOAT_EQ(bar->value(), c.value) << static_cast<int>(c.direction) << " from " << c.start;
        const Vector2 min = Rt(handle)->anchorMin();
        EXPECT_FLOAT_EQ(vertical ? min.y : min.x, c.handleMin) << static_cast<int>(c.direction) << " from " << c.start;
    }
}
