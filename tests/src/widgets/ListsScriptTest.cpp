// The lists and the picker as scripts use them: every member they expose, called from Lua, with
// script functions as their callbacks.
#include "engine/core/GameObject.h"
#include "engine/script/LuaEnv.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "src/script/ScriptBindings.h"
#include "src/widgets/AutoSizeLayoutScrollFlow.h"
#include "src/widgets/ExpandableView.h"
#include "src/widgets/RecycleView.h"
#include "src/widgets/ScrollMechanic.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/src/widgets/ListFixture.h"
#include "tests/support/LuaRun.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Engine;
using ListFixture::Rt;
using namespace Quarn;

namespace {

// A world with a Lua state beside it. Scripts report through note(), and the tests compare the
// collected notes as one string, so the order of the callbacks is checked along with their
// arguments.
struct ScriptListWorld {
    TestWorld world;
    GameObject* root = UiFixture::RootCanvas();
    std::unique_ptr<LuaEnv> env = std::make_unique<LuaEnv>(&HostScriptRegistry());

    ScriptListWorld() { Run("log = {} function note(s) log[#log + 1] = s end"); }
    // The script state is closed first, while the world member is still alive, so whatever
    // references scripts hold are dropped before the world goes.
    ~ScriptListWorld() { env.reset(); }
    std::string Run(const std::string& code) { return LuaRun(*env, code); }
    // Reading the log also empties it, so each check sees just the calls made since the one
    // before.
    std::string Log() { return Run("local s = table.concat(log, ' ') log = {} return s"); }

    // A 100 x height scroll view whose content holds the templates, the list component on it.
    template <class List>
    List* MakeList(const char* name, bool withHeader, float height) {
        // With inertia off, the content stays where a test puts it. The content is anchored across
        // the top edge, so its width follows the view although its own width is 0.
        GameObject* go = ListFixture::TopLeftBox(name, root->transform(), 100, height);
        go->AddComponent<UI::Image>();
        auto* scroll = go->AddComponent<UI::ScrollRect>();
        scroll->horizontal = false;
        scroll->inertia = false;
        auto* list = go->AddComponent<List>();
        RectTransform* content = Rt(ListFixture::TopLeftBox("Content", go->transform(), 0, 0));
        content->SetAnchorMax({1, 1});
        scroll->content = content;
        // The order of the children matters: the expandable list takes the content's first child
        // as its header template, so the header must be made before the cell.
        if (withHeader) ListFixture::TopLeftBox("Button", content, 100, 40)->AddComponent<UI::Button>();
        ListFixture::TopLeftBox("Cell", content, 100, 50)->AddComponent<UI::Button>();
        return list;
    }
};

}  // namespace

