/*
 * Lays out children under a fixed 300x200 group and compares their lower-left corners with
 * positions worked out by hand. GroupWorld builds the scene, a test adds a layout group component,
 * and a forced rebuild or a world step applies it before Corner reads the result. Layout fills
 * from the top while corners are measured from the bottom, so later rows have smaller y, and
 * negative once they run past the group's lower edge.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Engine;
using namespace Engine::UI;

namespace {

RectTransform* Rt(GameObject* go) {
    // The cast is unchecked: pass only objects whose transform is a RectTransform.
    return static_cast<RectTransform*>(go->transform());
}

// The lower-left corner of a child in its parent's rect, from the parent's lower-left corner.
Vector2 Corner(RectTransform* child) {
    // Each rect is relative to its own pivot, so adding the child's xMin and taking off the
    // parent's cancels both pivots. With centred pivots, a 40 wide child at local x -125 in a 300
    // wide parent gives -125 - 20 + 150 = 5.
    Rect pr = child->parentRect();
    Vector3 p = child->localPosition();
    Rect r = child->rect();
    return {p.x + r.xMin() - pr.xMin(), p.y + r.yMin() - pr.yMin()};
}

// A 300x200 group at the screen's lower-left corner with children of the given sizes.
struct GroupWorld {
    // Declared first, so the world exists before the constructor creates objects and is destroyed
    // after the other members.
    TestWorld world;
    GameObject* group = nullptr;
    std::vector<RectTransform*> children;
    explicit GroupWorld(std::vector<Vector2> sizes) {
        GameObject* root = UiFixture::RootCanvas();
        group = UiFixture::Box("Group", root->transform(), 0, 0, 300, 200, false);
        for (size_t i = 0; i < sizes.size(); ++i)
            children.push_back(
                Rt(UiFixture::Box("C" + std::to_string(i), group->transform(), 50, 50, sizes[i].x, sizes[i].y, false)));
    }
};

}  // namespace

TEST(LayoutGroups, RowsAndColumnsStackFromTheUpperLeftInsideThePadding) {
    GroupWorld w({{40, 30}, {60, 20}, {10, 10}});
    auto* h = w.group->AddComponent<HorizontalLayoutGroup>();
    h->padding = {5, 0, 10, 0};
    h->spacing = 4;
    w.children[2]->gameObject()->SetActive(false);  // an inactive child takes no place
    LayoutRebuilder::ForceRebuildLayoutImmediate(Rt(w.group));
    EXPECT_EQ(Corner(w.children[0]), (Vector2{5, 160}));
    // x is padding 5 + first width 40 + spacing 4 = 49; y is 200 - top padding 10 - own height 20
    // = 170, so children align by their tops.
    EXPECT_EQ(Corner(w.children[1]), (Vector2{49, 170}));
    EXPECT_EQ(w.children[1]->rect().width, 60);

    h->childControlHeight = true;
    LayoutRebuilder::ForceRebuildLayoutImmediate(Rt(w.group));
    EXPECT_EQ(w.children[1]->rect().height, 190);
    // Removed at once, so the next step has only the vertical group to place the children; the
    // heights it set remain.
    Object::DestroyImmediate(h);

    auto* v = w.group->AddComponent<VerticalLayoutGroup>();
    v->spacing = 2;
    v->childControlWidth = true;
    w.world.Step();  // the late step lays out
    EXPECT_EQ(Corner(w.children[0]), (Vector2{0, 10}));
    EXPECT_EQ(Corner(w.children[1]), (Vector2{0, -182}));  // both 190 high from the row above
    EXPECT_EQ(w.children[0]->rect().width, 300);

    // A child that grows pushes the next one down on the next pass.
    w.children[0]->SetSizeDelta({300, 50});
    w.world.Step();
    // The first child now ends at 200 - 50 = 150, and 150 - 2 - 190 = -42. No rebuild was forced:
    // the size change is picked up by the step.
    EXPECT_EQ(Corner(w.children[1]), (Vector2{0, -42}));
}

TEST(LayoutGroups, AGridFillsItsCellsByItsConstraint) {
    struct Case {
        GridLayoutGroup::Constraint constraint;
        GridLayoutGroup::Axis start;
        int count;
        std::vector<Vector2> corners;  // of the five children
    } cases[] = {
        // 300 wide, cells of 80 with 10 between: three fit a row.
        {GridLayoutGroup::Constraint::Flexible,
         GridLayoutGroup::Axis::Horizontal,
         0,
         {{0, 150}, {90, 150}, {180, 150}, {0, 90}, {90, 90}}},
        {GridLayoutGroup::Constraint::FixedColumnCount,
         GridLayoutGroup::Axis::Horizontal,
         2,
         {{0, 150}, {90, 150}, {0, 90}, {90, 90}, {0, 30}}},
        {GridLayoutGroup::Constraint::FixedRowCount,
         GridLayoutGroup::Axis::Horizontal,
         2,
         {{0, 150}, {90, 150}, {180, 150}, {0, 90}, {90, 90}}},
        {GridLayoutGroup::Constraint::FixedRowCount,
         GridLayoutGroup::Axis::Vertical,
         2,
         {{0, 150}, {0, 90}, {90, 150}, {90, 90}, {180, 150}}},
        {GridLayoutGroup::Constraint::FixedColumnCount,
         GridLayoutGroup::Axis::Horizontal,
         0,  // 0 counts as 1
         {{0, 150}, {0, 90}, {0, 30}, {0, -30}, {0, -90}}},
    };
    for (const Case& c : cases) {
        GroupWorld w({{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}});
        auto* g = w.group->AddComponent<GridLayoutGroup>();
        // With the spacing, columns start every 90 and rows every 60, so x runs 0, 90, 180 and y
        // runs 150, 90, 30, -30, -90. Three cells need 260 of the 300 width, a fourth would need
        // 350. Two fixed rows for five children make three columns; the start axis then decides
        // whether rows or columns fill first.
        g->cellSize = {80, 50};
        g->spacing = {10, 10};
        g->constraint = c.constraint;
        g->startAxis = c.start;
        g->constraintCount = c.count;
        LayoutRebuilder::ForceRebuildLayoutImmediate(Rt(w.group));
        for (size_t i = 0; i < c.corners.size(); ++i) {
            EXPECT_EQ(Corner(w.children[i]), c.corners[i])
                << "case " << static_cast<int>(c.constraint) << "/" << c.count << " child " << i;
            EXPECT_EQ(w.children[i]->rect().size(), (Vector2{80, 50}));
        }
    }
}
