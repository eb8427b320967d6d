/*
 * Runs the catalog builder on a small content folder and checks the entries and units it returns.
 * The first test then writes that result as the folder's catalog and loads it through the engine,
 * so builder, file format and runtime lookup are checked as one chain. The second covers the two
 * stages of refusal: malformed configs fail in ParseConfig, while a unit name that nothing defines
 * fails in Build.
 */
#include "tools/catalogbuilder/CatalogBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/Catalog.h"
#include "tests/support/CatalogTestRoot.h"
#include "tests/support/TestWorld.h"

using Strings = std::vector<std::string>;

TEST(CatalogBuilder, ListsEveryFileWithTypeSizeDigestLabelsAndUnit) {
    TestWorld world;
    CatalogTestRoot content;
    content.Write("Assets/Download/UI/Panel.prefab", "abc");
    content.Write("Assets/Download/UI/Icons.png", "png!");
    content.Write("Assets/Download/DataTable/T.bytes", "");
    content.Write("Other/readme.md", "x");
    content.Write("catalog.json", "{}");  // a stale catalog is not an entry of itself

    CatalogBuilder::Config config;
    std::string error;
    ASSERT_TRUE(CatalogBuilder::ParseConfig(R"({"defaultUnit":"common",
        "units":[{"id":"common"},{"id":"ui","remote":true,"dependencies":["common"]}],
        "rules":[{"prefix":"Assets/Download/","labels":["Common"]},
                 {"prefix":"Assets/Download/UI/","unit":"ui","labels":["UI","Common"]},
                 {"prefix":"Other/","type":"Doc"}]})",
                                            config, error))
        << error;
    Engine::CatalogData data;
    ASSERT_TRUE(CatalogBuilder::Build(content.Path(), config, data, error)) << error;
    // Five files were written and catalog.json is skipped. Entries come in sorted address order,
    // DataTable/T.bytes, UI/Icons.png, UI/Panel.prefab, Other/readme.md, and the indexes below
    // rely on it.
    ASSERT_EQ(data.entries.size(), 4u);
    const auto& panel = data.entries[2];
    EXPECT_EQ(panel.address, "Assets/Download/UI/Panel.prefab");
    EXPECT_EQ(panel.type, "Template");
    EXPECT_EQ(panel.size, 3);
    EXPECT_EQ(panel.sha256, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // Both Assets rules match: the first adds Common, the second adds UI and its repeated Common
    // is dropped.
    EXPECT_EQ(panel.labels, (Strings{"Common", "UI"}));
    EXPECT_EQ(panel.unit, "ui");
    EXPECT_EQ(panel.dependencies, (Strings{"common"}));
    EXPECT_EQ(data.entries[0].type, "Text");
    EXPECT_EQ(data.entries[0].unit, "common");
    EXPECT_EQ(data.entries[1].type, "Texture");
    // The Other/ rule sets a type alone, so this file stays in the default unit.
    EXPECT_EQ(data.entries[3].type, "Doc");
    EXPECT_TRUE(data.entries[3].labels.empty());
    ASSERT_EQ(data.units.size(), 2u);
    EXPECT_EQ(data.units[0].size, 1);  // T.bytes + readme.md
    // "png!" is 4 bytes and "abc" is 3.
    EXPECT_EQ(data.units[1].size, 7);
    EXPECT_TRUE(data.units[1].remote);

    // What it writes is what the catalog serves.
    content.Write("catalog.json", Engine::CatalogFile::Write(data));
    Engine::Catalog::InitializeLocal(content.Path());
    EXPECT_EQ(Engine::Catalog::EntryCount(), 4);
    EXPECT_EQ(Engine::Catalog::ResolveKeys({"UI"}),
              (Strings{"Assets/Download/UI/Icons.png", "Assets/Download/UI/Panel.prefab"}));
    EXPECT_EQ(world.Capture().Count(Engine::LogLevel::Error), 0u);
}

TEST(CatalogBuilder, RefusesUnknownUnitsAndBadConfigs) {
    CatalogTestRoot content;
    content.Write("A/x.txt", "x");
    CatalogBuilder::Config config;
    std::string error;
    // Parsing doesn't look up unit names, so this passes; Build fails once A/x.txt matches the
    // rule.
    ASSERT_TRUE(CatalogBuilder::ParseConfig(R"({"rules":[{"prefix":"A/","unit":"missing"}]})", config, error));
    Engine::CatalogData data;
    EXPECT_FALSE(CatalogBuilder::Build(content.Path(), config, data, error));
    EXPECT_NE(error.find("missing"), std::string::npos);
    for (const char* bad : {"[]", R"({"units":{}})", R"({"units":[{}]})", R"({"rules":[{"labels":[1]}]})"})
        EXPECT_FALSE(CatalogBuilder::ParseConfig(bad, config, error)) << bad;
}
