// The language-pack road against the local content server and its demo folder: the version file
// and the archive fetched over loopback, then the decision, the install and the check of a second
// start. The requests are plain blocking GETs here; the boot scene sends them through its helper.
#include "src/boot/LanguageFolders.h"
#include "src/boot/LanguagePackInstall.h"
#include "src/boot/LanguagePackPlan.h"
#include "src/boot/ResVersionFile.h"
#include "tools/contentserver/ContentServer.h"

#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>

namespace fs = std::filesystem;
using namespace Quarn;

namespace {

TEST(LanguagePackRoad, DemoPackInstallsOnceAndIsFoundCompleteAfterwards) {
    TestWorld world;
    Tools::ContentServer server(QUARN_DEMO_SERVER_CONTENT);
    ASSERT_TRUE(server.Start());
    httplib::Client client("127.0.0.1", server.Port());
    client.set_read_timeout(10);
    const std::string pathUrl =
        "/client_api/v1/buckets/lang-Japanese/release_by_badge/latest/entry_by_path/content/?path=";
    const fs::path persistent = world.PersistentDataPath();
    const LanguageFolders folders = LanguageFolders::ForLanguage("Japanese", LanguageFolders::Japanese());
    const auto scope = LanguagePackScope::Folders(folders);

    auto versionReply = client.Get((pathUrl + "ResVersion.txt").c_str());
    ASSERT_TRUE(versionReply);
    ASSERT_EQ(versionReply->status, 200);
    auto version = ResVersionFile::Parse(versionReply->body);
    ASSERT_TRUE(version);
    auto plan = LanguagePackPlan::Decide(*version, "0.0.0", persistent, scope);
    ASSERT_TRUE(plan.NeedsDownload);

    auto archiveReply = client.Get((pathUrl + folders.Video + ".zip").c_str());
    ASSERT_TRUE(archiveReply);
    ASSERT_EQ(archiveReply->status, 200);
    const fs::path archive = persistent / (folders.Video + ".zip");
    std::ofstream(archive, std::ios::binary) << archiveReply->body;
    ASSERT_EQ(LanguagePackInstall::Install(archive, *version, persistent, scope), 1);
    EXPECT_TRUE(fs::exists(persistent / "Japanese-Video/TipAnim.mp4"));

    // The next start: same version, every listed file present.
    EXPECT_FALSE(LanguagePackPlan::Decide(*version, version->Version, persistent, scope).NeedsDownload);
    EXPECT_EQ(server.RequestCount("Japanese-Video.zip"), 1);
}

}  // namespace
