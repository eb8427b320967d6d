/*
 * Turns small content folders into catalogs by rules and checks the entries, the units and the
 * files written for a server. ParseConfig gives the rules, Build scans the folder into
 * CatalogData, and that data is then written either beside the content for the local catalog or
 * through WriteRemote for the remote one. The last test runs the whole path over HTTP: check for
 * an update, take it, then ask for a download size. Catalog and HttpClient are used through static
 * calls, so that test shuts them down before it stops its server.
 */
#include "tools/catalogbuilder/CatalogBuilder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/content/Catalog.h"
#include "engine/content/Sha256.h"
#include "engine/net/HttpClient.h"
#include "tests/support/CatalogTestRoot.h"
#include "tests/support/TestWorld.h"
#include "tools/contentserver/ContentServer.h"

using Strings = std::vector<std::string>;

// Entries are read by index below, which relies on their order by address: T.bytes, Icons.png,
// Panel.prefab, readme.md.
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
    // The files under UI match two prefixes and take from both: the unit comes from the longer
    // one, and the labels of the two are merged. T.bytes matches only the first rule, which names
    // no unit, and so falls to defaultUnit.
    ASSERT_TRUE(CatalogBuilder::ParseConfig(R"({"defaultUnit":"common",
        "units":[{"id":"common"},{"id":"ui","remote":true,"dependencies":["common"]}],
        "rules":[{"prefix":"Assets/Download/","labels":["Common"]},
                 {"prefix":"Assets/Download/UI/","unit":"ui","labels":["UI","Common"]},
                 {"prefix":"Other/","type":"Doc"}]})",
                                            config, error))
        << error;
    Engine::CatalogData data;
    ASSERT_TRUE(CatalogBuilder::Build(content.Path(), config, data, error)) << error;
    ASSERT_EQ(data.entries.size(), 4u);
    const auto& panel = data.entries[2];
    EXPECT_EQ(panel.address, "Assets/Download/UI/Panel.prefab");
    EXPECT_EQ(panel.type, "Template");
    EXPECT_EQ(panel.size, 3);
    // The SHA-256 of the three bytes "abc", written in lower-case hex.
    EXPECT_EQ(panel.sha256, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // "Common" is given by both matching rules but is listed once, and the labels come out sorted.
    EXPECT_EQ(panel.labels, (Strings{"Common", "UI"}));
    EXPECT_EQ(panel.unit, "ui");
    // Taken from the entry's unit: ui declares common as its dependency.
    EXPECT_EQ(panel.dependencies, (Strings{"common"}));
    EXPECT_EQ(data.entries[0].type, "Text");
    EXPECT_EQ(data.entries[0].unit, "common");
    EXPECT_EQ(data.entries[1].type, "Texture");
    // The rule's own type is used here; the entries above get theirs with no type in the rules.
    EXPECT_EQ(data.entries[3].type, "Doc");
    EXPECT_TRUE(data.entries[3].labels.empty());
    ASSERT_EQ(data.units.size(), 2u);
    EXPECT_EQ(data.units[0].size, 1);  // T.bytes + readme.md
    // Icons.png with 4 bytes plus Panel.prefab with 3.
    EXPECT_EQ(data.units[1].size, 7);
    EXPECT_TRUE(data.units[1].remote);

    // What it writes is what the catalog serves.
    content.Write("catalog.json", Engine::CatalogFile::Write(data));
    // Must follow the write above, which replaces the stale "{}" with the built catalog.
    Engine::Catalog::InitializeLocal(content.Path());
    EXPECT_EQ(Engine::Catalog::EntryCount(), 4);
    // A label works as a key and resolves to the addresses that carry it.
    EXPECT_EQ(Engine::Catalog::ResolveKeys({"UI"}),
              (Strings{"Assets/Download/UI/Icons.png", "Assets/Download/UI/Panel.prefab"}));
    EXPECT_EQ(world.Capture().Count(Engine::LogLevel::Error), 0u);
}

// A rule naming an undefined unit still parses; it is Build that refuses it, once a file falls
// under that rule. The configs in the loop fail earlier, in ParseConfig, on their shape: a root
// that is no object, units that are no array, a unit without an id, a rule without a prefix and
// with a number for a label.
TEST(CatalogBuilder, RefusesUnknownUnitsAndBadConfigs) {
    CatalogTestRoot content;
    content.Write("A/x.txt", "x");
    CatalogBuilder::Config config;
    std::string error;
    ASSERT_TRUE(CatalogBuilder::ParseConfig(R"({"rules":[{"prefix":"A/","unit":"missing"}]})", config, error));
    Engine::CatalogData data;
    EXPECT_FALSE(CatalogBuilder::Build(content.Path(), config, data, error));
    EXPECT_NE(error.find("missing"), std::string::npos);
    for (const char* bad : {"[]", R"({"units":{}})", R"({"units":[{}]})", R"({"rules":[{"labels":[1]}]})"})
        EXPECT_FALSE(CatalogBuilder::ParseConfig(bad, config, error)) << bad;
}

