// The demo content boots as `make demo` runs it, against the content server in-process: the boot
// scene's objects all resolve, the version check passes, the server's catalog is an update, the
// size prompt shows a download the demo driver confirms, the language pack installs and the
// launch scene comes up to Login. A second boot on the same persistent folder finds everything in
// place: no size prompt, no archive fetched.
#include "app/BootDemo.h"
#include "app/ChannelRebase.h"
#include "app/HostScreen.h"
#include "engine/content/Catalog.h"
#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/Player.h"
#include "engine/net/HttpClient.h"
#include "src/base/platform/RemoteAddress.h"
#include "src/boot/CheckUpdate.h"
#include "src/entry/GameEntry.h"
#include "src/entry/ProcedureManager.h"
#include "tests/support/TestWorld.h"
#include "tools/contentserver/ContentServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

struct BootRun {
    bool launched = false;
    bool sizePrompt = false;  // a "downloadsize:" line above 0
    int archiveRequests = 0;
    std::vector<std::string> errors;
    std::string screen;  // what the host reports it adapted to
};

BootRun Boot(const fs::path& persistent, Tools::ContentServer& server, const Host::Options& device = {}) {
    BootRun run;
    TestWorld world;
    Host::ApplyScreen(device);
    Engine::Application::SetDataPath((fs::path(QUARN_BUILD_CONTENT) / "demo").string());
    Engine::Application::SetPersistentDataPath(persistent.string());
    GameInfo::RemoteAddress::ResetToBuildDefaults();
    GameInfo::RemoteAddress::DebugLog = true;
    const std::string origin = server.BaseUrl().substr(0, server.BaseUrl().size() - 1);
    Host::RebaseChannelTable(origin);
    server.ClearRequests();

    Engine::Catalog::InitializeRemote(CheckUpdate::CatalogSettings());
    auto boot = Engine::Catalog::LoadSceneAsync("Assets/Boot/Scene_Boot.scene", Engine::LoadSceneMode::Single);
    boot.WaitForCompletion();
    EXPECT_EQ(boot.Status(), Engine::AsyncOperationStatus::Succeeded) << boot.ErrorText();
    for (auto level : {Engine::LogLevel::Error, Engine::LogLevel::Warning})
        for (const auto& line : world.Capture().Texts(level)) run.errors.push_back(line);
    BootDemo::RebaseLanguagePacks(origin);
    BootDemo::Start(nullptr, -1);
    for (int i = 0; i < 4000 && !BootDemo::LaunchSeen(); ++i) {
        world.Step(1.0f / 60);
        Engine::HttpClient::WaitForActivity(2);
    }
    world.Step(1.0f / 60);
    run.launched = BootDemo::LaunchSeen() && Quarn::GameEntry::Procedure &&
                   Quarn::GameEntry::Procedure->CurrProcedureState() == Quarn::ProcedureState::Login;
    for (const auto& line : world.Capture().Texts())
        if (line.rfind("downloadsize:", 0) == 0 && line != "downloadsize:0") run.sizePrompt = true;
    run.archiveRequests = server.RequestCount("Japanese-Video.zip");
    run.screen = Host::DescribeScreen();
    Engine::Player::ResetForTests();
    // The manager slots outlive the entry component; the next boot must not see its procedures.
    Quarn::GameEntry::ResetStaticState();
    Engine::Catalog::Shutdown();
    Engine::HttpClient::AbortAll();
    GameInfo::RemoteAddress::ResetToBuildDefaults();
    return run;
}

TEST(DemoBoot, FirstBootDownloadsAndInstallsThenTheSecondFindsItAll) {
    Tools::ContentServer server(fs::path(QUARN_BUILD_CONTENT) / "server");
    ASSERT_TRUE(server.Start());
    const fs::path persistent = fs::temp_directory_path() / ("demo-boot-test-" + std::to_string(server.Port()));
    fs::remove_all(persistent);

    const BootRun first = Boot(persistent, server);
    EXPECT_TRUE(first.errors.empty()) << testing::PrintToString(first.errors);
    EXPECT_TRUE(first.launched);
    EXPECT_TRUE(first.sizePrompt);
    EXPECT_EQ(first.archiveRequests, 1);
    EXPECT_TRUE(fs::exists(persistent / "Japanese-Video/TipAnim.mp4"));
    EXPECT_TRUE(fs::exists(persistent / CheckUpdate::kUnitFolderName / "Assets/Download/Scenes/Scene_Launch.scene"));

    EXPECT_EQ(
        first.screen,
        "screen 1080x1920, safe area 0,0,1080,1920; UI root 1080x1920, scale ratios width 1 height 1 min 1 max 1");

    // The second boot runs on a notched screen: the root spans it and the ratios follow.
    Host::Options notched;
    notched.screenWidth = 1080;
    notched.screenHeight = 2340;
    notched.safeArea = Host::Options::Area{0, 102, 1080, 2148};
    const BootRun second = Boot(persistent, server, notched);
    EXPECT_TRUE(second.launched);
    EXPECT_FALSE(second.sizePrompt);
    EXPECT_EQ(second.archiveRequests, 0);
    EXPECT_EQ(second.screen,
              "screen 1080x2340, safe area 0,102,1080,2148; UI root 1080x2340, scale ratios width 1 "
              "height 1.21875 min 1 max 1.21875");
    fs::remove_all(persistent);
}

}  // namespace
