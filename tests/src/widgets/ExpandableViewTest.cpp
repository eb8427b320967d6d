// The expandable list: headers with groups of cells under them, toggled by their buttons and
// scrolled on the frame clock.
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "src/widgets/ExpandableView.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/src/widgets/ListFixture.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using namespace Engine;
using ListFixture::Rt;
using Quarn::ExpandableView;

namespace {

// A vertical list of 200 x 400; under its content the header template "Button" (200 x 40, a
// button, a child "background" of 180 x 30) comes first, then the cell template (50 x 50, a
// button). The gap is the default squareSpacing, 5.
struct ExpandWorld {
    TestWorld world;
    GameObject* root = UiFixture::RootCanvas();
    GameObject* listGo = ListFixture::TopLeftBox("Groups", root->transform(), 200, 400);
    UI::ScrollRect* scroll = nullptr;
    ExpandableView* list = nullptr;
    RectTransform* content = nullptr;
    std::vector<std::string> trace;

    explicit ExpandWorld(int lines = 1, bool expanded = true) {
        listGo->AddComponent<UI::Image>();
        scroll = listGo->AddComponent<UI::ScrollRect>();
        scroll->horizontal = false;
        scroll->inertia = false;
        list = listGo->AddComponent<ExpandableView>();
        list->lines = lines;
        list->m_IsExpand = expanded;
        content = Rt(ListFixture::TopLeftBox("Content", listGo->transform(), 0, 0));
        content->SetAnchorMax({1, 1});
        scroll->content = content;
        GameObject* header = ListFixture::TopLeftBox("Button", content, 200, 40);
        header->AddComponent<UI::Button>();
        ListFixture::TopLeftBox("background", header->transform(), 180, 30);
        ListFixture::TopLeftBox("Cell", content, 50, 50)->AddComponent<UI::Button>();
    }
    static std::string Obj(GameObject* go) { return go ? go->name() : "nil"; }
    void Init() {
        using CB = ExpandableView::ExpandCallback;
        list->Init(
            CB::From([this](GameObject* h, GameObject* c, int i, int j) {
                trace.push_back(c ? c->name() + ":" + std::to_string(i) + "," + std::to_string(j)
                                  : "h" + h->name() + ":" + std::to_string(i) + "," + std::to_string(j));
            }),
            CB::From([this](GameObject* h, GameObject* c, int i, int j) {
                trace.push_back("click " + Obj(h) + " " + Obj(c) + " " + std::to_string(i) + "," + std::to_string(j));
            }),
            ExpandableView::ButtonCallback::From([this](int i, bool open, GameObject* h) {
                trace.push_back("button " + std::to_string(i) + (open ? " open " : " closed ") + Obj(h));
            }));
    }
    std::string Show(const std::string& counts) {
        trace.clear();
        list->ShowList(counts);
        return Trace();
    }
    std::string Trace() {
        std::string out;
        for (const std::string& t : trace) out += (out.empty() ? "" : " ") + t;
        trace.clear();
        return out;
    }
    GameObject* Active(const std::string& name) {
        for (int i = 0; i < content->childCount(); ++i) {
            GameObject* go = content->GetChild(i)->gameObject();
            if (go->activeSelf() && go->name() == name) return go;
        }
        return nullptr;
    }
    float Y(const std::string& name) {
        GameObject* go = Active(name);
        EXPECT_NE(go, nullptr) << name;
        return go ? Rt(go)->anchoredPosition().y : 0;
    }
    void Click(const std::string& header) { Active(header)->GetComponent<UI::Button>()->onClick.Invoke(); }
    // Every active header and cell: names unique, rectangles along y never overlapping (cells
    // side by side in a row share their span).
    void ExpectNoOverlap() {
        struct Span {
            float top, bottom;
            std::string name;
        };
        std::vector<Span> spans;
        std::set<std::string> names;
        for (int i = 0; i < content->childCount(); ++i) {
            GameObject* go = content->GetChild(i)->gameObject();
            if (!go->activeSelf()) continue;
            EXPECT_TRUE(names.insert(go->name()).second) << "twice: " << go->name();
            float top = Rt(go)->anchoredPosition().y;
            spans.push_back({top, top - Rt(go)->rect().height, go->name()});
        }
        std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.top > b.top; });
        for (size_t i = 1; i < spans.size(); ++i) {
            if (spans[i].top == spans[i - 1].top) continue;
            EXPECT_LE(spans[i].top, spans[i - 1].bottom) << spans[i].name << " under " << spans[i - 1].name;
        }
    }
};

}  // namespace

