// The UI manager's back end, sorting layers, form pool and forms as scripts reach them.
#include "engine/content/Catalog.h"
#include "engine/content/TextAsset.h"
#include "engine/core/GameObject.h"
#include "engine/script/LuaEnv.h"
#include "engine/ui/RectTransform.h"
#include "src/resources/PoolManager.h"
#include "src/resources/ResourceSlots.h"
#include "src/script/ScriptBindings.h"
#include "src/ui/ContentTemplateSource.h"
#include "src/ui/GlobalTools.h"
#include "tests/src/ui/UiWorld.h"
#include "tests/support/CatalogTestRoot.h"
#include "tests/support/LuaRun.h"
#include "tests/support/PngBytes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Quarn;

namespace {

// A UI manager whose templates come from a catalog content root, and a script environment that
// reaches it as CS.Quarn.GameEntry.UI.
struct ScriptUi {
    CatalogTestRoot content;
    UiWorld w;
    std::unique_ptr<Engine::LuaEnv> env;

    ScriptUi() {
        Engine::Catalog::InitializeLocal(content.Path());
        Resources.Pool = std::make_shared<PoolManager>();
        w.ui->SetTemplateSource(ContentTemplateSource());
        for (const char* name : {"Bag", "Shop"})
            content.Write(w.Address(name), R"({"name": "Form", "components": [{"type": "RectTransform"},
                {"type": "Canvas"}, {"type": "RecordingForm"}]})");
        env = std::make_unique<Engine::LuaEnv>(&HostScriptRegistry());
        Run("ui = CS.Quarn.GameEntry.UI");
    }
    ~ScriptUi() {
        env.reset();
        Resources.Pool.reset();
    }
    std::string Run(const std::string& code) { return LuaRun(*env, code); }
    // Opens a form from the script and lets its template arrive.
    UIFormBase* OpenFromScript(int id) {
        Run("ui:OpenUIForm(" + std::to_string(id) + ")");
        w.Settle();
        return w.Open(id);
    }
};

}  // namespace

// Only scripts fill the form pool: a form a script enqueues is hidden and pooled, and the next
// open of its id takes it from there instead of loading its template again.
TEST(UIScriptSurfaces, AScriptPoolsAFormAndTheNextOpenTakesItFromThePool) {
    ScriptUi s;
    UIFormBase* bag = s.OpenFromScript(20);
    ASSERT_NE(bag, nullptr);
    s.env->Globals().RawSet("bag", Engine::Ref<UIFormBase>(bag));
    s.w.trace.clear();

    EXPECT_EQ(s.Run("ui:Enqueue(bag) return ui.m_UIPool:Count()"), "1");
    EXPECT_FALSE(bag->gameObject()->activeSelf());
    EXPECT_EQ(s.Run("return tostring(ui:Dequeue(21))"), "nil");

    const int loads = Engine::Catalog::LoadCount();
    s.Run("ui:OpenUIForm(20)");
    s.w.Settle();
    EXPECT_EQ(Engine::Catalog::LoadCount(), loads);
    EXPECT_EQ(s.w.trace, (std::vector<std::string>{"20:open(-)"}));
    EXPECT_TRUE(bag->gameObject()->activeSelf());
    EXPECT_EQ(s.w.ui->m_UIPool.Count(), 0);

    // Straight through the pool and back: Dequeue shows the form again and hands it back.
    EXPECT_EQ(s.Run("ui.m_UIPool:Enqueue(bag) return ui:Dequeue(20).UIFormId"), "20");
    EXPECT_TRUE(bag->gameObject()->activeSelf());
    EXPECT_EQ(s.w.ui->m_UIPool.Count(), 0);
}

// The sorting counters and groups: a script raising a form's order gets the group's next slot,
// through the manager or its layer alike.
TEST(UIScriptSurfaces, AScriptSortsAFormInItsGroupAndReadsTheGroups) {
    ScriptUi s;
    UIFormBase* bag = s.OpenFromScript(20);  // group 1, base 100: order 105
    ASSERT_NE(bag, nullptr);
    s.env->Globals().RawSet("bag", Engine::Ref<UIFormBase>(bag));
    EXPECT_EQ(s.Run("return bag.CurrCanvas.sortingOrder"), "105");
    EXPECT_EQ(s.Run("ui:SetSortingOrder(bag, true) return bag.CurrCanvas.sortingOrder"), "110");
    EXPECT_EQ(s.Run("ui.m_UILayer:SetSortingOrder(bag, true) return bag.CurrCanvas.sortingOrder"), "115");
    EXPECT_EQ(s.w.ui->m_UILayer.Counter(1), 115);
    EXPECT_EQ(
        s.Run("local g = ui:GetUIGroup(4) return g.Id .. ' ' .. g.BaseOrder .. ' ' .. tostring(ui:GetUIGroup(9))"),
        "4 400 nil");
}

