// The recycled grid list on the frame clock: the content is moved (by code or by synthetic
// drags), a frame is stepped, and the scroll view's value-changed signal binds and releases cells.
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "src/widgets/RecycleView.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/src/widgets/ListFixture.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;
using ListFixture::Rt;
using Quarn::E_Direction;
using Quarn::RecycleView;

namespace {

// A list of 100 x 200 at the screen's top-left over a vertical scroll view, cells of cellW x 50
// ten apart (Spacing (0, 10)): the cell of row r sits at y = -60 r.
struct ListWorld {
    TestWorld world;
    EventSystem* events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    GameObject* root = UiFixture::RootCanvas();
    GameObject* listGo = ListFixture::TopLeftBox("Bag", root->transform(), 100, 200);
    UI::ScrollRect* scroll = nullptr;
    RecycleView* list = nullptr;
    RectTransform* content = nullptr;
    GameObject* tmpl = nullptr;
    std::vector<std::string> trace;

    explicit ListWorld(int lines = 1, float cellW = 100, E_Direction dir = E_Direction::Vertical) {
        listGo->AddComponent<UI::Image>();
        scroll = listGo->AddComponent<UI::ScrollRect>();
        scroll->horizontal = dir == E_Direction::Horizontal;
        scroll->vertical = dir == E_Direction::Vertical;
        scroll->inertia = false;
        list = listGo->AddComponent<RecycleView>();
        content = Rt(ListFixture::TopLeftBox("Content", listGo->transform(), 0, 0));
        if (dir == E_Direction::Vertical) {
            content->SetAnchorMax({1, 1});  // stretched along the top edge
        } else {
            content->SetAnchorMin({0, 0});  // along the left edge
        }
        scroll->content = content;
        tmpl = ListFixture::TopLeftBox("Cell", content, cellW, 50);
        list->dir = dir;
        list->lines = lines;
        list->Spacing = {0, 10};
        if (dir == E_Direction::Horizontal) list->Spacing = {10, 0};
    }
    void Init() {
        list->Init(RecycleView::CellCallback::From([this](GameObject* go, int i) {
                       trace.push_back("fill:" + std::to_string(i));
                       EXPECT_EQ(go->name(), std::to_string(i));
                   }),
                   RecycleView::CellCallback::From([this](GameObject* go, int i) {
                       trace.push_back("release:" + std::to_string(i));
                       EXPECT_EQ(go->name(), std::to_string(i));
                   }));
    }
    void Show(int num, int gotoIndex = 0) {
        trace.clear();
        list->ShowList(num, gotoIndex);
    }
    void ScrollTo(float y) {
        trace.clear();
        Vector2 p = content->anchoredPosition();
        content->SetAnchoredPosition(list->dir == E_Direction::Vertical ? Vector2{p.x, y} : Vector2{y, p.y});
        world.Step();
    }
    // The names of the cell objects in use, in index order; fails on a duplicate.
    std::string Shown() {
        std::set<int> seen;
        for (int i = 0; i < content->childCount(); ++i) {
            GameObject* go = content->GetChild(i)->gameObject();
            if (!go->activeSelf()) continue;
            EXPECT_TRUE(seen.insert(std::stoi(go->name())).second) << "two objects show cell " << go->name();
        }
        std::string out;
        for (int i : seen) out += (out.empty() ? "" : " ") + std::to_string(i);
        return out;
    }
    std::string Trace() const {
        std::string out;
        for (const std::string& t : trace) out += (out.empty() ? "" : " ") + t;
        return out;
    }
};

std::string Range(int first, int last) {
    std::string out;
    for (int i = first; i <= last; ++i) out += (i > first ? " " : "") + std::to_string(i);
    return out;
}

}  // namespace

