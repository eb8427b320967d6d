// The demo content boots as `make demo` runs it, against the content server in-process: the boot
// scene's objects all resolve, the version check passes, the server's catalog is an update, the
// size prompt shows a download the demo driver confirms, the language pack installs and the
// launch scene comes up to Login. A second boot on the same persistent folder finds everything in
// place: no size prompt, no archive fetched. A boot that ends at a prompt the demo cannot go past
// stops the run with the prompt and the last failure.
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

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace {

struct BootRun {
    bool launched = false;
    std::string stopReason;  // BootDemo's
    bool quitting = false;
    bool sizePrompt = false;  // a "downloadsize:" line above 0
    int archiveRequests = 0;
    std::vector<std::string> errors;
    std::string screen;  // what the host reports it adapted to
};

// Boots the demo content with the channel table on origin (a server's, or a closed port's) until
// the launch scene is up or the demo driver stops the run, on the device given.
BootRun Boot(const fs::path& persistent, const std::string& origin, Tools::ContentServer* server,
             const Host::Options& device = {}) {
    BootRun run;
    TestWorld world;
    Host::ApplyScreen(device);
    Engine::Application::SetDataPath((fs::path(QUARN_BUILD_CONTENT) / "demo").string());
    Engine::Application::SetPersistentDataPath(persistent.string());
    GameInfo::RemoteAddress::ResetToBuildDefaults();
    GameInfo::RemoteAddress::DebugLog = true;
    Host::RebaseChannelTable(origin);
    if (server) server->ClearRequests();

    Engine::Catalog::InitializeRemote(CheckUpdate::CatalogSettings());
    auto boot = Engine::Catalog::LoadSceneAsync("Assets/Boot/Scene_Boot.scene", Engine::LoadSceneMode::Single);
    boot.WaitForCompletion();
    EXPECT_EQ(boot.Status(), Engine::AsyncOperationStatus::Succeeded) << boot.ErrorText();
    for (auto level : {Engine::LogLevel::Error, Engine::LogLevel::Warning})
        for (const auto& line : world.Capture().Texts(level)) run.errors.push_back(line);
    BootDemo::RebaseLanguagePacks(origin);
    BootDemo::Start(nullptr, -1);
    for (int i = 0; i < 4000 && !BootDemo::LaunchSeen() && BootDemo::StopReason().empty(); ++i) {
        world.Step(1.0f / 60);
        Engine::HttpClient::WaitForActivity(2);
    }
    world.Step(1.0f / 60);
    run.launched = BootDemo::LaunchSeen() && Quarn::GameEntry::Procedure &&
                   Quarn::GameEntry::Procedure->CurrProcedureState() == Quarn::ProcedureState::Login;
    for (const auto& line : world.Capture().Texts())
        if (line.rfind("downloadsize:", 0) == 0 && line != "downloadsize:0") run.sizePrompt = true;
    run.stopReason = BootDemo::StopReason();
    run.quitting = Engine::Application::isQuitting();
    if (server) run.archiveRequests = server->RequestCount("Japanese-Video.zip");
    run.screen = Host::DescribeScreen();
    Engine::Player::ResetForTests();
    // The entry component's slots outlive its scene: the next boot starts without them.
    Quarn::GameEntry::ResetStaticState();
    Engine::Catalog::Shutdown();
    Engine::HttpClient::AbortAll();
    GameInfo::RemoteAddress::ResetToBuildDefaults();
    return run;
}

std::string Origin(const Tools::ContentServer& server) {
    return server.BaseUrl().substr(0, server.BaseUrl().size() - 1);
}

// A loopback port nothing listens on: bound once to learn a free one, then closed.
int ClosedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    if (fd >= 0) ::close(fd);
    return port;
}

TEST(DemoBoot, FirstBootDownloadsAndInstallsThenTheSecondFindsItAll) {
    Tools::ContentServer server(fs::path(QUARN_BUILD_CONTENT) / "server");
    ASSERT_TRUE(server.Start());
    const fs::path persistent = fs::temp_directory_path() / ("demo-boot-test-" + std::to_string(server.Port()));
    fs::remove_all(persistent);

    const BootRun first = Boot(persistent, Origin(server), &server);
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
    const BootRun second = Boot(persistent, Origin(server), &server, notched);
    EXPECT_TRUE(second.launched);
    EXPECT_EQ(second.stopReason, "");
    EXPECT_FALSE(second.sizePrompt);
    EXPECT_EQ(second.archiveRequests, 0);
    EXPECT_EQ(second.screen,
              "screen 1080x2340, safe area 0,102,1080,2148; UI root 1080x2340, scale ratios width 1 "
              "height 1.21875 min 1 max 1.21875");
    fs::remove_all(persistent);
}

// The prompts the demo cannot press through end the run, naming the prompt and the last failure:
// a dead content server after the watchdog's time-out, a forced update, a failed catalog step.
TEST(DemoBoot, PromptsTheDemoCannotGoPastStopTheRun) {
    struct Case {
        const char* name;
        bool deadServer;
        std::optional<std::string> versionReply;
        const char* faultKey;             // a content path answered 500, or ""
        std::vector<std::string> reason;  // fragments of the stop reason
    };
    const Case cases[] = {
        {"dead content server", true, std::nullopt, "", {"time-out prompt", "/version?", "Couldn't connect"}},
        {"forced update",
         false,
         R"({"version":"9.0.0","type":"1","url":"https://example.invalid/get"})",
         "",
         {"forced-update prompt"}},
        {"failed catalog check",
         false,
         std::nullopt,
         "Res/catalog.hash",
         {"failed-download prompt", "the catalog check failed", "500"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Tools::ContentServer server(fs::path(QUARN_BUILD_CONTENT) / "server");
        ASSERT_TRUE(server.Start());
        const int closed = c.deadServer ? ClosedPort() : 0;
        if (c.deadServer) {
            ASSERT_GT(closed, 0);
        }
        const std::string origin = c.deadServer ? "http://127.0.0.1:" + std::to_string(closed) : Origin(server);
        const fs::path persistent = fs::temp_directory_path() / ("demo-boot-stop-" + std::to_string(server.Port()));
        fs::remove_all(persistent);
        server.SetVersionReply(c.versionReply);
        if (*c.faultKey) server.SetFault(c.faultKey, {.status = 500});

        const BootRun run = Boot(persistent, origin, c.deadServer ? nullptr : &server);
        EXPECT_FALSE(run.launched);
        EXPECT_TRUE(run.quitting);
        for (const auto& fragment : c.reason)
            EXPECT_NE(run.stopReason.find(fragment), std::string::npos) << run.stopReason;
        if (c.deadServer) {
            EXPECT_NE(run.stopReason.find(origin), std::string::npos) << run.stopReason;
        }
        fs::remove_all(persistent);
    }
}

}  // namespace
