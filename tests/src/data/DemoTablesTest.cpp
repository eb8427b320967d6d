// The demo tables, as the table builder wrote them into the build tree, loaded through the
// data-table manager the way the preload phase does.

#include <gtest/gtest.h>

#include <filesystem>

#include "src/data/LocalizationManager.h"
#include "src/data/tables/RoleStoryDBModel.h"
#include "src/data/tables/sys/Sys_SceneDetailDBModel.h"
#include "src/data/tables/sys/Sys_UIFormDBModel.h"
#include "tests/src/data/DataTablesFixture.h"

namespace {

std::filesystem::path BuiltDemoContent() {
    return std::filesystem::path(QUARN_BUILD_CONTENT) / "demo";
}

}  // namespace

class DemoTablesTest : public DataTablesFixture {};

TEST_F(DemoTablesTest, LoadThroughTheManagerInEveryLanguage) {
    const auto root = BuiltDemoContent();
    // Stops here when the tables were not built, instead of failing on each lookup below.
    ASSERT_TRUE(std::filesystem::exists(root / "Assets/Download/DataTable/TableMangaers.bytes"))
        << "demo tables not built (target demo_tables)";
    // The catalog has to point at the built tree before Init, which already requests two tables.
    Engine::Catalog::InitializeLocal(root);
    auto localization = std::make_shared<Quarn::LocalizationManager>();
    // One localization manager serves all three languages while the table manager is replaced for
    // each. Its strings change with the language, so they must come from the table manager now in
    // the slot.
    Quarn::Tables.Localization = localization;

    const std::pair<const char*, const char*> channels[] = {
        {"Chinese", "欢迎来到游戏"},
        {"TraditionalChinese", "歡迎來到遊戲"},
        {"Japanese", "ゲームへようこそ"},
    };
    for (const auto& [channel, welcome] : channels) {
        SCOPED_TRACE(channel);
        GameInfo::RemoteAddress::Language = channel;
        tables = std::make_shared<DataTableManager>();
        Quarn::Tables.DataTable = tables;
        tables->Init();
        tables->LoadDataTableAsync();
        world.StepFrames(3);
        EXPECT_EQ(tables->TotalTableCount, 8);
        EXPECT_EQ(localization->GetString(1), welcome);
        // The argument 7 is formatted into the text, giving "Lv.7".
        EXPECT_NE(localization->GetString(2, 7)->find("Lv.7"), std::string::npos);
        EXPECT_FALSE(localization->GetRoleString(1)->empty());
        EXPECT_FALSE(localization->GetAllTypeString(1)->empty());
        EXPECT_EQ(tables->Sys_UIFormDBModel()->Get(1)->Name, "LoadingForm");
        EXPECT_EQ(tables->GetListBySceneId(1, 2).size(), 2u);
    }
    // Both checks cover all three rounds together: no load logged an error, and no asset was left
    // unreleased.
    EXPECT_EQ(world.Capture().Count(Engine::LogLevel::Error), 0u);
    EXPECT_EQ(Engine::Catalog::LiveAssetCount(), 0);
}
