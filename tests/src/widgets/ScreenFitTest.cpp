// Screen-fit and sorting components against the screen, the safe area and the UI root.
#include "engine/core/Screen.h"
#include "engine/ui/Image.h"
#include "src/widgets/AddSortingOrder.h"
#include "src/widgets/CheckTest.h"
#include "src/widgets/DrawBlackBackground.h"
#include "src/widgets/FriendShipContent.h"
#include "src/widgets/WidgetSlots.h"
#include "tests/src/widgets/EffectsWorld.h"

#include <gtest/gtest.h>

using namespace Quarn;
using Engine::RectTransform;
using Engine::Vector2;

TEST(FriendShipContent, ScalesOnceByHeightOnTallRootsElseByWidth) {
    struct Row {
        int w, h;
        // Taller than 1080x1920 in proportion: 2340 / 1920 = 1.21875. Wider: 1440 / 1080, about
        // 1.333. The same proportion gives 1.
        float factor;
    } rows[] = {{1080, 2340, 1.21875f}, {1440, 1920, 1440.0f / 1080}, {1080, 1920, 1}};
    for (const Row& r : rows) {
        EffectsWorld w;
        Engine::Screen::SetResolution(r.w, r.h);
        Engine::GameObject* block = w.Box("Block", 0, 0, 10, 10, false);
        // Uneven values show that the factor multiplies the scale already there and leaves z
        // alone: at 1080x2340 the result is (2.4375, 1.21875, 5).
        block->transform()->SetLocalScale({2, 1, 5});
        auto* fit = block->AddComponent<FriendShipContent>();
        w.world.Step();  // start runs SetArea
        // If this call scaled again, the tall case would end at 1.21875 squared, about 1.485, in
        // y.
        fit->SetArea();  // and later calls do nothing
        EXPECT_EQ(block->transform()->localScale(), Engine::Vector3(2 * r.factor, r.factor, 5)) << r.w << "x" << r.h;
        EXPECT_EQ(fit->rootHeight, static_cast<float>(r.h));
    }
}

TEST(DrawBlackBackground, BandsCoverTheStripsOutsideTheSafeArea) {
    struct Row {
        Engine::Rect safe;
        // Edges as fractions of the screen height. A safe area from 100 to 2240 of 2340 leaves
        // band 1 from 0 to about 0.043 and band 2 from about 0.957 to 1. When it fills the screen,
        // both bands have no height.
        float band1Top, band2Bottom;
    } rows[] = {{{0, 0, 1080, 2340}, 0, 1}, {{0, 100, 1080, 2140}, 100.0f / 2340, 2240.0f / 2340}};
    for (const Row& r : rows) {
        EffectsWorld w;
        Engine::Screen::SetResolution(1080, 2340);
        // The expected fractions only hold for this safe area, so the test stops here if it is
        // refused.
        ASSERT_TRUE(Engine::Screen::SetSafeArea(r.safe));
        Engine::GameObject* go = UiFixture::Form("Black", w.root->transform(), 50);
        auto* black = go->AddComponent<DrawBlackBackground>();
        w.world.Step();
        black->StartDrawBlack();
        // The cast keeps a null pointer null, so a missing band is caught by the assertion below
        // before it is used.
        auto* b1 = static_cast<RectTransform*>(go->transform()->Find("BlackBackground1"));
        auto* b2 = static_cast<RectTransform*>(go->transform()->Find("BlackBackground2"));
        ASSERT_TRUE(b1 && b2);
        EXPECT_EQ(b1->anchorMin(), Vector2(0, 0));
        EXPECT_FLOAT_EQ(b1->anchorMax().y, r.band1Top);
        EXPECT_FLOAT_EQ(b2->anchorMin().y, r.band2Bottom);
        EXPECT_EQ(b2->anchorMax(), Vector2(1, 1));
        auto* image = b1->gameObject()->GetComponent<Engine::UI::Image>();
        EXPECT_EQ(image->color(), Engine::Color(0, 0, 0, 1));
        // The bands are opaque but let touches through to whatever lies under them.
        EXPECT_FALSE(image->raycastTarget());

        // The number is the suffix of the child's name: 2 hides "BlackBackground2", while 7
        // matches no child and is only logged.
        black->ShowBlackByType(2, false);
        EXPECT_FALSE(b2->gameObject()->activeSelf());
        black->ShowBlackByType(7, false);
        EXPECT_TRUE(w.world.Capture().Contains("no child \"BlackBackground7\""));
        black->ChangeCanvasSort(77);
        EXPECT_EQ(go->GetComponent<Engine::Canvas>()->sortingOrder(), 77);
        // This switches off the object holding both bands, unlike ShowBlackByType, which switches
        // a single band.
        black->HideBlackDraw();
        EXPECT_FALSE(go->activeSelf());
    }
}