TEST(ExpandableView, BuildsHeadersAndTheirCellsFromTheCounts) {
    ExpandWorld w;
    w.Init();
    EXPECT_EQ(w.Show("0|0"), "h0:1,-1 h1:2,-1");

    // Positions (gap 5, headers 40, cells 50); the cells of group 2 beyond the viewport wait.
    EXPECT_EQ(w.Show("3|0|12"), "0-0:1,1 0-1:1,2 0-2:1,3 h0:1,-1 h1:2,-1 2-0:3,1 2-1:3,2 h2:3,-1");
    EXPECT_FLOAT_EQ(w.Y("0"), -5);
    EXPECT_FLOAT_EQ(w.Y("0-0"), -50);
    EXPECT_FLOAT_EQ(w.Y("0-2"), -160);
    EXPECT_FLOAT_EQ(w.Y("1"), -215);
    EXPECT_FLOAT_EQ(w.Y("2"), -260);
    EXPECT_FLOAT_EQ(w.Y("2-0"), -305);
    EXPECT_EQ(w.Active("2-2"), nullptr);
    EXPECT_FLOAT_EQ(w.content->sizeDelta().y, 55 * 15 + 45 * 3);
    w.ExpectNoOverlap();
    // The header template (the content's first child) never shows a cell: cells and headers
    // come from their own pools.
    for (int i = 0; i < w.content->childCount(); ++i) {
        GameObject* go = w.content->GetChild(i)->gameObject();
        if (go->name().find('-') == std::string::npos) continue;
        EXPECT_EQ(go->transform()->Find("background"), nullptr) << go->name() << " is a header's copy";
    }

    // The same number of groups keeps each state; another number starts from m_IsExpand.
    w.list->OnClickExpand(1);
    w.Show("2|1|1");
    EXPECT_FALSE(w.list->GetExpandInfo(0)->isExpand);
    EXPECT_TRUE(w.list->GetExpandInfo(1)->isExpand);
    EXPECT_EQ(w.Active("0-0"), nullptr);
    w.Show("2|1");
    EXPECT_TRUE(w.list->GetExpandInfo(0)->isExpand);
    EXPECT_EQ(w.list->headerCount(), 2);
    EXPECT_EQ(w.list->pooledHeaderCount(), 1) << "the third header went back to its pool";
}

TEST(ExpandableView, PaddingTopIsAddedToYAndPaddingLeftToX) {
    ExpandWorld w;
    w.list->paddingTop = 20;
    w.list->paddingLeft = 7;
    w.Init();
    w.Show("1|1");
    EXPECT_EQ(Rt(w.Active("0"))->anchoredPosition(), Vector2(7, 15)) << "20 - 5: pushed up";
    EXPECT_EQ(Rt(w.Active("0-0"))->anchoredPosition(), Vector2(7, -30));
    EXPECT_FLOAT_EQ(w.Y("1"), 20 - (40 + 10 + 55));
}

TEST(ExpandableView, GroupsOfSeveralLinesNeverOverlapTheNextHeader) {
    ExpandWorld w(3);
    w.Init();
    w.Show("4|2|1");
    // Group 0 takes two rows (4 cells by 3), group 1 one row: header 2 comes after three rows.
    EXPECT_FLOAT_EQ(w.Y("1"), -(45 + 5 + 2 * 55));
    EXPECT_FLOAT_EQ(w.Y("2"), -(2 * 45 + 5 + 3 * 55));
    EXPECT_FLOAT_EQ(w.Y("2-0"), -(3 * 45 + 5 + 3 * 55));
    w.ExpectNoOverlap();
    EXPECT_FLOAT_EQ(w.content->sizeDelta().y, 55 * 4 + 45 * 3);
    w.Click("0");
    w.ExpectNoOverlap();
    w.Click("0");
    w.Click("1");
    w.ExpectNoOverlap();
}

