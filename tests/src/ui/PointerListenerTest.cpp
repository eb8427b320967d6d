// Pointer listeners, list cells and pull-to-load as scripts use them, driven by synthetic
// pointer input on the frame clock.
#include "engine/core/GameObject.h"
#include "engine/script/LuaEnv.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LoopVerticalList.h"
#include "engine/ui/Scrollbar.h"
#include "src/script/ScriptBindings.h"
#include "src/ui/BaseEventListener.h"
#include "src/ui/LoopItem.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/src/ui/UiWorld.h"
#include "tests/support/LuaRun.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Quarn;
using Engine::GameObject;
using Engine::RectTransform;
using Engine::UI::LoopVerticalList;
using Engine::UI::Scrollbar;

namespace {

// An event system, a root canvas and a script environment; the scripts' `log` table collects
// what their callbacks saw.
struct ScriptPointerWorld {
    TestWorld world;
    std::vector<std::string> trace;
    Engine::EventSystem* events = nullptr;
    GameObject* root = nullptr;
    std::unique_ptr<Engine::LuaEnv> env;

    ScriptPointerWorld() {
        RecordingForm::trace = &trace;
        events = GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>();
        root = UiFixture::RootCanvas();
        env = std::make_unique<Engine::LuaEnv>(&HostScriptRegistry());
        Run("log = {} function note(s) log[#log + 1] = s end");
    }
    ~ScriptPointerWorld() {
        env.reset();
        RecordingForm::trace = nullptr;
    }
    std::string Run(const std::string& code) { return LuaRun(*env, code); }
    std::string Log() { return Run("return table.concat(log, ' ')"); }
};

// A list of `rows` rows of 400x50 in a 400x500 view at (100, 100) whose cells are forms with a
// LoopItem, with a bottom-to-top scrollbar; reachable by scripts as `list`.
LoopVerticalList* MakeList(ScriptPointerWorld& w, int rows) {
    GameObject* viewGo = UiFixture::Box("View", w.root->transform(), 100, 100, 400, 500);
    auto* list = viewGo->AddComponent<LoopVerticalList>();
    list->content =
        static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>("Content", viewGo->transform())->transform());
    GameObject* tpl = GameObject::CreateWith<RectTransform>("Cell");
    static_cast<RectTransform*>(tpl->transform())->SetSizeDelta({400, 50});
    tpl->AddComponent<RecordingForm>();
    tpl->AddComponent<LoopItem>();
    tpl->SetActive(false);
    list->prefabSource = tpl;
    auto* bar = UiFixture::Box("Bar", w.root->transform(), 500, 100, 20, 500)->AddComponent<Scrollbar>();
    list->SetVerticalScrollbar(bar);
    list->SetTotalCount(rows);
    w.env->Globals().RawSet("list", Engine::Ref<LoopVerticalList>(list));
    return list;
}

}  // namespace

TEST(PointerListeners, ScriptFunctionsHearTheirObjectsEventsOneListenerPerKind) {
    ScriptPointerWorld w;
    GameObject* box = UiFixture::Box("Box", w.root->transform(), 100, 100, 200, 200);
    w.env->Globals().RawSet("il", Engine::Ref<PointerEventListenerIL>(box->AddComponent<PointerEventListenerIL>()));
    w.Run(R"(
        il.onDown = function(t, e) note('first') end
        il.onDown = function(t, e) note('down:' .. t.gameObject.name .. '@' .. e.position.x) end
        il.onUp = function(t, e) note('up') end
        il.onEnter = function(t, e) note('enter') end
        il.onExit = function(t, e) note('exit') end
        il.onBeginDrag = function(t, e) note('begin:' .. e.pressPosition.y) end
        il.onDrag = function(t, e) note('drag:' .. e.position.y) end
        il.onEndDrag = function(t, e) note('end') end
    )");
    EXPECT_EQ(w.Run("return il.onDown"), "nil") << "write-only";
    EXPECT_EQ(box->GetComponents<OnDownFunc>().size(), 1u);
    EXPECT_EQ(box->GetComponents<BaseEventListener>().size(), 7u);

    w.events->InjectDrag({150, 150}, {150, 250}, 2);
    EXPECT_EQ(w.Log(), "enter down:Box@150.0 begin:150.0 drag:200.0 drag:250.0 up end exit");

    // A function that raises is logged with its listener and object; the other listeners still hear.
    w.Run("log = {} il.onDown = function() error('bad down') end");
    w.events->InjectClick({150, 150});
    EXPECT_TRUE(w.world.Capture().Contains("OnDownFunc on \"Box\": its script function raised:"));
    EXPECT_TRUE(w.world.Capture().Contains("bad down"));
    EXPECT_EQ(w.Log(), "enter up exit");
}