// Three index bases meet here. The fill and release functions count cells from 0,
// GetCellGameObject and UpdateCell from 1, and GetCellIndex returns one less than the number in
// the object's name: object 4 is named "3" and yields 2.
TEST(ListsFromScripts, TheRecycledListWithItsIndexBases) {
    ScriptListWorld w;
    RecycleView* list = w.MakeList<RecycleView>("Bag", false, 200);
    w.env->Globals().RawSet("list", Ref<RecycleView>(list));
    w.Run(R"(
        assert(list.dir == CS.Quarn.E_Direction.Vertical and CS.Quarn.E_Direction.Horizontal == 0)
        list.lines = 1
        list.Spacing = CS.Engine.Vector2(0, 10)
        list.paddingTop = 0
        list.paddingLeft = 0
        list.isShowArrow = true
        assert(list.firstArrow == nil and list.endArrow == nil and list.cell == nil)
        list:Init(function(go, i) note('fill:' .. i .. '=' .. go.name) end,
                  function(go, i) note('release:' .. i) end)
        assert(list.cell ~= nil and list.row == 0 and list.col == 10 and list.squareSpacing == 0)
        list:ShowList(20, 0)
    )");
    // Rows are 50 + 10 = 60 apart, so cells start at 0, 60, 120 and 180 within the 200 units of
    // the view. The fifth would start at 240 and is not filled.
    EXPECT_EQ(w.Log(), "fill:0=0 fill:1=1 fill:2=2 fill:3=3");
    // Number 6 is in the range but scrolled out, so it gives nil silently; 99 is outside 1 to 20,
    // so it gives nil and a log entry.
    EXPECT_EQ(w.Run(R"(
        local five = list:GetCellGameObject(6)
        return list:GetCellGameObject(1).name .. ' ' .. tostring(list:GetCellIndex(list:GetCellGameObject(4)))
            .. ' ' .. tostring(five) .. ' ' .. tostring(list:GetCellGameObject(99)))"),
              "0 2 nil nil");
    EXPECT_TRUE(w.world.Capture().Contains("GetCellGameObject(99): no such cell (1 to 20)"));
    w.Run("list:UpdateCell(2) list:UpdateList()");
    // UpdateCell(2) refills the cell named "1"; UpdateList then refills the four cells in view,
    // and no others.
    EXPECT_EQ(w.Log(), "fill:1=1 fill:0=0 fill:1=1 fill:2=2 fill:3=3");
    w.Run("list:GoToCellPos(10)");
    w.world.Step();
    // Cell 10 lies at -10 * 60 = -600. With the content scrolled by 590, its top ends up 10 units,
    // one spacing, below the top of the view.
    EXPECT_FLOAT_EQ(Rt(list->GetCellGameObject(11))->localPosition().y + 590, -10);
    // Throws away the notes of the scroll down, so the next check holds only the way back.
    w.Log();
    w.Run("list:GoToOneLine()");
    w.world.Step();
    // At offset 590 the view reaches 790. Cell 9 ends exactly at 590 and cell 13 starts at 780,
    // and both were still bound. All releases come before the first fill.
    EXPECT_EQ(w.Log(), "release:9 release:10 release:11 release:12 release:13 fill:0=0 fill:1=1 fill:2=2 fill:3=3");

    // The pool, the scroll listener and the no-op operations of the base class.
    EXPECT_EQ(w.Run(R"(
        local go = list:GetPoolsObj()
        assert(go.activeSelf)
        list:SetPoolsObj(go)
        assert(not go.activeSelf)
        list:ScrollRectListener(CS.Engine.Vector2(0, 1))
        list:ShowList('1|2')
        list:OnClickCell(go)
        list:OnClickExpand(1)
        list:SetToPageIndex(2)
        list:UpdateSize()
        return list:GetPoolsObj() == go)"),
              "true");

    // A fill function that raises is logged with the list and the cell; the others still run.
    w.Run(R"(
        list:Init(function(go, i) if i == 2 then error('no item ' .. i) end note('fill:' .. i) end)
        list:ShowList(5, 0)
    )");
    // Cell 2 raises before it reaches note(), so it is missing from the log, while cell 3 after it
    // is filled as usual.
    EXPECT_EQ(w.Log(), "fill:0 fill:1 fill:3");
    EXPECT_TRUE(w.world.Capture().Contains("RecycleView \"Bag\": the fill callback for cell 2 raised:"));
    EXPECT_TRUE(w.world.Capture().Contains("no item 2"));
    // After DisposeAll a refresh must not reach the script's fill function any more.
    w.Run("list:DisposeAll() list:UpdateList()");
    EXPECT_EQ(w.Log(), "");
}

