// The catalog in remote mode against the local content server, on the frame clock: catalog check
// and update with the hash, download sizes, downloads checked file by file, loads from the cache
// or the packaged content, and the faults a download must survive.
#include "engine/content/Catalog.h"
#include "engine/content/Sha256.h"
#include "engine/core/StagedFile.h"
#include "engine/net/HttpClient.h"
#include "tools/contentserver/ContentServer.h"

#include "tests/support/FileBytes.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <limits>
#include <optional>
#include <vector>

namespace fs = std::filesystem;
using namespace Engine;

namespace {

// The names in a folder that belong to A.txt (none when the folder is missing).
std::vector<std::string> EntriesOfA(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (e.path().filename().string().starts_with("A.txt")) names.push_back(e.path().filename().string());
    return names;
}

// Size and digest are computed from the bytes that are also written to disk, so an entry matches
// its file until a test changes one of them.
CatalogEntry EntryFor(const std::string& address, const std::string& bytes, const std::string& unit,
                      std::vector<std::string> labels = {}, std::vector<std::string> deps = {}) {
    CatalogEntry e;
    e.address = address;
    e.type = "Text";
    e.size = static_cast<int64_t>(bytes.size());
    e.sha256 = Sha256::Hex(bytes);
    e.unit = unit;
    e.labels = std::move(labels);
    e.dependencies = std::move(deps);
    return e;
}

// A server folder with a catalog of three remote files in two units ("ui" needs "common") and one
// shipped file, and a packaged folder with an older catalog and the shipped file.
class RemoteCatalog : public ::testing::Test {
protected:
    void SetUp() override {
        root = world.PersistentDataPath().parent_path() / "remote-catalog";
        fs::remove_all(root);
        const fs::path res = root / "server/Res";
        files = {{"Assets/Download/UI/A.txt", std::string(40000, 'a')},
                 {"Assets/Download/UI/B.txt", std::string(20000, 'b')},
                 {"Assets/Download/Common/C.txt", std::string(30000, 'c')},
                 {"Assets/Shipped/S.txt", "shipped"}};
        CatalogData data;
        data.units = {{"common", 30000, true}, {"ui", 60000, true}, {"base", 7, false}};
        data.entries = {EntryFor("Assets/Download/UI/A.txt", files[0].second, "ui", {"UI"}, {"common"}),
                        EntryFor("Assets/Download/UI/B.txt", files[1].second, "ui", {"UI"}),
                        EntryFor("Assets/Download/Common/C.txt", files[2].second, "common", {"Common"}),
                        EntryFor("Assets/Shipped/S.txt", files[3].second, "base")};
        for (const auto& [address, bytes] : files) FileBytes::Write(res / address, bytes);
        catalogText = CatalogFile::Write(data);
        FileBytes::Write(res / "catalog.json", catalogText);
        FileBytes::Write(res / "catalog.hash", Sha256::Hex(catalogText) + "\n");

        CatalogData old;
        old.units = {{"base", 7, false}};
        old.entries = {EntryFor("Assets/Shipped/S.txt", files[3].second, "base")};
        FileBytes::Write(root / "packaged/catalog.json", CatalogFile::Write(old));
        FileBytes::Write(root / "packaged/Assets/Shipped/S.txt", files[3].second);

        server = std::make_unique<Tools::ContentServer>(root / "server");
        ASSERT_TRUE(server->Start());
        settings.baseUrl = server->BaseUrl() + "content/?path=Res/";
        settings.cacheFolder = world.PersistentDataPath() / RemoteCatalogSettings::kCacheFolderName;
        settings.unitFolder = world.PersistentDataPath() / "ContentUnits";
        settings.packagedRoot = root / "packaged";
        settings.maxConcurrent = 2;
    }
    void TearDown() override {
        Catalog::Shutdown();
        HttpClient::AbortAll();
        server.reset();
        fs::remove_all(root);
    }

    // Steps frames until the handle is done and returns false after ms milliseconds. The limit is
    // wall-clock time because the transfers run in real time and no fixed number of frames would
    // cover them.
    template <class H>
    bool Pump(const H& handle, int ms = 10000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end) {
            world.Step(0);
            if (handle.IsDone()) {
                // One more frame lets callbacks and other work that follows completion run before
                // the caller looks.
                world.Step(0);
                return true;
            }
            // Waits briefly for network activity instead of spinning through empty frames.
            HttpClient::WaitForActivity(10);
        }
        return false;
    }

