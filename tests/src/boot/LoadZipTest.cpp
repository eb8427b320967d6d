// The language-pack panel against the local content server on the frame clock: the install and
// the hand-over, a second start that finds the pack complete, and the fault table (the version
// file missing, the archive failing, cut short, garbled or hostile, a listed name outside the
// folder), each ending at the retry prompt with the installed pack untouched.
#include "src/boot/LoadZip.h"

#include "engine/core/GameObject.h"
#include "engine/net/HttpClient.h"
#include "engine/store/Preferences.h"
#include "src/base/platform/RemoteAddress.h"
#include "tools/contentserver/ContentServer.h"

#include "tests/support/FileBytes.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <chrono>
#include <fstream>

namespace fs = std::filesystem;
using Engine::GameObject;

namespace {

// Begins with a slash and ends at the open path parameter, ready for a file name to be appended.
const std::string kPack = "/client_api/v1/buckets/lang-Japanese/release_by_badge/latest/entry_by_path/content/?path=";

void WriteZip(const fs::path& p, const std::vector<std::pair<std::string, std::string>>& entries) {
    int err = 0;
    zip_t* z = zip_open(p.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(z, nullptr);
    for (const auto& [name, data] : entries) {
        // The source only points at data, which libzip reads in zip_close; the entries therefore
        // have to outlive that call.
        zip_source_t* src = zip_source_buffer(z, data.data(), data.size(), 0);
        ASSERT_GE(zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_UTF_8), 0);
    }
    ASSERT_EQ(zip_close(z), 0);
}

class LoadZipTest : public ::testing::Test {
protected:
    // Language and LaunchLoads are static and survive from test to test, so they are set here, and
    // TearDown puts the language back. The demo content is copied because tests rewrite files in
    // the bucket; old leftovers go first, since this copy fails on files that already exist.
    void SetUp() override {
        GameInfo::RemoteAddress::Language = "Japanese";
        LoadZip::LaunchLoads = 0;
        folder = world.PersistentDataPath().parent_path() / "pack-server";
        fs::remove_all(folder);
        fs::copy(QUARN_DEMO_SERVER_CONTENT, folder, fs::copy_options::recursive);
        bucket = folder / "buckets/lang-Japanese";
        server = std::make_unique<Tools::ContentServer>(folder);
        ASSERT_TRUE(server->Start());
        persistent = world.PersistentDataPath();
    }
    // Transfers stop before the server goes, and the server goes before the folder it serves.
    void TearDown() override {
        Engine::HttpClient::AbortAll();
        server.reset();
        fs::remove_all(folder);
        GameInfo::RemoteAddress::Language = "Chinese";
    }

    // The panel as the boot scene has it: inactive until the boot driver's hand-over.
    void BuildPanel() {
        loadUI = GameObject::Create("LoadUI");
        loadUI->SetActive(false);
        panel = GameObject::Create("LoadZipUI");
        // The panel stays inactive while its fields are filled in; Run() activates it once the
        // address, the prompt and the button are in place.
        panel->SetActive(false);
        zip = panel->AddComponent<LoadZip>();
        // BaseUrl ends with a slash and kPack begins with one, so the last character is cut to
        // avoid a double slash.
        zip->pathURL = server->BaseUrl().substr(0, server->BaseUrl().size() - 1) + kPack;
        zip->LoadUI = loadUI;
        tip = GameObject::Create("RetryTip", panel->transform());
        tip->SetActive(false);
        zip->retryTip = tip;
        zip->retryText = tip->AddComponent<Engine::UI::Text>();
        zip->retryBtn = GameObject::Create("Btn", tip->transform())->AddComponent<Engine::UI::Button>();
    }

    // Runs the panel until it hands over or shows its prompt.
    bool Run() {
        // True means the run ended, not that it succeeded: callers tell the two endings apart by
        // LaunchLoads and the prompt. LaunchLoads must be 0 beforehand, or the loop returns after
        // its first step.
        panel->SetActive(true);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < end) {
            world.Step(0.1f);
            if (LoadZip::LaunchLoads > 0 || tip->activeSelf()) return true;
            Engine::HttpClient::WaitForActivity(5);
        }
        return false;
    }

    TestWorld world;
    fs::path folder, bucket, persistent;
    std::unique_ptr<Tools::ContentServer> server;
    GameObject* panel = nullptr;
    GameObject* loadUI = nullptr;
    GameObject* tip = nullptr;
    LoadZip* zip = nullptr;
};