TEST(AddSortingOrder, LiftsNestedCanvasesAboveTheBaseReadAnewForEachRecord) {
    EffectsWorld w;
    Engine::GameObject* form = UiFixture::Form("Form", w.root->transform(), 10);
    Engine::GameObject* inner = UiFixture::Form("Inner", form->transform(), 0);
    Engine::GameObject* plain = UiFixture::Box("Plain", form->transform(), 0, 0, 1, 1);
    auto* sorter = form->AddComponent<AddSortingOrder>();
    // The base is the form's own canvas, order 10 at first, and one of the records below changes
    // it.
    sorter->curCanvas = Engine::Ref<Engine::Canvas>(form->GetComponent<Engine::Canvas>());
    // Each record holds an object, the order to add and a type. In list order: inner gets 10 + 5 =
    // 15, form 10 + 3 = 13, then inner again 13 + 1 = 14. A base read only once would leave inner
    // at 11.
    sorter->SortingOrderObjList = {
        {Engine::Ref<Engine::GameObject>(inner), 5, 1},
        {Engine::Ref<Engine::GameObject>(form), 3, 1},   // changes the base itself
        {Engine::Ref<Engine::GameObject>(inner), 1, 1},  // so this reads 13
        {Engine::Ref<Engine::GameObject>(plain), 5, 1},  // no canvas: skipped
        {Engine::Ref<Engine::GameObject>(plain), 5, 4},  // no such type: nothing
        {{}, 5, 1},
    };
    sorter->FixSortingOrder();
    EXPECT_EQ(inner->GetComponent<Engine::Canvas>()->sortingOrder(), 14);
    EXPECT_EQ(form->GetComponent<Engine::Canvas>()->sortingOrder(), 13);
    EXPECT_TRUE(w.world.Capture().Contains("\"Plain\" has no canvas"));
    // Records are counted from zero in the log, so 5 is the last one, with the empty reference.
    // The faulty records do not stop the run.
    EXPECT_TRUE(w.world.Capture().Contains("record 5 has no object"));
}

TEST(CheckTest, HidesItsObjectOutsideTestBuilds) {
    for (bool testBuild : {true, false}) {
        EffectsWorld w;
        // Widgets is shared by all tests in the program, so the flag is set before the component
        // exists and cleared at the end of each pass. A failed EXPECT does not return, so the
        // reset is still reached.
        Widgets.isTestVersion = testBuild;
        Engine::GameObject* go = w.Box("Debug", 0, 0, 1, 1);
        go->AddComponent<CheckTest>();
        w.world.Step();
        EXPECT_EQ(go->activeSelf(), testBuild);
        Widgets = {};
    }
}

TEST(ScreenFitFromScripts, ScriptsDriveTheFitBandsAndSorting) {
    EffectsWorld w;
    Engine::Screen::SetResolution(1080, 2340);
    Engine::GameObject* form = UiFixture::Form("Form", w.root->transform(), 10);
    Engine::GameObject* inner = UiFixture::Form("Inner", form->transform(), 0);
    w.Give("fit", w.Box("Block", 0, 0, 1, 1, false)->AddComponent<FriendShipContent>());
    w.Give("black", form->AddComponent<DrawBlackBackground>());
    w.Give("sorter", form->AddComponent<AddSortingOrder>());
    w.Give("inner", inner);
    w.Give("canvas", form->GetComponent<Engine::Canvas>());
    w.Give("check", w.Box("Debug", 0, 0, 1, 1)->AddComponent<CheckTest>());
    // This frame runs the start of the fit component, which the next script relies on to find the
    // root size already set.
    w.world.Step();
    // The script overwrites rootWidth with 1. It would change back if SetArea measured again, so
    // reading 1.0 shows the second call did nothing, while 2340.0 is left from start.
    EXPECT_EQ(w.Lua("fit.rootWidth = 1 fit:SetArea() return fit.rootWidth .. ' ' .. fit.rootHeight"), "1.0 2340.0")
        << "set at start already";
    // ShowBlackDraw acts on the whole object, so band 1, hidden on its own just before, stays
    // hidden. The order 20 set here is the base for the sorting below.
    w.Lua("black:StartDrawBlack() black:ShowBlackByType(1, false) black:ChangeCanvasSort(20) black:ShowBlackDraw()");
    EXPECT_FALSE(form->transform()->Find("BlackBackground1")->gameObject()->activeSelf());
    // A script can build a record and assign a plain table as the list. Inner then gets 20 + 2 =
    // 22.
    w.Lua(
        "local r = CS.Quarn.SortingOrderOBJ() r.obj = inner r.addSortingOrder = 2 r.type = 1 "
        "sorter.curCanvas = canvas sorter.SortingOrderObjList = { r } sorter:FixSortingOrder()");
    EXPECT_EQ(inner->GetComponent<Engine::Canvas>()->sortingOrder(), 22);
    // Scripts index the list from one, and the fields read back as integers: 1 + 2 prints as "3".
    EXPECT_EQ(w.Lua("local r = sorter.SortingOrderObjList[1] return r.type + r.addSortingOrder"), "3");
    EXPECT_EQ(w.Lua("black:HideBlackDraw() return check.name"), "Debug");
    EXPECT_FALSE(form->activeSelf());
}