TEST(ListsFromScripts, TheExpandableListIsARecycledListWithItsOwnCallbacks) {
    ScriptListWorld w;
    ExpandableView* list = w.MakeList<ExpandableView>("Groups", true, 400);
    // Although passed as the base type, the object answers to ExpandableView's own members, so
    // scripts need no cast.
    w.env->Globals().RawSet("ev", Ref<Component>(list));  // handed over as a plain component
    w.Run(R"(
        ev.m_IsExpand = true
        ev.m_BackgroundMargin = 2
        ev:Init(function(h, c, i, j) note((c and c.name or ('h' .. h.name)) .. ':' .. i .. ',' .. j) end,
                function(h, c, i, j) note('click ' .. h.name .. ' ' .. c.name .. ' ' .. i .. ',' .. j) end,
                function(i, open, h) note('button ' .. i .. ' ' .. tostring(open) .. ' ' .. h.name) end)
        assert(ev.m_ExpandButton.name == 'Button' and ev.cell.name ~= 'Button')
        assert(ev.lines == 1 and ev:GetCellIndex(ev.m_ExpandButton) == -1)
        ev:ShowList('2|1')
    )");
    // Each group reports its cells first and then its header, which comes with a nil cell and the
    // number -1. Names count from 0, the numbers passed to scripts from 1.
    EXPECT_EQ(w.Log(), "0-0:1,1 0-1:1,2 h0:1,-1 1-0:2,1 h1:2,-1");
    w.Run(R"(
        ev:OnClickExpand(2)
        ev:OnClickCell(ev.transform:GetChild(0).parent:Find('Content/0-1').gameObject)
        ev:ScrollRectListener(CS.Engine.Vector2(0, 1))
    )");
    // OnClickExpand called directly refreshes the header but does not run the header callback: no
    // "button" note appears, unlike the click on the header below.
    EXPECT_EQ(w.Log(), "h1:2,-1 click 0 0-1 1,2");
    // The header's button: the toggle first, then the header callback with the new state.
    list->GetExpandInfo(0)->button->GetComponent<UI::Button>()->onClick.Invoke();
    EXPECT_EQ(w.Log(), "h0:1,-1 button 1 false 0");

    // One-function Init; a fill that raises is logged with the list and the numbers.
    w.Run(
        "ev:Init(function(h, c, i, j) if j == 1 then error('bad cell') end note(i .. ',' .. j) end) "
        "ev:ShowList('1|0')");
    EXPECT_EQ(w.Log(), "1,-1 2,-1");
    // One group instead of two is a new number of groups, so the states start again from
    // m_IsExpand, which is true. The group is open and its cells are filled; the first one raises,
    // and the other two and the header still get their calls.
    w.Run("ev:ShowList('3')");
    EXPECT_TRUE(w.world.Capture().Contains("ExpandableView \"Groups\": the fill callback for (1, 1) raised:"));
    EXPECT_EQ(w.Log(), "1,2 1,3 1,-1");
}