    // Initialises, checks and updates; the catalog then serves the server's catalog.
    void InitAndUpdate() {
        // A failed ASSERT leaves only this helper and not the calling test, which then goes on
        // with the catalog it has.
        Catalog::InitializeRemote(settings);
        // Passing false leaves the handle open after it completes, so its result can be read; it
        // is released by hand below.
        auto check = Catalog::CheckForCatalogUpdates(false);
        ASSERT_TRUE(Pump(check));
        ASSERT_EQ(check.Status(), AsyncOperationStatus::Succeeded) << check.ErrorText();
        ASSERT_EQ(check.Result()->ids, std::vector<std::string>{"main"});
        auto update = Catalog::UpdateCatalogs(check.Result()->ids, false);
        ASSERT_TRUE(Pump(update));
        ASSERT_EQ(update.Status(), AsyncOperationStatus::Succeeded) << update.ErrorText();
        // Taken before the release, since a released handle no longer gives a result.
        locators = update.Result()->locators;
        Catalog::Release(check);
        Catalog::Release(update);
    }

    // Returns the bytes still to be fetched for the keys, so the answer falls to 0 once their
    // files are in place. It uses EXPECT because a fatal assertion is allowed only in functions
    // that return void.
    int64_t SizeOf(const std::vector<std::string>& keys) {
        auto h = Catalog::GetDownloadSizeAsync(keys);
        EXPECT_TRUE(Pump(h));
        const int64_t size = h.DownloadSize();
        Catalog::Release(h);
        return size;
    }

    TestWorld world;
    fs::path root;
    // The order A, B, C, S matters: tests pick the contents by index.
    std::vector<std::pair<std::string, std::string>> files;
    // The exact text served, kept to compare with the cached copy and the active hash.
    std::string catalogText;
    std::unique_ptr<Tools::ContentServer> server;
    RemoteCatalogSettings settings;
    std::vector<ResourceLocator> locators;
};

TEST_F(RemoteCatalog, UpdateDownloadLoadFromCacheAndNothingTwice) {
    InitAndUpdate();
    EXPECT_EQ(Catalog::ActiveCatalogHash(), Sha256::Hex(catalogText));
    EXPECT_EQ(FileBytes::Read(settings.cacheFolder / "catalog.json"), catalogText);
    ASSERT_EQ(locators.size(), 1u);
    EXPECT_EQ(locators[0].keys,
              (std::vector<std::string>{"Assets/Download/UI/A.txt", "Assets/Download/UI/B.txt",
                                        "Assets/Download/Common/C.txt", "Assets/Shipped/S.txt", "UI", "Common"}));

    // "UI" needs its own unit and "common"; the shipped unit is never counted.
    EXPECT_EQ(SizeOf({"UI"}), 90000);
    EXPECT_EQ(SizeOf({"Common", "Assets/Shipped/S.txt"}), 30000);

    server->SetChunkSize(4096);
    auto download = Catalog::DownloadDependenciesAsync({"UI"}, MergeMode::Union, false);
    std::vector<float> percents;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!download.IsDone() && std::chrono::steady_clock::now() < end) {
        world.Step(0);
        percents.push_back(download.GetDownloadStatus().Percent());
        HttpClient::WaitForActivity(10);
    }
    world.Step(0);
    ASSERT_EQ(download.Status(), AsyncOperationStatus::Succeeded) << download.ErrorText();
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    EXPECT_EQ(download.GetDownloadStatus().TotalBytes, 90000);
    EXPECT_EQ(download.GetDownloadStatus().DownloadedBytes, 90000);
    EXPECT_FLOAT_EQ(download.Percent(), 1.0f);
    EXPECT_LE(server->MaxConcurrent(), 2);
    Catalog::Release(download);
    EXPECT_EQ(SizeOf({"UI"}), 0);

    // Loads read the downloaded file; the shipped one comes from the packaged folder.
    auto a = Catalog::LoadAsset<TextAsset>("Assets/Download/UI/A.txt");
    ASSERT_EQ(a.Status(), AsyncOperationStatus::Succeeded) << a.ErrorText();
    EXPECT_EQ(a.Result()->text(), files[0].second);
    auto s = Catalog::LoadAsset<TextAsset>("Assets/Shipped/S.txt");
    EXPECT_EQ(s.Result()->text(), "shipped");
    Catalog::Release(a);
    Catalog::Release(s);

    // A new start reads the cached catalog: no update, nothing to fetch, no request for a file.
    server->ClearRequests();
    Catalog::InitializeRemote(settings);
    EXPECT_EQ(Catalog::ActiveCatalogHash(), Sha256::Hex(catalogText));
    auto check = Catalog::CheckForCatalogUpdates();
    ASSERT_TRUE(Pump(check));
    EXPECT_TRUE(check.Result() == nullptr || check.Result()->ids.empty());
    auto again = Catalog::DownloadDependenciesAsync({"UI"}, MergeMode::Union, true);
    ASSERT_TRUE(Pump(again));
    EXPECT_EQ(again.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(server->RequestCount("Res/Assets/Download/UI/A.txt"), 0);
}