TEST_F(LoadZipTest, InstallsThenHandsOverAndASecondStartFetchesNoArchive) {
    BuildPanel();
    ASSERT_TRUE(Run());
    ASSERT_EQ(LoadZip::LaunchLoads, 1) << "prompt shown instead of the hand-over";
    EXPECT_TRUE(fs::exists(persistent / "Japanese-Video/TipAnim.mp4"));
    EXPECT_FALSE(fs::exists(persistent / "Japanese-Video.zip"));
    EXPECT_EQ(Engine::Preferences::GetString("ResVersion"), "1.0.0");
    EXPECT_EQ(Engine::Preferences::GetString("VideoFolderName"), "Japanese-Video");
    EXPECT_TRUE(loadUI->activeSelf());
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(world.Capture().Contains("进入登录界面"));
    const auto texts = world.Capture().Texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "最新资源版本：1.0.0 本地资源版本：0.0.0"), 1);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "最新资源版本：1.0.0"), 1);

    LoadZip::LaunchLoads = 0;
    BuildPanel();
    ASSERT_TRUE(Run());
    EXPECT_EQ(LoadZip::LaunchLoads, 1);
    EXPECT_EQ(server->RequestCount("Japanese-Video.zip"), 1);
}

TEST_F(LoadZipTest, FaultsEndAtThePromptAndKeepTheInstalledPack) {
    struct Case {
        const char* name;
        const char* key;
        Tools::FaultRule rule;
        int versionRequests;
    };
    const Case cases[] = {
        {"version file 404", "ResVersion.txt", {.status = 404}, 3},
        {"version file 500", "ResVersion.txt", {.status = 500}, 3},
        {"archive 500", "Japanese-Video.zip", {.status = 500}, 1},
        {"archive dropped", "Japanese-Video.zip", {.dropAfterBytes = 40}, 1},
        {"archive garbled", "Japanese-Video.zip", {.wrongBytes = true}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FileBytes::Write(persistent / "Japanese-Video/TipAnim.mp4", "old pack");
        Engine::Preferences::SetString("ResVersion", "0.9.0");
        server->ClearFaults();
        server->ClearRequests();
        server->SetFault(c.key, c.rule);
        LoadZip::LaunchLoads = 0;
        BuildPanel();
        ASSERT_TRUE(Run());
        EXPECT_EQ(LoadZip::LaunchLoads, 0);
        EXPECT_TRUE(tip->activeSelf());
        EXPECT_EQ(zip->retryText->text(), LoadZip::kRetryTip);
        EXPECT_EQ(server->RequestCount("ResVersion.txt"), c.versionRequests);
        EXPECT_EQ(FileBytes::Read(persistent / "Japanese-Video/TipAnim.mp4"), "old pack");
        EXPECT_EQ(Engine::Preferences::GetString("ResVersion"), "0.9.0");
        EXPECT_FALSE(fs::exists(persistent / "Japanese-Video.zip.part"));
        EXPECT_FALSE(fs::exists(persistent / "Japanese-Video.zip"));
    }
    // The prompt's button runs the check again; with the fault gone the pack installs.
    server->ClearFaults();
    zip->retryBtn->onClick.Invoke();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (LoadZip::LaunchLoads == 0 && std::chrono::steady_clock::now() < end) {
        world.Step(0.1f);
        Engine::HttpClient::WaitForActivity(5);
    }
    EXPECT_EQ(LoadZip::LaunchLoads, 1);
    EXPECT_EQ(Engine::Preferences::GetString("ResVersion"), "1.0.0");
}

// The progress bar follows the archive's bytes while they arrive, not only at the end.
TEST_F(LoadZipTest, ProgressBarMovesWhileTheArchiveArrives) {
    std::string video(256 * 1024, '\0');
    uint32_t x = 12345;
    for (auto& c : video) c = static_cast<char>((x = x * 1103515245u + 12345u) >> 24);  // incompressible
    WriteZip(bucket / "Japanese-Video.zip", {{"Japanese-Video/TipAnim.mp4", video}});
    server->SetChunkSize(16 * 1024);
    server->SetFault("Japanese-Video.zip", {.chunkPauseMs = 20});
    BuildPanel();
    auto* bar = GameObject::Create("Bar", panel->transform())->AddComponent<Engine::UI::Image>();
    bar->SetFillAmount(0);
    zip->progressBar = bar;
    panel->SetActive(true);
    std::vector<float> shown;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (LoadZip::LaunchLoads == 0 && !tip->activeSelf() && std::chrono::steady_clock::now() < end) {
        world.Step(0.1f);
        if (shown.empty() || shown.back() != bar->fillAmount()) shown.push_back(bar->fillAmount());
        Engine::HttpClient::WaitForActivity(5);
    }
    ASSERT_EQ(LoadZip::LaunchLoads, 1);
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](float f) { return f > 0.0f && f < 1.0f; }))
        << shown.size() << " values shown";
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);
}