TEST(ListsFromScripts, ThePickerAndTheLayoutFlow) {
    ScriptListWorld w;
    // The wheel is 135 high and a row 27, so five rows fit. The padding checked after preInit is
    // (135 - 27) / 2 = 54 above and below, which lets the first and the last row reach the middle.
    GameObject* wheelGo = ListFixture::TopLeftBox("Wheel", w.root->transform(), 200, 135);
    auto* wheel = wheelGo->AddComponent<ScrollMechanic>();
    GameObject* contentGo = ListFixture::TopLeftBox("Content", wheelGo->transform(), 200, 0);
    auto* flow = contentGo->AddComponent<AutoSizeLayoutScrollFlow>();
    // The row template hangs under the root and not under the content, so the layout flow does not
    // count it as a row.
    GameObject* tmpl = ListFixture::TopLeftBox("Row", w.root->transform(), 200, 27);
    ListFixture::TopLeftBox("Label", tmpl->transform(), 200, 27)->AddComponent<UI::Text>();
    w.env->Globals().RawSet("wheel", Ref<ScrollMechanic>(wheel));
    w.env->Globals().RawSet("flow", Ref<AutoSizeLayoutScrollFlow>(flow));
    w.env->Globals().RawSet("tmpl", Ref<GameObject>(tmpl));
    w.env->Globals().RawSet("canvas", Ref<RectTransform>(Rt(w.root)));

    w.Run(R"(
        assert(flow.isVertical and flow.isResizeSelf and not flow.isLoopUpdate and flow.repeatFrames == 2)
        flow.spacing = 0 flow.leftPad = 0 flow.rightPad = 0
        wheel.templateValues = tmpl
        wheel.contentTarget = flow.transform
        wheel.contentSize = flow
        wheel.targetCanvas = canvas
        assert(wheel.camera == nil and wheel.heightTemplate == 27 and wheel.maxFontSize == 48)
        wheel.baseColor = CS.Engine.Color(1, 1, 0, 1)
        wheel.lockColor = CS.Engine.Color(0.5, 0.5, 0.5, 1)
        wheel.speedLerp = 5 wheel.minVelocity = 0.2 wheel.shiftUp = 32 wheel.shiftDown = 32
        wheel.padding = 0 wheel.colorPad = 0.115 wheel.maxElastic = 50 wheel.inertiaSense = 4
        wheel.isInvertMouseWheel = false wheel.mouseWheelSensibility = 0.5 wheel.touchpadSensibility = 0.5
        wheel.isCanUseMouseWheel = true
        wheel:preInit()
        assert(flow.topPad == 54 and flow.bottomPad == 54 and wheel.scaleByMove)
        wheel:Initialize({'a', 'b', 'c', 'd'}, false, 2)
        wheel:SetLimitValue(2)
        wheel:SetValueChangeListener(function() note('changed ' .. wheel:GetCurrentValue()) end)
    )");
    // The wheel takes up its rows on the frame clock, so the starting index is read only after a
    // step.
    w.world.Step(0.1f);
    EXPECT_EQ(w.Run("return wheel:GetCurrentValue()"), "2");
    EXPECT_EQ(w.Run("return wheel.isElastic and not wheel.isInfinite and wheel.canDrag and wheel.MouseScroll == 0"),
              "true");
    w.Run("wheel:ChangePosToIndex(3) wheel:ChangeDragState(false)");
    w.world.Step(0.1f);
    EXPECT_EQ(w.Run("return tostring(wheel.canDrag) .. wheel:GetCurrentValue()"), "false3");
    // Neither the starting value nor ChangePosToIndex runs the listener, although the value went
    // from 2 to 3.
    EXPECT_EQ(w.Log(), "");
    // The padding puts row 0 in the middle at offset 0, so an offset of one row height, 27,
    // selects row 1. This change does reach the listener, even with dragging switched off.
    Rt(contentGo)->SetAnchoredPosition({0, 27});
    w.world.Step(0.1f);
    EXPECT_EQ(w.Log(), "changed 1");

    // The test fill from testData on the next frame; the pointer handlers scripts may call.
    w.Run(R"(
        wheel.testData = {'x', 'y'}
        wheel.isInfinite = false
        wheel.initTest = true
        local d = CS.Engine.PointerEventData()
        wheel:OnPointerEnter(d) wheel:OnBeginDrag(d) wheel:OnDrag(d) wheel:OnDrop(d) wheel:OnPointerExit(d)
        wheel:SetValueChangeListener(function() error('picker script failed') end)
    )");
    // The frame fills the wheel from testData and clears initTest, so the test fill happens once
    // and replaces the four rows with two.
    w.world.Step(0.1f);
    EXPECT_EQ(w.Run("return #wheel.testData .. tostring(wheel.initTest)"), "2false");
    EXPECT_EQ(wheel->rowCount(), 2);
    w.Run("wheel:InitShowList(1)");
    w.world.Step(0.1f);
    // Offset 0 selects row 0, a change of value that runs the listener which raises. The error
    // must end in the log and not break the frame.
    Rt(contentGo)->SetAnchoredPosition({0, 0});
    w.world.Step(0.1f);
    EXPECT_TRUE(w.world.Capture().Contains("ScrollMechanic \"Wheel\": the value-changed callback raised:"));
    EXPECT_TRUE(w.world.Capture().Contains("picker script failed"));
    w.world.Step(0.1f);  // the frame goes on

    // Laid out sideways, with no spacing and no padding left or right, the content's width is the
    // plain sum of its rows. It is written to the content itself because isResizeSelf is on.
    w.Run("flow.isVertical = false flow:UpdateLayout(false, false)");
    EXPECT_FLOAT_EQ(Rt(contentGo)->sizeDelta().x, 2 * 200) << "two rows of the wheel's width";
}