// Every way a file can arrive wrong: it is never placed, the file of its unit placed before it
// goes too, the download stops (the next unit is not fetched) and fails naming the file, and a
// load does not read it.
TEST_F(RemoteCatalog, FileFailingItsCheckIsNeverKept) {
    struct Case {
        const char* name;
        Tools::FaultRule rule;
        const char* error;
        bool fullDisk = false;  // the partial file on a device that takes nothing
    };
    const Case cases[] = {
        {"wrong bytes", {.wrongBytes = true}, "SHA-256"},
        {"dropped body", {.dropAfterBytes = 1000}, "failed: "},
        {"not found", {.status = 404}, "404"},
        {"server error", {.status = 500}, "500"},
        {"full disk", {}, "no space left", true},
    };
    InitAndUpdate();
    settings.maxConcurrent = 1;  // catalog order: A is placed, then B fails, C never starts
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(settings.unitFolder);
        server->ClearFaults();
        server->ClearRequests();
        server->SetFault("Res/Assets/Download/UI/B.txt", c.rule);
        // The full device stands behind the ".part" name, so the file is staged under that name.
        std::optional<StagedFile::NamedOnlyForTests> named;
        if (c.fullDisk) {
            named.emplace();
            fs::create_directories(settings.unitFolder / "Assets/Download/UI");
            fs::create_symlink("/dev/full", settings.unitFolder / "Assets/Download/UI/B.txt.part");
        }
        Catalog::InitializeRemote(settings);
        auto d = Catalog::DownloadDependenciesAsync({"UI"}, MergeMode::Union, false);
        ASSERT_TRUE(Pump(d));
        EXPECT_EQ(d.Status(), AsyncOperationStatus::Failed);
        EXPECT_NE(d.ErrorText().find("download of 'Assets/Download/UI/B.txt' failed"), std::string::npos);
        EXPECT_NE(d.ErrorText().find(c.error), std::string::npos) << d.ErrorText();
        Catalog::Release(d);
        const fs::path b = settings.unitFolder / "Assets/Download/UI/B.txt";
        EXPECT_FALSE(fs::exists(fs::symlink_status(b)));
        EXPECT_FALSE(fs::exists(fs::symlink_status(b.string() + ".part")));
        EXPECT_FALSE(fs::exists(settings.unitFolder / "Assets/Download/UI/A.txt"));
        EXPECT_EQ(server->RequestCount("Res/Assets/Download/Common/C.txt"), 0);
        auto load = Catalog::LoadAsset<TextAsset>("Assets/Download/UI/B.txt");
        EXPECT_EQ(load.Status(), AsyncOperationStatus::Failed);
    }
}

// In both forms of staging: an unnamed file shows nowhere; a ".part" shows while it is written.
TEST_F(RemoteCatalog, ReleasedDownloadStopsAndLeavesNoPartialFile) {
    InitAndUpdate();
    server->SetChunkSize(1024);
    server->SetFault("Res/Assets/Download/UI/A.txt", {.chunkPauseMs = 50});
    for (const bool unnamed : {true, false}) {
        SCOPED_TRACE(unnamed ? "unnamed file" : "named .part file");
        std::optional<StagedFile::NamedOnlyForTests> named;
        if (!unnamed) named.emplace();
        fs::remove_all(settings.unitFolder);
        Catalog::InitializeRemote(settings);
        auto d = Catalog::DownloadDependenciesAsync({"Assets/Download/UI/A.txt"}, MergeMode::Union, false);
        bool completed = false;
        d.Completed([&](const auto&) { completed = true; });
        const fs::path folder = settings.unitFolder / "Assets/Download/UI";
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (d.GetDownloadStatus().DownloadedBytes == 0 && std::chrono::steady_clock::now() < end) {
            world.Step(0);
            HttpClient::WaitForActivity(10);
        }
        ASSERT_GT(d.GetDownloadStatus().DownloadedBytes, 0);
        // (B, of A's unit, comes too, and may be placed before the release.)
        const std::vector<std::string> staged =
            unnamed ? std::vector<std::string>{} : std::vector<std::string>{"A.txt.part"};
        EXPECT_EQ(EntriesOfA(folder), staged);
        Catalog::Release(d);
        world.StepFrames(3);
        EXPECT_FALSE(completed);
        EXPECT_EQ(EntriesOfA(folder), std::vector<std::string>{});
        EXPECT_EQ(Catalog::OpenOperationCount(), 0);
    }
}