TEST(LoopItem, ACellIsInitialisedOnceAndOpenedWithEachRowItShows) {
    ScriptPointerWorld w;
    LoopVerticalList* list = MakeList(w, 100);
    ASSERT_EQ(w.trace.size(), 20u);
    EXPECT_EQ(w.trace[0], "0:init(-)");
    EXPECT_EQ(w.trace[1], "0:open(0)");
    EXPECT_EQ(w.trace[19], "0:open(9)");

    // From the script: the cell of row 3 scrolled to show row 8, then its row deleted.
    w.trace.clear();
    w.env->Globals().RawSet("cell", Engine::Ref<GameObject>(list->GetCell(3)));
    w.Run(R"(
        item = cell:GetComponentAt(2)  -- after the RectTransform and the form
        assert(item.isInit and item.formBase ~= nil)
        item:ScrollCellIndex(8)
        item:ScrollDeleteIndex(8)
    )");
    EXPECT_EQ(w.trace, (std::vector<std::string>{"0:open(8)", "0:close"}));
    EXPECT_TRUE(w.world.Capture().Contains("删除=8"));

    // Scrolling reuses the cells: they open with their new rows and are not initialised again;
    // the row count cut below a shown cell closes it.
    w.trace.clear();
    w.Run("list:ScrollToCell(20, 0)");
    std::vector<std::string> expected;
    for (int row = 20; row < 30; ++row) expected.push_back("0:open(" + std::to_string(row) + ")");
    EXPECT_EQ(w.trace, expected);
    w.trace.clear();
    w.Run("list.totalCount = 29");
    EXPECT_EQ(w.trace, (std::vector<std::string>{"0:close"}));
    EXPECT_TRUE(w.world.Capture().Contains("删除=29"));
}

TEST(PullToLoad, ADragPastTheEndCallsTheScriptsToLoadMore) {
    ScriptPointerWorld w;
    MakeList(w, 40);
    w.Run(R"(
        list.threshold = 100
        list:AddLuaFunction(function(more) note('f1:' .. tostring(more)) end)
        list:AddLuaFunction2(function(more) note('f2:' .. tostring(more)) end)
        list:ScrollToCell(40, 0)
    )");
    w.world.Step();
    // Past the press threshold (10 px), then exactly 100 px more in two steps.
    w.events->InjectPointerDown({300, 150});
    w.events->InjectPointerMove({300, 160});
    w.events->InjectPointerMove({300, 210});
    w.events->InjectPointerMove({300, 260});
    EXPECT_EQ(w.Run("return tostring(list.needGetMore) .. ' ' .. tostring(list.isBottom)"), "true true");
    w.events->InjectPointerUp({300, 260});
    EXPECT_EQ(w.Log(), "f1:false f1:false f1:true f2:true f1:false");

    // In the middle of the list nothing asks for more; a raising callback is logged where the
    // list called it and the drag goes on.
    w.world.StepSeconds(1);
    w.Run(R"(
        log = {}
        list:ScrollToCell(10, 0)
        list:AddLuaFunction2(function() error('no more') end)
    )");
    w.events->InjectDrag({300, 150}, {300, 300}, 3);
    EXPECT_EQ(w.Log(), "f1:false f1:false f1:false f1:false");
    w.Run("log = {} list:AddLuaFunction(function() error('f1 broke') end) list:ScrollToCell(40, 0)");
    w.events->InjectDrag({300, 150}, {300, 300}, 3);
    EXPECT_TRUE(w.world.Capture().Contains("LoopVerticalList \"View\": luaFunction1(false) raised:"));
    EXPECT_TRUE(w.world.Capture().Contains("LoopVerticalList \"View\": luaFunction2(true) raised:"));
    EXPECT_TRUE(w.world.Capture().Contains("no more"));
}

TEST(ScrollViewsFromScripts, AScriptReadsTheListsPositionHearsItMoveAndLaysOutAGrid) {
    ScriptPointerWorld w;
    MakeList(w, 40);
    w.Run(R"(
        list.onValueChanged:AddListener(function(v) note(string.format('%.2f', v.y)) end)
        list.verticalNormalizedPosition = 0.5
    )");
    w.world.Step();
    EXPECT_EQ(w.Log(), "0.50");
    EXPECT_EQ(w.Run("return list:GetCell(15) ~= nil and list.verticalScrollbar.value"), "0.5");

    // A scroll tween of the list from a script; the bar's handle follows it.
    auto* bar = w.env->Globals().RawGet<Engine::Ref<LoopVerticalList>>("list").Get()->verticalScrollbar();
    auto* handle = GameObject::CreateWith<RectTransform>("Handle", bar->transform());
    w.env->Globals().RawSet("handle", Engine::Ref<RectTransform>(static_cast<RectTransform*>(handle->transform())));
    w.Run(R"(
        list.verticalScrollbar.handleRect = handle
        scrolled = CS.Engine.Tweening.Shortcuts.VerticalScrollTo(list, 0, 0.5):SetEase(1)
    )");
    w.world.StepFrames(3, 0.25f);
    EXPECT_EQ(w.Run("return string.format('%.2f %.2f %s', math.abs(list.verticalNormalizedPosition), "
                    "math.abs(handle.anchorMin.y), "
                    "tostring(scrolled:IsActive()))"),
              "0.00 0.00 false");

    GameObject* grid = UiFixture::Box("Grid", w.root->transform(), 0, 0, 300, 200, false);
    GameObject* second = nullptr;
    for (int i = 0; i < 2; ++i) second = UiFixture::Box("Cell", grid->transform(), 0, 0, 1, 1, false);
    w.env->Globals().RawSet(
        "grid", Engine::Ref<Engine::UI::GridLayoutGroup>(grid->AddComponent<Engine::UI::GridLayoutGroup>()));
    w.Run(R"(
        grid.cellSize = CS.Engine.Vector2(80, 50)
        local p = grid.padding
        p.left = 7
        grid.padding = p
        CS.Engine.UI.LayoutRebuilder.ForceRebuildLayoutImmediate(grid.transform)
    )");
    auto* rt = static_cast<RectTransform*>(second->transform());
    EXPECT_EQ(rt->anchoredPosition(), (Engine::Vector2{7 + 80, -50}));  // the second cell, pivot at its lower-left
}