// A form's row, canvas, open and animation events, and a per-frame action bound to its life.
TEST(UIScriptSurfaces, AScriptOpensAFormAgainAndHooksItsEventsAndFrames) {
    ScriptUi s;
    UIFormBase* bag = s.OpenFromScript(20);
    ASSERT_NE(bag, nullptr);
    s.env->Globals().RawSet("bag", Engine::Ref<UIFormBase>(bag));
    EXPECT_EQ(s.Run("return bag.SysUIForm.Name .. ' ' .. bag.SysUIForm.Id"), "Bag 20");
    s.w.trace.clear();
    EXPECT_EQ(s.Run("bag:Open(9, false) bag:Open(8, true) return bag.UserData"), "9");
    EXPECT_EQ(s.w.trace, (std::vector<std::string>{"20:open(-)", "20:open(-)"}));

    s.Run(R"(
        heard = {}
        bag.InitAnimEvent = function() heard[#heard + 1] = 'init' end
        bag.OpenAnimEvent = function() heard[#heard + 1] = 'open' end
        bag.CloseAnimEvent = function() heard[#heard + 1] = 'close' end
    )");
    bag->InitAnimEvent();
    bag->OpenAnimEvent();
    bag->CloseAnimEvent();
    EXPECT_EQ(s.Run("return table.concat(heard, ',')"), "init,open,close");

    // Every frame while the form lives; one that raises is logged with its form and the frame
    // goes on (the other action still runs).
    s.Run(R"(
        ticks = 0
        bag:BundUpdate(function() error('tick failed') end)
        bag:BundUpdate(function() ticks = ticks + 1 end)
    )");
    s.w.Step();
    s.w.Step();
    EXPECT_EQ(s.Run("return ticks"), "2");
    EXPECT_TRUE(s.w.world.Capture().Contains("form 20 BundUpdate action"));
    Engine::Object::Destroy(bag->gameObject());
    s.w.Step();
    s.w.Step();
    EXPECT_EQ(s.Run("return ticks"), "3");  // the frame of the destruction still ran it
}

// The back end: its counted asset cache, the skeleton look-up, the form map scripts keep, and
// the UI items' release.
TEST(UIScriptSurfaces, AScriptUsesTheBackEndDirectly) {
    ScriptUi s;
    const std::string icon = "Assets/Download/UI/UIRes/Icon.png";
    s.content.Write(icon, PngBytes::Solid(4, 4));
    s.Run("back = ui.m_UIManager back:LoadAssets('" + icon + "', function(a) got = a end)");
    s.w.Step();
    EXPECT_EQ(s.Run("return got ~= nil"), "true");
    EXPECT_EQ(Engine::Catalog::RefCount(icon), 1);
    EXPECT_EQ(s.Run("return tostring(back:ReleaseLoadAssetsDataAssetByPath('" + icon +
                    "')) .. tostring(back:ReleaseLoadAssetsDataAssetByPath('" + icon + "'))"),
              "truefalse");
    EXPECT_EQ(Engine::Catalog::RefCount(icon), 0);
    EXPECT_EQ(s.Run("return tostring(back:TryGetSpineAssets('Spine/None'))"), "nil");

    auto* go = Engine::GameObject::Create("Kept");
    s.env->Globals().RawSet("go", Engine::Ref<Engine::GameObject>(go));
    EXPECT_EQ(s.Run("back.UIFormDic = {[5] = go} return back.UIFormDic[5].name"), "Kept");
    EXPECT_EQ(s.w.ui->m_UIManager->UIFormDic.at(5).Get(), go);
    // A table whose keys do not fit is refused and the map stays.
    EXPECT_EQ(s.Run("local ok, err = pcall(function() back.UIFormDic = {bad = go} end) "
                    "return tostring(ok) .. ' ' .. tostring(err:find('map entries') ~= nil)"),
              "false true");
    EXPECT_EQ(s.w.ui->m_UIManager->UIFormDic.size(), 1u);

    s.w.ui->m_UIManager->PrefabDic[3] = Engine::Ref<Engine::GameObject>(go);
    s.Run("back:ReleaseBattleResDic() back:Destory()");
    EXPECT_TRUE(s.w.ui->m_UIManager->PrefabDic.empty());
    EXPECT_EQ(s.Run("return back:IsLoading(20) or back:CheckFormBaseActive(20)"), "false");
}

// The sprite-sheet cache's two maps, each sheet a table of its sprites.
TEST(UIScriptSurfaces, AScriptReadsTheLoadedSheets) {
    ScriptUi s;
    s.content.Write("Assets/Download/UI/UIRes/SpriteAtlas/Common/Icons.png", PngBytes::Solid(8, 8));
    s.Run("ui:GetAtals('Common/Icons', '', nil)");
    s.w.Step();
    EXPECT_EQ(s.Run("local m = ui:LoadAtlas() return #m['Common/Icons'] .. ' ' .. tostring(next(ui:LoadAtlas2()))"),
              "1 nil");
}

// An atlas given as a list of assets: the first sprite of that name, whatever else shares it.
TEST(UIScriptSurfaces, AScriptFindsASpriteInAnAtlasList) {
    TestWorld world;
    Engine::LuaEnv env{&HostScriptRegistry()};
    GlobalTools::AssetArray atlas;
    atlas.push_back(std::make_shared<Engine::TextAsset>("coin", std::vector<uint8_t>{1, 2}));
    atlas.push_back(std::make_shared<Engine::Sprite>("coin", Engine::Rect{0, 0, 4, 4}));
    atlas.push_back(std::make_shared<Engine::Sprite>("gem", Engine::Rect{4, 0, 4, 4}));
    env.Globals().RawSet("atlas", atlas);
    EXPECT_EQ(LuaRun(env,
                     "local T = CS.Quarn.GlobalTools found = T.SpriteFormAtlas(atlas, 'coin') "
                     "return tostring(T.SpriteFormAtlas(atlas, 'ruby'))"),
              "nil");
    EXPECT_EQ(env.Globals().RawGet<std::shared_ptr<Engine::Sprite>>("found"), atlas[1]);
    EXPECT_EQ(LuaRun(env, "return tostring(CS.Quarn.GlobalTools.SpriteFormAtlas(nil, 'coin'))"), "nil");
}