TEST_F(RemoteCatalog, TamperedCacheIsNotLoadedAndCountsAsMissing) {
    InitAndUpdate();
    auto d = Catalog::DownloadDependenciesAsync({"Assets/Download/UI/B.txt"}, MergeMode::Union, true);
    ASSERT_TRUE(Pump(d));
    FileBytes::Write(settings.unitFolder / "Assets/Download/UI/B.txt", std::string(20000, 'x'));  // same length
    auto load = Catalog::LoadAsset<TextAsset>("Assets/Download/UI/B.txt");
    EXPECT_EQ(load.Status(), AsyncOperationStatus::Failed);
    EXPECT_EQ(SizeOf({"Assets/Download/UI/B.txt"}), 20000);
}

TEST_F(RemoteCatalog, CatalogNotMatchingItsHashIsRefused) {
    FileBytes::Write(root / "server/Res/catalog.json", catalogText + " ");
    Catalog::InitializeRemote(settings);
    const std::string before = Catalog::ActiveCatalogHash();
    auto update = Catalog::UpdateCatalogs({"main"}, false);
    ASSERT_TRUE(Pump(update));
    EXPECT_EQ(update.Status(), AsyncOperationStatus::Failed);
    EXPECT_NE(update.ErrorText().find("does not match its hash"), std::string::npos);
    EXPECT_EQ(Catalog::ActiveCatalogHash(), before);
    EXPECT_FALSE(fs::exists(settings.cacheFolder / "catalog.json"));
    EXPECT_EQ(Catalog::FindEntry("Assets/Download/UI/A.txt"), nullptr);
    Catalog::Release(update);

    // A hash that is not a digest, and a failing hash request, fail the check.
    for (const auto& [rule, body] : {std::pair{Tools::FaultRule{.status = 500}, ""}, {Tools::FaultRule{}, "nope"}}) {
        server->ClearFaults();
        if (rule.status) server->SetFault("Res/catalog.hash", rule);
        if (*body) FileBytes::Write(root / "server/Res/catalog.hash", body);
        auto check = Catalog::CheckForCatalogUpdates(false);
        ASSERT_TRUE(Pump(check));
        EXPECT_EQ(check.Status(), AsyncOperationStatus::Failed);
        Catalog::Release(check);
    }
}

}  // namespace

// A server's catalog may list sizes whose sum does not fit: the size and the download's total
// stop at the largest count, the percent stays within 0..1 and the file that does not match its
// listed size fails the download.
TEST_F(RemoteCatalog, SizesTooLargeToAddUpStopAtTheLargestCount) {
    constexpr int64_t kHuge = std::numeric_limits<int64_t>::max() / 2 + 1;
    CatalogData data;
    data.units = {{"huge", kHuge, true}};
    data.entries = {EntryFor("Assets/Download/UI/A.txt", files[0].second, "huge", {"Huge"}),
                    EntryFor("Assets/Download/UI/B.txt", files[1].second, "huge", {"Huge"})};
    for (auto& e : data.entries) e.size = kHuge;
    catalogText = CatalogFile::Write(data);
    FileBytes::Write(root / "server/Res/catalog.json", catalogText);
    FileBytes::Write(root / "server/Res/catalog.hash", Sha256::Hex(catalogText));
    InitAndUpdate();

    EXPECT_EQ(SizeOf({"Huge"}), std::numeric_limits<int64_t>::max());
    auto d = Catalog::DownloadDependenciesAsync({"Huge"}, MergeMode::Union, false);
    EXPECT_EQ(d.GetDownloadStatus().TotalBytes, std::numeric_limits<int64_t>::max());
    EXPECT_GE(d.GetDownloadStatus().Percent(), 0.0f);
    EXPECT_LE(d.GetDownloadStatus().Percent(), 1.0f);
    ASSERT_TRUE(Pump(d));
    EXPECT_EQ(d.Status(), AsyncOperationStatus::Failed);
    EXPECT_NE(d.ErrorText().find("listed"), std::string::npos) << d.ErrorText();
    Catalog::Release(d);
}