TEST(RecycleView, OnlyTheCellsInsideTheViewportHoldObjects) {
    struct Case {
        int lines;
        float contentY;
        std::string shown;
    };
    const Case cases[] = {
        {1, 0, Range(0, 3)},      // rows at 0, -60, -120, -180 are in; -240 is out
        {1, 70, Range(1, 4)},     // row 0 at +70 is above the top by more than a cell
        {1, 960, Range(16, 19)},  // the end
        {3, 0, Range(0, 11)},     // four rows of three
        {3, 130, Range(6, 17)},
    };
    for (const Case& k : cases) {
        ListWorld w(k.lines, 30);
        w.Init();
        w.Show(20);
        w.ScrollTo(k.contentY);
        SCOPED_TRACE(::testing::Message() << "lines " << k.lines << " at " << k.contentY);
        EXPECT_EQ(w.Shown(), k.shown);
        // Cells sit on the grid, named by their zero-based index.
        if (k.contentY == 0) {
            Vector3 at = w.content->Find(k.lines == 1 ? "3" : "5")->localPosition();
            EXPECT_FLOAT_EQ(at.y, k.lines == 1 ? -180 : -60);
            EXPECT_FLOAT_EQ(at.x, k.lines == 1 ? 0 : 60);
        }
    }

    // Scrolling past cell 0 releases it and fills the cell coming in, with the same object.
    ListWorld w;
    w.Init();
    w.Show(20);
    EXPECT_EQ(w.Trace(), "fill:0 fill:1 fill:2 fill:3");
    const int objects = w.content->childCount();
    w.ScrollTo(70);
    EXPECT_EQ(w.Trace(), "release:0 fill:4");
    EXPECT_EQ(w.content->childCount(), objects) << "reused, not instantiated";
    EXPECT_EQ(w.list->GetCellInfo(0)->obj.Get(), nullptr);
}

TEST(RecycleView, ShowListSizesTheContentAndReleasesSurplusCellsFirst) {
    ListWorld w;
    w.Init();
    w.Show(2);
    EXPECT_FLOAT_EQ(w.content->rect().height, 200) << "never smaller than the viewport";
    w.Show(20);
    EXPECT_FLOAT_EQ(w.content->rect().height, 1200);

    // A count change while scrolled: the surplus goes first, the rows in view keep their objects
    // and the view stays where it can.
    w.ScrollTo(120);
    EXPECT_EQ(w.Shown(), Range(2, 5));
    w.Show(4, /*gotoIndex*/ 1);
    EXPECT_EQ(w.Trace(), "release:4 release:5 fill:2 fill:3");
    EXPECT_FLOAT_EQ(w.content->anchoredPosition().y, 120);
    w.world.StepFrames(60);  // the scroll view springs back to its end, bringing rows 0 and 1 in
    EXPECT_EQ(w.Shown(), Range(0, 3));
    w.Show(30, 1);
    EXPECT_NEAR(w.content->anchoredPosition().y, 40, 0.5f);
    EXPECT_EQ(w.Shown(), Range(0, 4));

    // With isClearList every cell is released before the list is built again.
    w.list->isClearList = true;
    w.Show(30, 1);
    EXPECT_EQ(w.Trace(), "release:0 release:1 release:2 release:3 release:4 fill:0 fill:1 fill:2 fill:3 fill:4");

    // A count of 0 shows nothing; one below 0 is refused as 0.
    w.Show(0);
    EXPECT_EQ(w.Shown(), "");
    EXPECT_FLOAT_EQ(w.content->rect().height, 200);
    w.ScrollTo(50);
    EXPECT_EQ(w.Trace(), "");
    w.Show(-3);
    EXPECT_TRUE(w.world.Capture().Contains("ShowList(-3): a count below 0 shows an empty list"));
    EXPECT_EQ(w.list->cellCount(), 0);
}

TEST(RecycleView, PaddingPushesTheCellsDownAndAcrossOnce) {
    ListWorld w;
    w.list->paddingTop = 20;
    w.list->paddingLeft = 7;
    w.Init();
    const float cross = w.content->sizeDelta().x;
    for (int i = 0; i < 2; ++i) {
        w.Show(20);
        EXPECT_EQ(w.list->GetCellInfo(1)->pos, Vector3(7, -80, 0));
        EXPECT_EQ(w.list->GetCellGameObject(2)->transform()->localPosition(), Vector3(7, -80, 0));
        EXPECT_FLOAT_EQ(w.content->rect().height, 60 * 20 + 20);
        EXPECT_FLOAT_EQ(w.content->sizeDelta().x, cross + 7) << "from the size at set-up, not growing";
    }
}