// A server that compresses the archive on the way (Content-Encoding: gzip, its Content-Length
// that of the compressed bytes): the archive arrives whole and installs.
TEST_F(LoadZipTest, ArchiveSentCompressedInstalls) {
    LoopbackHttpServer pack;
    WriteZip(bucket / "Japanese-Video.zip", {{"Japanese-Video/TipAnim.mp4", std::string(64 * 1024, 'v')}});
    pack.SetRule("/pack/ResVersion.txt", HttpRule().Body(FileBytes::Read(bucket / "ResVersion.txt")));
    // A text type: the server compresses it for a client that accepts gzip.
    pack.SetRule("/pack/Japanese-Video.zip",
                 HttpRule().Body(FileBytes::Read(bucket / "Japanese-Video.zip")).ContentType("text/plain"));
    BuildPanel();
    zip->pathURL = pack.Url("/pack/");
    ASSERT_TRUE(Run());
    EXPECT_EQ(LoadZip::LaunchLoads, 1) << "prompt shown instead of the hand-over";
    EXPECT_EQ(FileBytes::Read(persistent / "Japanese-Video/TipAnim.mp4"), std::string(64 * 1024, 'v'));
}

// A panel destroyed while its archive is on the way stops the transfer: nothing more is written
// and the partial file goes with it.
TEST_F(LoadZipTest, DestroyedWhileTheArchiveDownloadsLeavesNoPartialFile) {
    server->SetFault("Japanese-Video.zip", {.delayMs = 300});
    BuildPanel();
    panel->SetActive(true);
    const fs::path part = persistent / "Japanese-Video.zip.part";
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (server->RequestCount("Japanese-Video.zip") == 0 && !fs::exists(part) &&
           std::chrono::steady_clock::now() < until) {
        world.Step(0.1f);
        Engine::HttpClient::WaitForActivity(5);
    }
    ASSERT_TRUE(fs::exists(part));
    Engine::Object::Destroy(panel);
    world.Step(0.1f);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(800);
    while (std::chrono::steady_clock::now() < end) {
        world.Step(0.1f);
        Engine::HttpClient::WaitForActivity(5);
    }
    EXPECT_FALSE(fs::exists(part));
    EXPECT_FALSE(fs::exists(persistent / "Japanese-Video.zip"));
    EXPECT_EQ(Engine::HttpClient::ActiveCount(), 0);
    EXPECT_EQ(LoadZip::LaunchLoads, 0);
}

// StartDownload (scripts reach it) before the version file was read ends at the prompt; a second
// one while the archive downloads is ignored, so one transfer writes the partial file.
TEST_F(LoadZipTest, StartDownloadOutOfTurnFetchesNothingOrNothingTwice) {
    BuildPanel();
    zip->StartDownload();
    world.StepSeconds(0.5f, 0.1f);
    EXPECT_TRUE(tip->activeSelf());
    EXPECT_EQ(server->RequestCount("Japanese-Video.zip"), 0);
    EXPECT_EQ(LoadZip::LaunchLoads, 0);
    Engine::Object::DestroyImmediate(panel);
    server->ClearRequests();

    server->SetFault("Japanese-Video.zip", {.delayMs = 300});
    BuildPanel();
    panel->SetActive(true);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!fs::exists(persistent / "Japanese-Video.zip.part") && std::chrono::steady_clock::now() < until) {
        world.Step(0.1f);
        Engine::HttpClient::WaitForActivity(5);
    }
    zip->StartDownload();
    ASSERT_TRUE(Run());
    EXPECT_EQ(LoadZip::LaunchLoads, 1);
    EXPECT_EQ(server->RequestCount("Japanese-Video.zip"), 1);
    EXPECT_EQ(FileBytes::Read(persistent / "Japanese-Video/TipAnim.mp4").empty(), false);
}

TEST_F(LoadZipTest, HostileArchiveAndListedNamesOutsideTheFolderTouchNothingOutside) {
    const fs::path outside = persistent.parent_path() / "outside.txt";
    FileBytes::Write(outside, "keep me");
    // An archive with a zip-slip entry: refused whole.
    WriteZip(bucket / "Japanese-Video.zip", {{"Japanese-Video/TipAnim.mp4", "new"}, {"../outside.txt", "evil"}});
    BuildPanel();
    ASSERT_TRUE(Run());
    EXPECT_TRUE(tip->activeSelf());
    EXPECT_EQ(FileBytes::Read(outside), "keep me");
    EXPECT_FALSE(fs::exists(persistent / "Japanese-Video/TipAnim.mp4"));

    // A good archive whose version file lists a name outside the folder: installed, the outside
    // file left alone.
    WriteZip(bucket / "Japanese-Video.zip", {{"Japanese-Video/TipAnim.mp4", "new"}});
    FileBytes::Write(bucket / "ResVersion.txt",
                     R"({"Version":"2.0.0","ResCount":2,"ResList":[{"name":"Japanese-Video/TipAnim.mp4"},)"
                     R"({"name":"../outside.txt"}]})");
    LoadZip::LaunchLoads = 0;
    BuildPanel();
    ASSERT_TRUE(Run());
    EXPECT_EQ(LoadZip::LaunchLoads, 1);
    EXPECT_EQ(FileBytes::Read(outside), "keep me");
    EXPECT_EQ(FileBytes::Read(persistent / "Japanese-Video/TipAnim.mp4"), "new");
    fs::remove(outside);
}

