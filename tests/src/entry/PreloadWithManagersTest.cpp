// The preload procedure over the entry component's real managers (data tables, pools, the UI
// manager with its sprite-sheet and skeleton caches, the script host) and a small content root:
// the demo launch scene, the tables, the three indexes, two PNG sheets and one JPG sheet, one
// skeleton, two start-up templates, the five forms and an entry module answering LoadLuaTable.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/content/Catalog.h"
#include "engine/content/ContentRoot.h"
#include "engine/content/SceneFile.h"
#include "engine/core/Console.h"
#include "src/core/BaseParams.h"
#include "src/core/EventManager.h"
#include "src/core/SysEventId.h"
#include "src/entry/GameEntry.h"
#include "src/entry/ProcedureManager.h"
#include "src/entry/ProcedurePreload.h"
#include "src/script/LuaComponent.h"
#include "src/ui/QuarnUIManager.h"
#include "tests/support/CatalogTestRoot.h"
#include "tests/support/EntryFixture.h"
#include "tests/support/PngBytes.h"
#include "tests/support/TableBytes.h"

using namespace Quarn;

namespace {

constexpr const char* kLaunchScene = "Assets/Download/Scenes/Scene_Launch.scene";

std::string ReadSourceFile(const std::filesystem::path& relative) {
    const char* source = std::getenv("QUARN_SOURCE_DIR");
    if (!source) return {};
    std::ifstream in(std::filesystem::path(source) / relative, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string FormTemplate(const std::string& name) {
    return R"({"name":")" + name +
           R"(","layer":5,"components":[{"type":"RectTransform","fields":{"anchorMin":[0,0],"anchorMax":[1,1]}},)"
           R"({"type":"Canvas"},{"type":"GraphicRaycaster"},{"type":"UIFormBase"}]})";
}

struct PrefabRow {
    int32_t id;
    std::string path;
    int32_t initLoad;
    uint8_t pool = 1;  // the effect pool
};

TableBytes::Bytes PrefabRows(std::vector<PrefabRow> extra = {}) {
    std::vector<PrefabRow> rows = {{1, "Assets/Download/Prefab/Spark.prefab", 1},
                                   {2, "Assets/Download/Prefab/Smoke.prefab", 1},
                                   {3, "Assets/Download/Prefab/Unused.prefab", 0}};
    rows.insert(rows.end(), extra.begin(), extra.end());
    return TableBytes::Body(static_cast<int32_t>(rows.size()), [&](MMO_MemoryStream& ms) {
        for (const PrefabRow& r : rows) {
            ms.WriteInt(r.id);
            ms.WriteUTF8String("effect");
            ms.WriteUTF8String("");
            ms.WriteUTF8String(r.path);
            ms.WriteByte(r.pool);
            ms.WriteInt(r.initLoad);
            ms.WriteByte(1);
            ms.WriteInt(5);
            ms.WriteInt(10);
            ms.WriteInt(2);
        }
    });
}

TableBytes::Bytes FormRows() {
    const std::pair<int32_t, const char*> forms[] = {
        {1, "Loading"}, {3, "Wait"}, {103, "Bag"}, {104, "Main"}, {144, "Notice"}};
    return TableBytes::Body(5, [&](MMO_MemoryStream& ms) {
        for (const auto& [id, name] : forms) {
            ms.WriteInt(id);
            ms.WriteUTF8String(name);
            ms.WriteUTF8String(name);
            ms.WriteByte(2);  // the normal group
            ms.WriteUTF8String("");
            ms.WriteUTF8String("");
            ms.WriteInt(0);
            ms.WriteByte(0);
            ms.WriteInt(0);
            ms.WriteInt(0);
            ms.WriteByte(0);
            ms.WriteBool(false);
            for (int language = 0; language < 5; ++language) ms.WriteUTF8String(std::string("Forms/") + name);
        }
    });
}

void WriteContent(const CatalogTestRoot& content, std::vector<PrefabRow> extraPrefabs = {}) {
    content.Write(kLaunchScene, ReadSourceFile(std::string("content/demo/") + kLaunchScene));
    content.Write("Assets/Download/xLuaScript/Main.bytes",
                  "function LoadLuaTable()\n"
                  "  CS.Quarn.GameEntry.Event.CommonEvent:Dispatch(CS.Quarn.SysEventId.LoadLuaDataTableComplete)\n"
                  "end\n");
    content.Write("Assets/Download/UI/UIPrefab/FormChinese/LoginPanel.prefab", FormTemplate("LoginPanel"));
    for (const char* name : {"Loading", "Wait", "Bag", "Main", "Notice"})
        content.Write(std::string("Assets/Download/UI/UIPrefab/Forms/") + name + ".prefab", FormTemplate(name));

    for (const char* table : {"Localization", "AllTypeLocalization", "PlotLocalization", "EventPlotLocalization",
                              "GuidePlotLocalization", "BattlePlotLocalization", "RoleStory"})
        content.Write(std::string("Assets/Download/DataTable/") + table + "/Chinese.bytes",
                      TableBytes::TextBody({{1, "文本"}}));
    content.Write("Assets/Download/DataTable/TableMangaers.bytes",
                  TableBytes::Blob({{"Sys_Prefab", PrefabRows(std::move(extraPrefabs))},
                                    {"Sys_UIForm", FormRows()},
                                    {"Sys_Scene", TableBytes::Body(0, [](MMO_MemoryStream&) {})},
                                    {"Sys_SceneDetail", TableBytes::Body(0, [](MMO_MemoryStream&) {})}}));
    for (const char* name : {"Spark", "Smoke", "Unused"})
        content.Write(std::string("Assets/Download/Prefab/") + name + ".prefab",
                      std::string(R"({"name":")") + name + R"(","components":[{"type":"Transform"}]})");

    content.Write("Assets/Download/UI/Json/TpSheet.json", R"({"Icons":"Common/Icons","Buttons":"Common/Buttons"})");
    content.Write("Assets/Download/UI/Json/TpJpgSheet.json", R"({"Sky":"Background/Sky"})");
    content.Write("Assets/Download/UI/Json/Spine.json", R"({"Hero":"Assets/Spine/Hero"})");
    const std::string atlas = "Assets/Download/UI/UIRes/SpriteAtlas/";
    const std::string index = R"({"sprites":[{"name":"a","x":0,"y":0,"width":16,"height":16}]})";
    // The image loader reads the bytes whatever the extension, so the JPG sheet holds PNG bytes.
    for (const char* sheet : {"Common/Icons.png", "Common/Buttons.png", "Background/Sky.jpg"}) {
        content.Write(atlas + sheet, PngBytes::Solid(16, 16));
        content.Write(atlas + sheet + ".sheet", index);
    }
    content.Write("Assets/Spine/Hero.asset",
                  R"({"bones":[{"name":"root"}],"animations":[{"name":"idle","duration":1}]})");
}

// Loads the launch scene from content (the procedures reach Login), lets the entry's own loads in,
// and counts every PreloadComplete into complete.
void LoadLaunchScene(EntryFixture& fx, const CatalogTestRoot& content, int& complete) {
    ASSERT_NE(Engine::SceneFile::Load(Engine::ContentRoot(content.Path()), kLaunchScene, Engine::LoadSceneMode::Single),
              nullptr);
    ASSERT_EQ(GameEntry::Procedure->CurrProcedureState(), ProcedureState::Login);
    fx.World().StepFrames(2);
    GameEntry::Event->CommonEvent.AddEventListener(
        SysEventId::PreloadComplete, CommonEvent::OnActionHandler::From([&complete](const std::any&) { ++complete; }));
}

TEST(PreloadWithManagers, EveryStageEndsOnceAndPreloadCompleteIsRaised) {
    EntryFixture fx;
    CatalogTestRoot content;
    WriteContent(content);
    int complete = 0;
    ASSERT_NO_FATAL_FAILURE(LoadLaunchScene(fx, content, complete));

    std::vector<std::string> progress;
    auto& bus = GameEntry::Event->CommonEvent;
    bus.AddEventListener(SysEventId::LoadingProgressChange, CommonEvent::OnActionHandler::From([&](const std::any& a) {
                             const auto& bag = std::any_cast<const std::shared_ptr<BaseParams>&>(a);
                             progress.push_back(std::to_string(static_cast<int>(bag->FloatParam1)) + "/" +
                                                std::to_string(static_cast<int>(bag->FloatParam2)));
                         }));

    bus.Dispatch(SysEventId::PreloadBegin);  // what the login form's button does
    ASSERT_EQ(GameEntry::Procedure->CurrProcedureState(), ProcedureState::Preload);
    for (int frame = 0; frame < 30 && complete == 0; ++frame) fx.World().Step();
    fx.World().StepFrames(10);  // nothing more arrives once it is complete

    EXPECT_EQ(complete, 1);
    EXPECT_EQ(progress,
              (std::vector<std::string>{"4/0",                                     // entry
                                        "8/3", "8/4", "8/5", "8/6", "8/7", "8/8",  // 6 table loads (+2 of the entry)
                                        "3/0", "3/1", "3/2", "3/3",                // indexes
                                        "4/0", "4/1", "4/2", "4/3", "4/4",         // 2 PNG, 1 JPG, 1 skeleton
                                        "2/0", "2/1", "2/2",                       // start-up templates
                                        "5/1", "5/2", "5/3", "5/4", "5/5"}));      // forms
    const auto preload = std::dynamic_pointer_cast<ProcedurePreload>(GameEntry::Procedure->CurrProcedure());
    ASSERT_NE(preload, nullptr);
    EXPECT_EQ(preload->CurrentStage(), ProcedurePreload::Stage::Complete);
    EXPECT_TRUE(fx.World().Capture().Contains("预加载完成"));
    EXPECT_EQ(fx.World().Capture().Count(Engine::LogLevel::Error), 0u)
        << testing::PrintToString(fx.World().Capture().Texts());

    // What the stages left with the managers.
    auto& ui = *GameEntry::UI;
    EXPECT_EQ(ui.LoadAtlas().size(), 2u);
    EXPECT_EQ(ui.LoadAtlas2().size(), 1u);
    EXPECT_NE(ui.m_UIManager->TryGetSpineAssetsWithNoCount("Assets/Spine/Hero"), nullptr);
    ASSERT_EQ(ui.m_UIManager->PrefabDic.size(), 2u);
    EXPECT_EQ(ui.m_UIManager->PrefabDic.at(1)->name().rfind("Spark", 0), 0u);
    EXPECT_EQ(ui.DescribeOpenForms().size(), 6u);  // the login form and the five, hidden
}

}  // namespace

namespace {

// Table loads that finish while no preload counts them (the preload left before they arrived, or
// a script's own table load between two preloads) must not keep a later preload from ending.
TEST(PreloadWithManagers, ASecondEntryEndsAfterTableLoadsNobodyCounted) {
    for (const bool leaveMidTables : {true, false}) {
        SCOPED_TRACE(leaveMidTables ? "left during the table stage" : "a script's table load in between");
        EntryFixture fx;
        CatalogTestRoot content;
        WriteContent(content);
        content.Write("Assets/Download/DataTable/Extra.bytes", TableBytes::TextBody({{1, "x"}}));
        int complete = 0;
        ASSERT_NO_FATAL_FAILURE(LoadLaunchScene(fx, content, complete));
        auto& bus = GameEntry::Event->CommonEvent;
        auto run = [&] {
            for (int frame = 0; frame < 30 && complete == 0; ++frame) fx.World().Step();
        };
        bus.Dispatch(SysEventId::PreloadBegin);
        if (leaveMidTables) {
            GameEntry::Procedure->ChangeState(ProcedureState::Login);
            fx.World().StepFrames(3);  // the first entry's table loads finish uncounted
        } else {
            run();
            ASSERT_EQ(complete, 1);
            GameEntry::LuaComponent->LoadDataTable("Extra", {});
            fx.World().StepFrames(3);
            GameEntry::Procedure->ChangeState(ProcedureState::Login);
        }
        complete = 0;
        bus.Dispatch(SysEventId::PreloadBegin);
        ASSERT_EQ(GameEntry::Procedure->CurrProcedureState(), ProcedureState::Preload);
        run();
        EXPECT_EQ(complete, 1);
        const auto preload = std::dynamic_pointer_cast<ProcedurePreload>(GameEntry::Procedure->CurrProcedure());
        ASSERT_NE(preload, nullptr);
        EXPECT_EQ(preload->CurrentStage(), ProcedurePreload::Stage::Complete);
    }
}

}  // namespace

namespace {

// Content faults are logged and read as nothing to load, and the preload goes on to its end: a
// start-up template that cannot be spawned (no such file, a pool that is not configured) counts
// as done, an index that cannot be read as empty.
TEST(PreloadWithManagers, ContentFaultsDoNotHoldThePreload) {
    const struct {
        const char* name;
        std::vector<PrefabRow> rows;
        const char* missing;  // a file of the content taken away
        const char* error;
        size_t templates, skeletons;
    } cases[] = {
        {"missing template", {{4, "Assets/Download/Prefab/Missing.prefab", 1}}, "", "cannot load the template", 2, 1},
        {"pool not configured",
         {{4, "Assets/Download/Prefab/Spark.prefab", 1, 200}},
         "",
         "pool 200 is not configured",
         2,
         1},
        {"missing index", {}, "Assets/Download/UI/Json/Spine.json", "Assets/Download/UI/Json/Spine.json", 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EntryFixture fx;
        CatalogTestRoot content;
        WriteContent(content, c.rows);
        if (*c.missing) std::filesystem::remove(content.Path() / c.missing);
        int complete = 0;
        ASSERT_NO_FATAL_FAILURE(LoadLaunchScene(fx, content, complete));
        auto& bus = GameEntry::Event->CommonEvent;
        bus.Dispatch(SysEventId::PreloadBegin);
        for (int frame = 0; frame < 30 && complete == 0; ++frame) fx.World().Step();
        EXPECT_EQ(complete, 1);
        EXPECT_TRUE(fx.World().Capture().Contains(c.error)) << testing::PrintToString(fx.World().Capture().Texts());
        EXPECT_EQ(GameEntry::UI->m_UIManager->PrefabDic.size(), c.templates);
        EXPECT_EQ(GameEntry::UI->m_UIManager->TryGetSpineAssetsWithNoCount("Assets/Spine/Hero") != nullptr,
                  c.skeletons == 1);
    }
}

}  // namespace

namespace {

// The scripts' table hook runs inside the last form's load completion: when it raises, the error
// is the scripts' (logged), the preload waits for their answer, and every form's load still
// finishes with the UI manager, so whoever waits on a form is told.
TEST(PreloadWithManagers, AScriptErrorInTheTableHookIsLoggedAndEveryFormLoadFinishes) {
    EntryFixture fx;
    CatalogTestRoot content;
    WriteContent(content);
    content.Write("Assets/Download/xLuaScript/Main.bytes", "function LoadLuaTable() error('tables are broken') end\n");
    int complete = 0;
    ASSERT_NO_FATAL_FAILURE(LoadLaunchScene(fx, content, complete));
    std::vector<int32_t> finished;
    GameEntry::UI->FormLoadFinished.AddListener(
        [&](int32_t id, bool placed) { finished.push_back(placed ? id : -id); });

    GameEntry::Event->CommonEvent.Dispatch(SysEventId::PreloadBegin);
    fx.World().StepFrames(30);

    EXPECT_EQ(complete, 0);
    EXPECT_EQ(finished.size(), 5u) << testing::PrintToString(finished);
    for (const int32_t id : finished) EXPECT_GT(id, 0);
    EXPECT_TRUE(fx.World().Capture().Contains("LuaManager: the script hook LoadLuaTable raised: "));
    EXPECT_TRUE(fx.World().Capture().Contains("tables are broken"));
    const auto preload = std::dynamic_pointer_cast<ProcedurePreload>(GameEntry::Procedure->CurrProcedure());
    ASSERT_NE(preload, nullptr);
    EXPECT_EQ(preload->CurrentStage(), ProcedurePreload::Stage::ScriptTables);
}

}  // namespace