TEST(RecycleView, TenThousandRowsForwardAndBackReuseTheCells) {
    ListWorld w(3, 30);
    w.Init();
    const int rows = 10000, lines = 3, cells = rows * lines;
    w.Show(cells);
    const float end = 60.0f * rows - 200;
    int most = 0;
    auto check = [&](float y) {
        w.ScrollTo(y);
        // The rows whose top lies in [y - 200, y + 50] of the content's top-down offsets.
        int firstRow = std::max(0, static_cast<int>(std::ceil((y - 50) / 60)));
        int lastRow = std::min(rows - 1, static_cast<int>(std::floor((y + 200) / 60)));
        ASSERT_EQ(w.Shown(), Range(firstRow * lines, lastRow * lines + lines - 1)) << "at " << y;
        most = std::max(most, w.content->childCount());
    };
    for (float y = 0; y < end; y += 997) check(y);
    check(end);
    for (float y = end; y > 0; y -= 1231) check(y);
    check(0);
    EXPECT_LE(most, 5 * lines) << "objects: what fits at once, and never more";

    // Synthetic drags through the scroll view move the content the same way.
    w.events->InjectDrag({50, 1780}, {50, 1900}, 6);
    w.world.Step();
    const float y = w.content->anchoredPosition().y;
    EXPECT_GT(y, 90);
    int firstRow = static_cast<int>(std::ceil((y - 50) / 60));
    EXPECT_EQ(w.list->GetCellInfo(firstRow * lines)->obj->name(), std::to_string(firstRow * lines));
    EXPECT_EQ(w.list->GetCellInfo(0)->obj.Get(), nullptr);
}

TEST(RecycleView, IndexBasesScriptsSeeAndRefusedIndices) {
    ListWorld w;
    w.Init();
    w.Show(20);
    EXPECT_EQ(w.list->GetCellGameObject(1)->name(), "0");
    EXPECT_EQ(w.list->GetCellIndex(w.list->GetCellGameObject(4)), 2) << "\"3\" gives 2";
    w.trace.clear();
    w.list->UpdateCell(1);
    w.list->UpdateCell(10);  // outside the viewport: nothing
    EXPECT_EQ(w.Trace(), "fill:0");
    w.trace.clear();
    w.list->UpdateList();
    EXPECT_EQ(w.Trace(), "fill:0 fill:1 fill:2 fill:3");

    for (int bad : {0, -1, 21}) {
        w.trace.clear();
        w.list->UpdateCell(bad);
        EXPECT_EQ(w.list->GetCellGameObject(bad), nullptr);
        EXPECT_TRUE(w.trace.empty());
        EXPECT_TRUE(w.world.Capture().Contains("UpdateCell(" + std::to_string(bad) + "): no such cell (1 to 20)"));
    }
    GameObject* stray = GameObject::Create("not a number");
    EXPECT_EQ(w.list->GetCellIndex(stray), -1);
    EXPECT_EQ(w.list->GetCellIndex(nullptr), -1);
}

TEST(RecycleView, GoToCellPosScrollsToTheRowAndRefusesOthers) {
    struct Case {
        int index;
        float contentY;
        int firstShown;
    };
    // The first row: the top; a middle row: its row starts the viewport less the gap; near the
    // end: only as far as the last rows reach (from the last ShowList's visible count).
    const Case cases[] = {{0, 0, 0}, {10, 590, 9}, {12, 710, 11}, {19, 950, 15}, {17, 950, 15}};
    for (const Case& k : cases) {
        ListWorld w;
        w.Init();
        w.Show(20);
        w.list->GoToCellPos(k.index);
        w.world.Step();
        SCOPED_TRACE(k.index);
        EXPECT_FLOAT_EQ(w.content->anchoredPosition().y, k.contentY);
        EXPECT_EQ(w.Shown().substr(0, std::to_string(k.firstShown).size()), std::to_string(k.firstShown));
    }
    ListWorld w;
    w.Init();
    w.Show(20);
    w.ScrollTo(100);
    for (int bad : {-1, 20}) w.list->GoToCellPos(bad);
    EXPECT_FLOAT_EQ(w.content->anchoredPosition().y, 100);
    EXPECT_TRUE(w.world.Capture().Contains("GoToCellPos(20): no such cell (0 to 19)"));
}