// The pack owns its language folders only: an archive entry naming one of the host's files (the
// saved settings, the preferences open behind the panel, the catalog cache, a content unit, any
// other file) refuses the archive before anything is removed; a listed name there is never deleted.
TEST_F(LoadZipTest, PackWritesAndDeletesOnlyInsideItsLanguageFolders) {
    const char* hostFiles[] = {"SaveFile.db", "ContentCatalogCache/catalog.json", "ContentUnits/Assets/Download/u.txt",
                               "notes.txt"};
    for (const char* name : hostFiles) FileBytes::Write(persistent / name, "host");
    Engine::Preferences::SetString("ResVersion", "0.9.0");
    const std::string prefs = FileBytes::Read(Engine::Preferences::FilePath());
    ASSERT_FALSE(prefs.empty());
    const std::string entries[] = {
        "SaveFile.db", "Preferences.db",   "ContentCatalogCache/catalog.json", "ContentUnits/Assets/Download/u.txt",
        "notes.txt",   "Other-Video/x.mp4"};
    for (const auto& entry : entries) {
        SCOPED_TRACE(entry);
        FileBytes::Write(persistent / "Japanese-Video/TipAnim.mp4", "old pack");
        WriteZip(bucket / "Japanese-Video.zip", {{"Japanese-Video/TipAnim.mp4", "new"}, {entry, "evil"}});
        world.Capture().Clear();
        LoadZip::LaunchLoads = 0;
        BuildPanel();
        ASSERT_TRUE(Run());
        EXPECT_EQ(LoadZip::LaunchLoads, 0);
        EXPECT_TRUE(tip->activeSelf());
        EXPECT_TRUE(world.Capture().Contains("'" + entry + "'")) << "the console does not name the entry";
        EXPECT_EQ(FileBytes::Read(persistent / "Japanese-Video/TipAnim.mp4"), "old pack");
        for (const char* name : hostFiles) EXPECT_EQ(FileBytes::Read(persistent / name), "host") << name;
        EXPECT_EQ(FileBytes::Read(Engine::Preferences::FilePath()), prefs);
        EXPECT_FALSE(fs::exists(persistent / "Other-Video"));
    }

    // Listed names outside the language folders are neither counted nor deleted.
    WriteZip(bucket / "Japanese-Video.zip", {{"Japanese-Video/TipAnim.mp4", "new"}});
    FileBytes::Write(bucket / "ResVersion.txt",
                     R"({"Version":"2.0.0","ResCount":3,"ResList":[{"name":"Japanese-Video/TipAnim.mp4"},)"
                     R"({"name":"SaveFile.db"},{"name":"ContentUnits/Assets/Download/u.txt"}]})");
    LoadZip::LaunchLoads = 0;
    BuildPanel();
    ASSERT_TRUE(Run());
    EXPECT_EQ(LoadZip::LaunchLoads, 1);
    EXPECT_EQ(FileBytes::Read(persistent / "Japanese-Video/TipAnim.mp4"), "new");
    for (const char* name : hostFiles) EXPECT_EQ(FileBytes::Read(persistent / name), "host") << name;
}

// An archive cut short by a full disk (the partial file on a device that takes nothing): the
// prompt says so, nothing is placed, nothing is left behind.
TEST_F(LoadZipTest, FullDiskWhileTheArchiveArrivesIsToldAsSuch) {
    FileBytes::Write(persistent / "Japanese-Video/TipAnim.mp4", "old pack");
    const fs::path part = persistent / "Japanese-Video.zip.part";
    fs::create_symlink("/dev/full", part);
    BuildPanel();
    ASSERT_TRUE(Run());
    EXPECT_EQ(LoadZip::LaunchLoads, 0);
    EXPECT_TRUE(tip->activeSelf());
    EXPECT_TRUE(world.Capture().Contains("no space left"));
    EXPECT_FALSE(world.Capture().Contains("资源包下载完成"));
    EXPECT_FALSE(fs::exists(fs::symlink_status(part)));
    EXPECT_FALSE(fs::exists(fs::symlink_status(persistent / "Japanese-Video.zip")));
    EXPECT_EQ(FileBytes::Read(persistent / "Japanese-Video/TipAnim.mp4"), "old pack");
}

}  // namespace
