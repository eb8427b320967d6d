// The resource managers driven from scripts: spawning through the pool manager, sprite sheets.

#include "engine/script/LuaEnv.h"
#include "src/resources/QuarnSceneManager.h"
#include "src/resources/ResourceEntity.h"
#include "src/resources/TextureTpSheetManager.h"
#include "src/script/ScriptBindings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/src/resources/ResourcesFixture.h"
#include "tests/support/LuaRun.h"
#include "tests/support/PngBytes.h"

namespace {

const std::string kItem = "Assets/Download/Prefab/Item.prefab";
const std::string kFx = "Assets/Download/Prefab/Fx.prefab";

struct ResourceBindings : ::testing::Test {
    ResourcesFixture f;
    std::unique_ptr<Engine::LuaEnv> env;

    void SetUp() override {
        ASSERT_TRUE(f.entry);
        f.WriteTemplate(kItem, "Item");
        f.WriteTemplate(kFx, "Fx");
        ResourcesFixture::SetPrefabRows({{1, kItem, 1}});
        env = std::make_unique<Engine::LuaEnv>(&Quarn::HostScriptRegistry());
        env->Globals().RawSet("pool", Quarn::GameEntry::Pool);
    }
    std::string Run(const std::string& code) { return LuaRun(*env, code); }
};

TEST_F(ResourceBindings, ASpawnFromAScriptCallsItsFunctionWithTheInstance) {
    // The prefab table's rows as the pool reads them.
    EXPECT_EQ(Run("local m = CS.Quarn.GameEntry.DataTable.sys_PrefabDBModel "
                  "return m:Get(1).AssetPath .. ' ' .. #m:GetList() .. ' ' .. tostring(m:Get(5))"),
              kItem + " 1 nil");
    Run(R"(
        got = {}
        pool:GameObjectSpawn(1, function(t, id) got[#got + 1] = t.name .. ':' .. id first = t end)
    )");
    EXPECT_EQ(Run("return #got"), "0");  // the template loads first
    f.World().Step();
    EXPECT_EQ(Run("return table.concat(got, ',')"), "Item001:1");

    // Despawned from the script, the same instance comes back inside the next call.
    Run(R"(
        pool:GameObjectDespawn(first)
        pool:GameObjectSpawn(1, function(t, id) again = rawequal(t, first) end)
    )");
    EXPECT_EQ(Run("return again"), "true");

    // By address: the template's callback, then the instance's.
    Run(R"(
        order = {}
        pool:GameObjectSpawn(')" +
        kFx + R"(', function(t) order[#order + 1] = 'spawned ' .. t.name end,
                             function(go) order[#order + 1] = 'loaded ' .. go.name end)
    )");
    f.World().Step();
    EXPECT_EQ(Run("return table.concat(order, ',')"), "loaded Fx,spawned Fx001");
    EXPECT_EQ(Run("return pool.GameObjectPoolGroups[1].PoolName .. pool.GameObjectPoolGroups[2].PoolID"), "Effect2");
}

TEST_F(ResourceBindings, ASpriteSheetReachesAScriptAsATableOfItsSprites) {
    const std::string png = "Assets/Download/UI/UIRes/SpriteAtlas/ui/icons.png";
    f.content.Write(png, PngBytes::Solid(64, 32));
    f.content.Write(png + ".sheet", R"({"sprites":[{"name":"coin","x":0,"y":0,"width":32,"height":32},
                                                    {"name":"gem","x":32,"y":0,"width":32,"height":32}]})");
    auto sheets = std::make_shared<Quarn::TextureTpSheetManager>();
    env->Globals().RawSet("sheets", sheets);
    Run(R"(
        sheets:LoadSprite('ui/icons', '', function(path, list)
            got = path .. ' ' .. #list .. ' ' .. list[2].name .. ' ' .. list[2].rect.x
        end)
        sheets:LoadSprite('ui/none', '', function(path, list) missing = list == nil end)
    )");
    f.World().Step();
    EXPECT_EQ(Run("return got"), "ui/icons 2 gem 32.0");
    EXPECT_EQ(Run("return missing"), "true");
}

// A scene change a script starts leaves its row and the details' handles for the script, which
// may replace the list; a script can drive a detail's loader itself.
TEST_F(ResourceBindings, AScriptReadsTheSceneChangeAndDrivesADetailLoader) {
    ResourcesFixture::SetScenes({1}, {{11, 1, "Main/Main"}});
    f.content.Write("Assets/Download/Scenes/Main/Main.scene", R"({"roots":[{"name":"Main"}]})");
    env->Globals().RawSet("scene", Quarn::GameEntry::Scene);
    EXPECT_EQ(Run("return tostring(scene.CurrSceneEntity) .. ' ' .. #scene.HandleList"), "nil 0");
    Run("scene:LoadScene(1, false, function() done = true end)");
    for (int i = 0; i < 12 && Run("return done") != "true"; ++i) f.World().Step(0.25f);
    EXPECT_EQ(Run("return done"), "true");
    EXPECT_EQ(Run("local h = scene.HandleList[1] "
                  "return scene.CurrSceneEntity.Id .. ' ' .. #scene.HandleList .. ' ' .. tostring(h:IsDone())"),
              "1 1 true");
    Run("scene.HandleList = {}");
    EXPECT_TRUE(Quarn::GameEntry::Scene->HandleList.empty());

    Run(R"(
        loader = CS.Quarn.SceneLoaderRoutine()
        loader:LoadScene(11, '', 'Main/Main', function(id, p) last = id .. ':' .. p end,
                         function(r, h) finished = r.m_SceneDetailId .. ' ' .. tostring(h:IsValid()) end)
    )");
    for (int i = 0; i < 4 && Run("return finished") == "nil"; ++i) f.World().Step();
    EXPECT_EQ(Run("return finished"), "11 true");
    EXPECT_EQ(Run("loader:Reset() return last:sub(1, 3)"), "11:");  // progress was reported
}

// The font map the host leaves to scripts.
TEST_F(ResourceBindings, AScriptKeepsEntriesInThePoolManagersFontMap) {
    auto entity = std::make_shared<Quarn::ResourceEntity>();
    entity->ResourceName = "Fonts/Main";
    Quarn::GameEntry::Pool->FontDic["Main"] = entity;
    EXPECT_EQ(Run("return pool.FontDic.Main.ResourceName"), "Fonts/Main");
    Run("local e = CS.Quarn.ResourceEntity() e.ResourceName = 'Fonts/Title' pool.FontDic = {Title = e}");
    ASSERT_EQ(Quarn::GameEntry::Pool->FontDic.size(), 1u);
    EXPECT_EQ(Quarn::GameEntry::Pool->FontDic.at("Title")->ResourceName, "Fonts/Title");
}

}  // namespace

TEST_F(ResourceBindings, AnEntryAScriptReleasesTwiceGoesBackToThePoolOnce) {
    auto entry = f.Pool().DequeueClassObject<Quarn::ResourceEntity>();
    entry->ResourceName = "a";
    entry->Spawn();
    env->Globals().RawSet("entry", entry);
    EXPECT_EQ(Run("entry:Release() entry:Release() return entry.ResourceName == ''"), "true");
    EXPECT_EQ(f.Pool().ClassObjectPool.IdleCount<Quarn::ResourceEntity>(), 1u);
    auto first = f.Pool().DequeueClassObject<Quarn::ResourceEntity>();
    auto second = f.Pool().DequeueClassObject<Quarn::ResourceEntity>();
    EXPECT_EQ(first, entry);
    EXPECT_NE(second, entry);
}