TEST(RecycleView, ArrowsSayWhatLiesBeyondTheViewport) {
    struct Case {
        int num;
        float contentY;
        bool first, end;
    };
    // Normalised position: 1 at the top, 0 at the end (of 1200 - 200 = 1000).
    const Case cases[] = {
        {3, 0, false, false},    // 180 - 200 < 10: nothing beyond
        {20, 0, false, true},    // v = 1
        {20, 500, true, true},   // v = 0.5
        {20, 950, true, false},  // v = 0.05
    };
    for (const Case& k : cases) {
        ListWorld w;
        GameObject* up = UiFixture::Box("Up", w.root->transform(), 500, 500, 10, 10, false);
        GameObject* down = UiFixture::Box("Down", w.root->transform(), 500, 400, 10, 10, false);
        w.list->firstArrow = up;
        w.list->endArrow = down;
        w.Init();
        w.Show(k.num);
        w.ScrollTo(k.contentY);
        SCOPED_TRACE(::testing::Message() << k.num << " at " << k.contentY);
        EXPECT_EQ(up->activeSelf(), k.first);
        EXPECT_EQ(down->activeSelf(), k.end);
    }
}

TEST(RecycleView, SetUpNormalisesAnchorsAndRunsHorizontally) {
    struct Case {
        E_Direction dir;
        Vector2 min, max;
        Vector2 wantMin, wantMax;
    };
    const Case cases[] = {
        {E_Direction::Vertical, {0, 1}, {0, 1}, {0, 1}, {0, 1}},
        {E_Direction::Vertical, {0, 1}, {1, 1}, {0, 1}, {1, 1}},
        {E_Direction::Vertical, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {1, 1}},
        {E_Direction::Horizontal, {0, 0}, {0, 1}, {0, 0}, {0, 1}},
        {E_Direction::Horizontal, {0, 1}, {0, 1}, {0, 1}, {0, 1}},
        {E_Direction::Horizontal, {0, 1}, {1, 1}, {0, 0}, {0, 1}},
    };
    for (const Case& k : cases) {
        ListWorld w(1, 100, k.dir);
        w.content->SetAnchorMin(k.min);
        w.content->SetAnchorMax(k.max);
        w.Init();
        EXPECT_EQ(w.content->anchorMin(), k.wantMin);
        EXPECT_EQ(w.content->anchorMax(), k.wantMax);
        EXPECT_EQ(w.content->pivot(), Vector2(0, 1));
    }

    // Horizontal: columns of cells 100 wide, 10 apart, in a view 100 wide.
    ListWorld w(1, 100, E_Direction::Horizontal);
    w.Init();
    w.Show(10);
    EXPECT_EQ(w.Shown(), "0");
    EXPECT_FLOAT_EQ(w.content->rect().width, 1100);
    w.ScrollTo(-300);
    EXPECT_EQ(w.Shown(), Range(2, 3));
}

TEST(RecycleView, ACallbackThatRaisesIsLoggedWithTheListAndTheCell) {
    ListWorld w;
    w.list->Init(RecycleView::CellCallback::From([&](GameObject*, int i) {
        if (i == 1) throw std::runtime_error("no such item");
        w.trace.push_back(std::to_string(i));
    }));
    w.Show(20);
    EXPECT_EQ(w.Trace(), "0 2 3");
    EXPECT_TRUE(w.world.Capture().Contains("RecycleView \"Bag\": the fill callback for cell 1 raised: no such item"));
    EXPECT_EQ(w.Shown(), Range(0, 3));
}
