// Grid items dragged by a finger and dropped on cells, items and empty space.
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "src/widgets/PetItemMove.h"
#include "tests/src/widgets/TouchWorld.h"

#include <gtest/gtest.h>

#include <string>

using namespace Quarn;
using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;

namespace {

// Four slots of 200x200 from (100, 100) in "Grid", each with a cell tagged "Grid"; items tagged
// "GridItem" (with an icon that takes no rays) in the cells of slots 0 and 1; the lift "Lift".
// Scripts: every end-drag action notes "f,t".
struct PetGrid : TouchWorld {
    // Indexed by slot: cells[i] is the cell inside slot i. An item changes cell by changing
    // parent, so the tests compare an item's parent with these pointers.
    std::vector<Engine::Transform*> cells;
    std::vector<PetItemMove*> items;
    GameObject* lift = nullptr;

    PetGrid() {
        GameObject* grid = UiFixture::Box("Grid", root->transform(), 100, 100, 800, 200, false);
        for (int i = 0; i < 4; ++i) {
            GameObject* slot =
                UiFixture::Box("Slot" + std::to_string(i), grid->transform(), 200.0f * i, 0, 200, 200, false);
            GameObject* cell = UiFixture::Box("Cell", slot->transform(), 0, 0, 200, 200);
            cell->SetTag("Grid");
            cells.push_back(cell->transform());
        }
        lift = UiFixture::Box("Lift", root->transform(), 0, 0, 1080, 1920, false);
        for (int i = 0; i < 2; ++i) {
            GameObject* item =
                UiFixture::Box("Item" + std::to_string(i), cells[static_cast<size_t>(i)], 20, 20, 160, 160);
            item->SetTag("GridItem");
            // With the icon out of the way, a ray at a slot's centre hits the item object itself,
            // which the drop test compares against.
            UiFixture::Box("Icon", item->transform(), 0, 0, 160, 160)
                ->GetComponent<Engine::UI::Image>()
                ->SetRaycastTarget(false);
            auto* move = item->AddComponent<PetItemMove>();
            move->dragingParent = Engine::Ref<Engine::Transform>(lift->transform());
            // The script run next finds the item under this global name, so the name has to be set
            // first.
            env->Globals().RawSet("item" + std::to_string(i), Engine::Ref<PetItemMove>(move));
            // The items start at (20, 20) in their cells, so a local position of (5, 6) after a
            // drop can only come from VectX and VectY.
            Run("item" + std::to_string(i) + ".VectX = 5 item" + std::to_string(i) + ".VectY = 6 item" +
                std::to_string(i) + ":AddEndDragEvent(function(f, t) note(f .. ',' .. t) end)");
            items.push_back(move);
        }
        Step();
    }
    // Centre of slot i on the screen: 100 for the grid, 200 for each slot before it and 100 for
    // half a slot, so slot 1 gives (400, 200).
    static Vector2 OnSlot(int i) { return {200 + 200.0f * i, 200}; }
    // Reads the parent anew on each call. During a drag that is the lift, so the result is a cell
    // only once the item has been dropped.
    Engine::Transform* CellOf(int item) const { return items[static_cast<size_t>(item)]->transform()->parent(); }
    void Drag(Vector2 from, Vector2 to) { Swipe(from, to, 4); }
};

// Item 0 is dragged from slot 0 in a fresh grid for each case. Both items carry an action that
// notes the slots, counted from one, so a log of exactly "1,2" means one action ran once, and an
// empty log means a move or a return runs none.
TEST(PetItemMove, DropsOnAnItemSwapOnAnEmptyCellMoveAndElsewhereReturn) {
    struct Case {
        const char* what;
        Vector2 to;
        int cellOf0, cellOf1;  // where the items end
        std::string log;
    } cases[] = {
        {"onto the other item: swapped", PetGrid::OnSlot(1), 1, 0, "1,2"},
        {"onto an empty cell: moved", PetGrid::OnSlot(3), 3, 1, ""},
        {"onto empty space: back home", {540, 1500}, 0, 1, ""},
        {"off the screen: back home", {-300, 200}, 0, 1, ""},
    };
    for (const Case& c : cases) {
        PetGrid w;
        w.Drag(PetGrid::OnSlot(0), c.to);
        EXPECT_EQ(w.CellOf(0), w.cells[static_cast<size_t>(c.cellOf0)]) << c.what;
        EXPECT_EQ(w.CellOf(1), w.cells[static_cast<size_t>(c.cellOf1)]) << c.what;
        EXPECT_EQ(w.Log(), c.log) << c.what;
        // The offset is checked in all four cases, so a return home also places the item at (5, 6)
        // and not at the spot it was lifted from.
        const Vector3 local = w.items[0]->transform()->localPosition();
        EXPECT_FLOAT_EQ(local.x, 5) << c.what;
        EXPECT_FLOAT_EQ(local.y, 6) << c.what;
        // Visible to rays again.
        EXPECT_EQ(w.eventSystem->RaycastTop(PetGrid::OnSlot(c.cellOf0)), w.items[0]->gameObject()) << c.what;
    }
}

TEST(PetItemMove, WhileDraggedTheItemIsLiftedFollowsTheFingerAndLetsRaysThrough) {
    PetGrid w;
    // The fixture turned the icon's rays off. Turning them on here shows that the dragged item
    // hides its children from rays too, not just its own image.
    w.items[0]->transform()->Find("Icon")->gameObject()->GetComponent<Engine::UI::Image>()->SetRaycastTarget(true);
    w.Begin(PetGrid::OnSlot(0));
    w.Move(PetGrid::OnSlot(0) + Vector2{40, 0});
    w.Move({700, 600});
    EXPECT_EQ(w.items[0]->transform()->parent(), w.lift->transform());
    // Asked at the finger here and at (0, 0) from a script below, the answer is false both times:
    // during a drag it does not depend on the point.
    EXPECT_FALSE(w.items[0]->IsRaycastLocationValid({700, 600}, nullptr));
    EXPECT_EQ(w.Run("return item0:IsRaycastLocationValid(CS.Engine.Vector2(0, 0), nil)"), "false");
    const Vector3 p = w.items[0]->transform()->position();
    // The finger at (700, 600) puts the item at (160, -360).
    EXPECT_FLOAT_EQ(p.x, 700 - 540);  // overlay canvas: world = screen - half the screen
    EXPECT_FLOAT_EQ(p.y, 600 - 960);
    // The grid ends at y = 300, so nothing else lies under this point and a hit could only be the
    // dragged item or its icon.
    EXPECT_EQ(w.eventSystem->RaycastTop({710, 610}), nullptr) << "the item and its icon let the ray through";
    w.End({700, 600});
}

TEST(PetItemMove, ADragWhoseItemOrCellIsDestroyedEndsCleanly) {
    {
        // Each block builds its own grid, which is gone before the next one starts.
        PetGrid w;
        w.Begin(PetGrid::OnSlot(0));
        w.Move(PetGrid::OnSlot(0) + Vector2{40, 0});
        // The item disappears in mid-drag, so the move and the release that follow reach a drag
        // with no item. Releasing over item 1 must then neither swap nor run an action.
        Engine::Object::DestroyImmediate(w.items[0]->gameObject());
        w.Move(PetGrid::OnSlot(1));
        w.End(PetGrid::OnSlot(1));
        EXPECT_EQ(w.Log(), "");
        EXPECT_EQ(w.CellOf(1), w.cells[1]);
        w.Drag(PetGrid::OnSlot(1), PetGrid::OnSlot(2));  // the grid still works
        EXPECT_EQ(w.CellOf(1), w.cells[2]);
    }
    {
        PetGrid w;
        w.Begin(PetGrid::OnSlot(0));
        w.Move(PetGrid::OnSlot(0) + Vector2{40, 0});
        // Item 0 hangs under the lift by now, so destroying its old cell does not take it along.
        Engine::Object::DestroyImmediate(w.cells[0]->gameObject());
        w.Move({540, 1500});
        w.End({540, 1500});
        EXPECT_TRUE(w.world.Capture().Contains("PetItemMove on \"Item0\": its cell is gone"));
        // With no cell to return to, the item stays under the lift, yet the drag has ended: it
        // accepts rays again.
        EXPECT_EQ(w.items[0]->transform()->parent(), w.lift->transform());
        EXPECT_TRUE(w.items[0]->IsRaycastLocationValid({}, nullptr));
    }
    {
        PetGrid w;  // a raising action is logged; the swap stands
        // This adds a second action beside the fixture's. The first must still note "1,2", so one
        // raising action neither silences the other nor undoes the swap.
        w.Run("item0:AddEndDragEvent(function() error('bad swap') end)");
        w.Drag(PetGrid::OnSlot(0), PetGrid::OnSlot(1));
        EXPECT_TRUE(w.world.Capture().Contains("PetItemMove on \"Item0\": an end-drag action raised:"));
        EXPECT_EQ(w.Log(), "1,2");
        EXPECT_EQ(w.CellOf(0), w.cells[1]);
    }
}

}  // namespace