TEST(ExpandableView, AHeaderButtonTogglesItsGroupBeforeItsCallback) {
    ExpandWorld w;
    w.Init();
    w.Show("3|2|1");
    const float height = w.content->sizeDelta().y;
    w.Click("0");
    EXPECT_EQ(w.Trace(), "2-0:3,1 h0:1,-1 button 1 closed 0") << "the cell moved into view is filled";
    EXPECT_FLOAT_EQ(w.content->sizeDelta().y, height - 3 * 55);
    EXPECT_FLOAT_EQ(w.Y("1"), -50) << "moved up by the group's length";
    EXPECT_FLOAT_EQ(w.Y("1-0"), -95);
    EXPECT_EQ(w.Active("0-0"), nullptr);
    RectTransform* bg = Rt(w.Active("0")->transform()->Find("background")->gameObject());
    EXPECT_EQ(bg->sizeDelta(), Vector2(180, 30));

    w.list->m_BackgroundMargin = 4;
    w.Click("0");
    EXPECT_EQ(w.Trace(), "0-0:1,1 0-1:1,2 0-2:1,3 h0:1,-1 button 1 open 0");
    EXPECT_EQ(bg->sizeDelta(), Vector2(180, 30 + 165 + 4));
    EXPECT_FLOAT_EQ(w.content->sizeDelta().y, height);
    w.ExpectNoOverlap();

    // A cell's button reports the cell with its header; both counted from 1.
    w.Active("1-1")->GetComponent<UI::Button>()->onClick.Invoke();
    EXPECT_EQ(w.Trace(), "click 1 1-1 2,2");

    // A group without cells has nothing to grow by; a list shown again sizes each background.
    w.Show("3|0|1");
    w.Click("1");
    EXPECT_EQ(Rt(w.Active("1")->transform()->Find("background")->gameObject())->sizeDelta(), Vector2(180, 30));

    // Refused: headers outside the list, cell names that are not "i-j", counts that are not.
    w.Trace();
    for (int bad : {0, 4}) w.list->OnClickExpand(bad);
    EXPECT_TRUE(w.world.Capture().Contains("OnClickExpand(4): no such header (1 to 3)"));
    w.list->OnClickCell(w.Active("0"));
    EXPECT_TRUE(w.world.Capture().Contains("OnClickCell: \"0\" names no cell of the list"));
    EXPECT_EQ(w.Trace(), "");
    w.Show("2|x|-1");
    EXPECT_TRUE(w.world.Capture().Contains("\"x\" is not a cell count; it counts as 0"));
    EXPECT_EQ(w.list->GetExpandInfo(1)->cellCount, 0);
    EXPECT_EQ(w.list->GetExpandInfo(2)->cellCount, 0);
}

TEST(ExpandableView, ScrollingBindsOnlyTheCellsOfExpandedGroups) {
    ExpandWorld w;
    w.Init();
    w.Show("12|12|12");
    EXPECT_EQ(w.list->GetExpandInfo(0)->cellInfos[7].obj.Get(), nullptr);
    w.content->SetAnchoredPosition({0, 300});
    w.world.Step();
    EXPECT_EQ(w.Active("0-0"), nullptr) << "scrolled out above";
    EXPECT_NE(w.Active("0-7"), nullptr);
    w.ExpectNoOverlap();

    // Collapsing and expanding while scrolled: the groups below move, nothing overlaps, and
    // scrolling on binds the right cells.
    w.list->OnClickExpand(1);
    w.ExpectNoOverlap();
    EXPECT_EQ(w.Active("1-0"), nullptr) << "above the viewport";
    EXPECT_NE(w.Active("1-5"), nullptr);
    w.Trace();
    w.content->SetAnchoredPosition({0, 500});
    w.world.Step();
    for (const std::string& t : w.trace) EXPECT_NE(t.rfind("0-", 0), 0u) << "group 0 is collapsed: " << t;
    w.list->OnClickExpand(1);
    w.world.Step();
    w.ExpectNoOverlap();
    const int objects = w.content->childCount();
    for (float y = 0; y < 1500; y += 137) {
        w.content->SetAnchoredPosition({0, y});
        w.world.Step();
        w.ExpectNoOverlap();
    }
    EXPECT_LE(w.content->childCount(), objects + 2) << "cells are reused";
}