// An updated catalog that cannot be put in the cache folder is still served, and the failure is
// told (a folder stands where the cached catalog goes).
TEST_F(RemoteCatalog, UpdatedCatalogThatCannotBeCachedIsToldAndLeavesNoPartialFile) {
    FileBytes::Write(settings.cacheFolder / "catalog.json/blocker", "x");
    InitAndUpdate();
    EXPECT_EQ(Catalog::ActiveCatalogHash(), Sha256::Hex(catalogText));
    EXPECT_TRUE(world.Capture().Contains("could not be stored"));
    EXPECT_FALSE(fs::exists(settings.cacheFolder / "catalog.json.part"));

    // A full disk: told with its reason, and no cached catalog is put in place.
    Catalog::Shutdown();
    fs::remove_all(settings.cacheFolder);
    fs::create_directories(settings.cacheFolder);
    fs::create_symlink("/dev/full", settings.cacheFolder / "catalog.json.part");
    world.Capture().Clear();
    InitAndUpdate();
    EXPECT_EQ(Catalog::ActiveCatalogHash(), Sha256::Hex(catalogText));
    EXPECT_TRUE(world.Capture().Contains("no space left"));
    EXPECT_FALSE(fs::exists(fs::symlink_status(settings.cacheFolder / "catalog.json")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(settings.cacheFolder / "catalog.json.part")));
}

// Two downloads whose units overlap, at once: both end well, the shared unit's file is fetched
// once and is whole.
TEST_F(RemoteCatalog, OverlappingDownloadsAtOnceBothSucceed) {
    InitAndUpdate();
    server->SetChunkSize(1024);
    server->SetFault("Res/Assets/Download/Common/C.txt", {.chunkPauseMs = 5});
    auto first = Catalog::DownloadDependenciesAsync({"Common"}, MergeMode::Union, false);
    world.Step(0);
    HttpClient::WaitForActivity(20);
    world.Step(0);
    auto second = Catalog::DownloadDependenciesAsync({"UI"}, MergeMode::Union, false);
    ASSERT_TRUE(Pump(first));
    ASSERT_TRUE(Pump(second));
    EXPECT_EQ(first.Status(), AsyncOperationStatus::Succeeded) << first.ErrorText();
    EXPECT_EQ(second.Status(), AsyncOperationStatus::Succeeded) << second.ErrorText();
    EXPECT_EQ(FileBytes::Read(settings.unitFolder / "Assets/Download/Common/C.txt"), files[2].second);
    EXPECT_FALSE(fs::exists(settings.unitFolder / "Assets/Download/Common/C.txt.part"));
    EXPECT_EQ(server->RequestCount("Res/Assets/Download/Common/C.txt"), 1);
    Catalog::Release(first);
    Catalog::Release(second);
    EXPECT_EQ(SizeOf({"UI"}), 0);
}

// Operations in flight when the catalog shuts down end as failed, their callbacks run, and the
// download leaves no partial file.
TEST_F(RemoteCatalog, OperationsInFlightAtShutdownEndAsFailed) {
    InitAndUpdate();
    server->SetChunkSize(1024);
    server->SetFault("Res/catalog.hash", {.delayMs = 300});
    server->SetFault("Res/Assets/Download/Common/C.txt", {.chunkPauseMs = 20});
    auto check = Catalog::CheckForCatalogUpdates(false);
    auto update = Catalog::UpdateCatalogs({"main"}, false);
    auto download = Catalog::DownloadDependenciesAsync({"Common"}, MergeMode::Union, false);
    int completed = 0;
    check.Completed([&](const auto&) { ++completed; });
    update.Completed([&](const auto&) { ++completed; });
    download.Completed([&](const auto&) { ++completed; });
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (download.GetDownloadStatus().DownloadedBytes == 0 && std::chrono::steady_clock::now() < end) {
        world.Step(0);
        HttpClient::WaitForActivity(10);
    }
    ASSERT_FALSE(download.IsDone());
    Catalog::Shutdown();
    world.StepFrames(2);
    EXPECT_EQ(completed, 3);
    for (const auto* op : {check.Operation().get(), update.Operation().get(), download.Operation().get()}) {
        EXPECT_TRUE(op->done);
        EXPECT_EQ(op->status, AsyncOperationStatus::Failed);
    }
    EXPECT_FALSE(fs::exists(settings.unitFolder / "Assets/Download/Common/C.txt.part"));
    Catalog::Release(check);
    Catalog::Release(update);
    Catalog::Release(download);
}