// The server side the builder writes is what the remote catalog accepts: the hash matches the
// catalog, only remote units are copied, and the units' bytes count as the download size.
TEST(CatalogBuilder, RemoteOutputIsServedAndAcceptedByTheRemoteCatalog) {
    TestWorld world;
    CatalogTestRoot content;
    content.Write("Assets/Download/UI/Panel.prefab", std::string(3000, 'p'));
    content.Write("Assets/Download/Lua/Main.bytes", "return 1");
    content.Write("Assets/Boot/Scene_Boot.scene", "{}");
    CatalogBuilder::Config config;
    std::string error;
    // Scene_Boot.scene matches no rule and lands in boot, the one unit that isn't remote. That is
    // why it must be absent from the server folder later on.
    ASSERT_TRUE(CatalogBuilder::ParseConfig(R"({"defaultUnit":"boot",
        "units":[{"id":"boot"},{"id":"common","remote":true},{"id":"ui","remote":true,"dependencies":["common"]}],
        "rules":[{"prefix":"Assets/Download/","unit":"common","labels":["Common"]},
                 {"prefix":"Assets/Download/UI/","unit":"ui"}]})",
                                            config, error))
        << error;
    Engine::CatalogData data;
    ASSERT_TRUE(CatalogBuilder::Build(content.Path(), config, data, error)) << error;
    // A sibling of the content root, so the copies don't become part of the packaged content. It
    // lies outside the folder handed to CatalogTestRoot and is removed by hand at the end.
    const auto server = content.Path().parent_path() / (content.Path().filename().string() + "-server");
    ASSERT_TRUE(CatalogBuilder::WriteRemote(content.Path(), data, server / "Res", error)) << error;

    // A file that can't be opened reads as an empty string, which then fails the comparisons
    // below.
    auto read = [](const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    const std::string text = read(server / "Res/catalog.json");
    EXPECT_EQ(text, Engine::CatalogFile::Write(data));
    // The hash file ends in a newline, whereas ActiveCatalogHash further down gives the bare
    // digest.
    EXPECT_EQ(read(server / "Res/catalog.hash"), Engine::Sha256::Hex(text) + "\n");
    EXPECT_EQ(read(server / "Res/Assets/Download/UI/Panel.prefab"), std::string(3000, 'p'));
    EXPECT_TRUE(std::filesystem::exists(server / "Res/Assets/Download/Lua/Main.bytes"));
    EXPECT_FALSE(std::filesystem::exists(server / "Res/Assets/Boot/Scene_Boot.scene"));
    EXPECT_FALSE(std::filesystem::exists(server / "Res/catalog.json.tmp"));

    // The packaged side has no catalog yet: the server's is an update, and the remote units are
    // what there is to fetch.
    Tools::ContentServer http(server);
    ASSERT_TRUE(http.Start());
    Engine::RemoteCatalogSettings settings;
    // The address ends inside the path parameter, so a name appended to it stays in the query:
    // catalog.hash becomes path=Res/catalog.hash.
    settings.baseUrl = http.BaseUrl() + "content/?path=Res/";
    settings.cacheFolder = world.PersistentDataPath() / Engine::RemoteCatalogSettings::kCacheFolderName;
    settings.unitFolder = world.PersistentDataPath() / "ContentUnits";
    settings.packagedRoot = content.Path();
    Engine::Catalog::InitializeRemote(settings);
    // Alternates frames with waits for network activity until the handle is done, for at most 1000
    // rounds, so a stuck request fails the test and doesn't hang it. Frames have a delta of 0,
    // which keeps engine time still. One more frame runs before the final answer.
    auto pump = [&](const auto& handle) {
        for (int i = 0; i < 1000 && !handle.IsDone(); ++i) {
            world.Step(0);
            Engine::HttpClient::WaitForActivity(10);
        }
        world.Step(0);
        return handle.IsDone();
    };
    auto check = Engine::Catalog::CheckForCatalogUpdates(false);
    ASSERT_TRUE(pump(check));
    ASSERT_EQ(check.Result()->ids, Strings{"main"});
    auto update = Engine::Catalog::UpdateCatalogs(check.Result()->ids, false);
    ASSERT_TRUE(pump(update));
    ASSERT_EQ(update.Status(), Engine::AsyncOperationStatus::Succeeded) << update.ErrorText();
    EXPECT_EQ(Engine::Catalog::ActiveCatalogHash(), Engine::Sha256::Hex(text));
    auto size = Engine::Catalog::GetDownloadSizeAsync({"Assets/Download/UI/Panel.prefab"});
    ASSERT_TRUE(pump(size));
    // The panel is in ui, which depends on common, so both units count: 3000 bytes of panel and 8
    // of "return 1".
    EXPECT_EQ(size.DownloadSize(), 3000 + 8);
    // The handles are released while the catalog is still up. Open requests are aborted before the
    // server stops, and the folder goes last because the server reads from it.
    Engine::Catalog::Release(check);
    Engine::Catalog::Release(update);
    Engine::Catalog::Release(size);
    Engine::Catalog::Shutdown();
    Engine::HttpClient::AbortAll();
    http.Stop();
    std::filesystem::remove_all(server);
}
