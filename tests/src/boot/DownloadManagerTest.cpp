// The downloader on the frame clock against the local content server: a first download, resumes
// (after a drop, from an earlier run, when the server ignores the range or answers another one),
// files that never verify, retries and giving up, parallel list downloads with shared names,
// Dispose in the middle of a transfer, and the names that download nothing.
#include "tests/src/boot/DownloadFixture.h"

#include "engine/core/Application.h"
#include "engine/core/EveryFrame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/store/Preferences.h"
#include "tools/contentserver/ContentServer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Quarn::BaseAction;
using SingleUpdate = BaseAction<std::string, uint64_t, float>;
using Names = BaseAction<std::string>;

class DownloadManagerTest : public ::testing::Test {
protected:
    explicit DownloadManagerTest(DownloadRows rows = {}) : fx(rows) {
        server = std::make_unique<Tools::ContentServer>(fx.Site());
        EXPECT_TRUE(server->Start());
        fx.SetSourceUrl(server->BaseUrl() + "bundles");
    }
    ~DownloadManagerTest() override {
        Engine::HttpClient::AbortAll();
        server.reset();
    }

    static std::string Key(const std::string& name) { return "bundles/1.0.0/Android/" + name; }
    std::vector<std::string> Ranges(const std::string& name) const {
        std::vector<std::string> ranges;
        for (const auto& r : server->Requests())
            if (r.contentPath == Key(name)) ranges.push_back(r.range);
        return ranges;
    }

    // One single download to its end: "complete", "failed" or "" (neither within the time).
    std::string DownloadOne(const std::string& name, std::vector<uint64_t>* progress = nullptr) {
        std::string outcome;
        fx.manager->BeginDownloadSingle(name, SingleUpdate::From([progress](std::string, uint64_t bytes, float) {
                                            if (progress) progress->push_back(bytes);
                                        }),
                                        Names::From([&](std::string n) { outcome = "complete " + n; }),
                                        Names::From([&](std::string n) { outcome = "failed " + n; }));
        fx.PumpUntil([&] { return !outcome.empty(); });
        return outcome;
    }

    DownloadFixture fx;
    std::unique_ptr<Tools::ContentServer> server;
};

TEST_F(DownloadManagerTest, FirstDownloadIsPlacedUnderItsOwnNameAndForgetsItsResumeRecord) {
    // ".temp" inside the name stays: only the suffix of the temporary file goes.
    const std::string name = "Assets/a.temp/b.temp.bundle";
    const std::string bytes = PatternBytes(300000);
    fx.AddFile(name, bytes);
    FileBytes::Write(fx.Local(name), "an older copy");

    std::vector<uint64_t> progress;
    EXPECT_EQ(DownloadOne(name, &progress), "complete " + name);

    EXPECT_EQ(FileBytes::Read(fx.Local(name)), bytes);
    EXPECT_FALSE(fs::exists(fx.Local(name + ".temp")));
    EXPECT_FALSE(Engine::Preferences::HasKey(name));
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), bytes.size());
    EXPECT_EQ(Ranges(name), std::vector<std::string>{""});
    EXPECT_TRUE(fx.manager->DownloadSingleRoutineList().empty());
    EXPECT_FALSE(fx.manager->IsDownloading(name));
}

// What an earlier run left (a temporary file and its preference) and how the server answers the
// range decide the requests made; the file ends right in every case.
TEST_F(DownloadManagerTest, ResumeTable) {
    const std::string bytes = PatternBytes(120000, 3);
    const std::string md5 = HashText::Md5Upper(HashText::Bytes(bytes));
    std::string lower = md5;
    for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    struct Case {
        const char* label;
        std::optional<std::string> preference;
        Tools::FaultRule fault;
        std::vector<std::string> ranges;
    };
    const std::vector<Case> cases = {
        {"same MD5, other case: resumed", lower, {}, {"bytes=50000-"}},
        {"another MD5: from 0", std::string("0123456789ABCDEF0123456789ABCDEF"), {}, {""}},
        {"no preference: from 0", std::nullopt, {}, {""}},
        {"range ignored (200): rewritten from 0", md5, {.ignoreRange = true}, {"bytes=50000-"}},
        {"wrong Content-Range: restarted", md5, {.wrongRange = true, .times = 1}, {"bytes=50000-", ""}},
        {"416: restarted", md5, {.status = 416, .times = 1}, {"bytes=50000-", ""}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.label);
        const std::string name = "resume/" + std::to_string(i) + ".bundle";
        fx.AddFile(name, bytes);
        FileBytes::Write(fx.Local(name + ".temp"), bytes.substr(0, 50000));
        if (c.preference) Engine::Preferences::SetString(name, *c.preference);
        server->SetFault(Key(name), c.fault);

        EXPECT_EQ(DownloadOne(name), "complete " + name);
        EXPECT_EQ(Ranges(name), c.ranges);
        EXPECT_EQ(FileBytes::Read(fx.Local(name)), bytes);
        EXPECT_FALSE(Engine::Preferences::HasKey(name));
    }
}

TEST_F(DownloadManagerTest, ADroppedTransferResumesFromTheBytesOnDisk) {
    const std::string name = "drop.bundle";
    const std::string bytes = PatternBytes(200000);
    fx.AddFile(name, bytes);
    server->SetFault(Key(name), {.dropAfterBytes = 70000, .times = 1});

    EXPECT_EQ(DownloadOne(name), "complete " + name);
    EXPECT_EQ(Ranges(name), (std::vector<std::string>{"", "bytes=70000-"}));
    EXPECT_EQ(FileBytes::Read(fx.Local(name)), bytes);
}

// Files that arrive but never verify are not kept, not recorded, and reported given up after
// Retry attempts, each noticed only after the retry pause.
TEST_F(DownloadManagerTest, FilesThatNeverVerifyAreGivenUpAfterTheRetries) {
    const std::string bytes = PatternBytes(40000);
    const std::string md5 = HashText::Md5Upper(HashText::Bytes(bytes));
    struct Case {
        const char* label;
        AssetBundleInfoEntity listed;  // name filled below
        Tools::FaultRule fault;
        bool tempKept;
    };
    const std::vector<Case> cases = {
        {"wrong bytes, right length", {"", md5, bytes.size()}, {.wrongBytes = true}, false},
        {"body longer than listed", {"", md5, bytes.size() - 1000}, {}, false},
        {"wrong MD5 listed", {"", "00000000000000000000000000000000", bytes.size()}, {}, false},
        {"server error", {"", md5, bytes.size()}, {.status = 500}, true},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.label);
        const std::string name = "bad/" + std::to_string(i) + ".bundle";
        FileBytes::Write(fx.Served(name), bytes);
        auto entry = c.listed;
        entry.AssetBundleName = name;
        fx.List(entry);
        server->SetFault(Key(name), c.fault);

        const float start = Engine::Time::time();
        EXPECT_EQ(DownloadOne(name), "failed " + name);
        EXPECT_EQ(Ranges(name).size(), 3u);
        EXPECT_GE(Engine::Time::time() - start, 2 * 2.0f);  // two pauses of RetryInterval
        EXPECT_FALSE(fs::exists(fx.Local(name)));
        EXPECT_EQ(fs::exists(fx.Local(name + ".temp")), c.tempKept);
        EXPECT_EQ(Engine::Preferences::HasKey(name), c.tempKept);
        EXPECT_TRUE(fx.manager->DownloadSingleRoutineList().empty());
    }
    // The routine that gave up goes back to the pool; on its next file it has its full budget
    // again: two failures and a success.
    const std::string name = "after.bundle";
    fx.AddFile(name, bytes);
    server->SetFault(Key(name), {.status = 503, .times = 2});
    EXPECT_EQ(DownloadOne(name), "complete " + name);
    EXPECT_EQ(Ranges(name).size(), 3u);
}

// The server's file is shorter than the temporary one: its 416 (no body) drops the temporary file,
// and the next attempts start from 0; the file never verifies, so it is given up in the end.
TEST_F(DownloadManagerTest, ARangePastTheServersFileStartsOver) {
    const std::string name = "stale.bundle";
    const std::string bytes = PatternBytes(120000);
    FileBytes::Write(fx.Served(name), bytes.substr(0, 40000));
    const auto entry = fx.List({name, HashText::Md5Upper(HashText::Bytes(bytes)), bytes.size()});
    FileBytes::Write(fx.Local(name + ".temp"), bytes.substr(0, 50000));
    Engine::Preferences::SetString(name, entry.MD5);
    EXPECT_EQ(DownloadOne(name), "failed " + name);
    EXPECT_EQ(Ranges(name), (std::vector<std::string>{"bytes=50000-", "", ""}));
    EXPECT_FALSE(fs::exists(fx.Local(name)));
}

TEST_F(DownloadManagerTest, TwoRequestsForOneNameShareOneTransfer) {
    const std::string name = "shared.bundle";
    fx.AddFile(name, PatternBytes(100000));
    server->SetFault(Key(name), {.chunkPauseMs = 2});
    std::vector<std::string> heard;
    std::vector<uint64_t> secondProgress;
    for (int i = 0; i < 2; ++i)
        fx.manager->BeginDownloadSingle(name, SingleUpdate::From([&, i](std::string, uint64_t bytes, float) {
                                            if (i == 1) secondProgress.push_back(bytes);
                                        }),
                                        Names::From([&, i](std::string n) { heard.push_back(n + std::to_string(i)); }));
    EXPECT_EQ(fx.manager->DownloadSingleRoutineList().size(), 1u);
    ASSERT_TRUE(fx.PumpUntil([&] { return heard.size() == 2; }));
    EXPECT_EQ(heard, (std::vector<std::string>{"shared.bundle0", "shared.bundle1"}));
    EXPECT_EQ(Ranges(name).size(), 1u);
    ASSERT_FALSE(secondProgress.empty());
    EXPECT_EQ(secondProgress.back(), 100000u);
}

TEST_F(DownloadManagerTest, NamesThatDownloadNothing) {
    // Unknown: logged, no callback, no request.
    bool called = false;
    fx.manager->BeginDownloadSingle("missing.bundle", {}, Names::From([&](std::string) { called = true; }),
                                    Names::From([&](std::string) { called = true; }));
    fx.StepFrames(5);
    EXPECT_FALSE(called);
    EXPECT_TRUE(fx.world.Capture().Contains("无效资源包=>missing.bundle"));
    EXPECT_TRUE(server->Requests().empty());

    // Listed, but not a name that may become a path: given up at once, nothing written outside.
    fx.List({"../outside.bundle", "00", 10});
    EXPECT_EQ(DownloadOne("../outside.bundle"), "failed ../outside.bundle");
    EXPECT_FALSE(fs::exists(fx.world.PersistentDataPath().parent_path() / "outside.bundle.temp"));
    EXPECT_TRUE(server->Requests().empty());

    // A list with nothing known completes in the next tick, after an update of (0, 0, 0, 0).
    std::vector<std::string> heard;
    fx.manager->BeginDownloadMulit(
        {"missing.bundle", "other.bundle"},
        BaseAction<int32_t, int32_t, uint64_t, uint64_t>::From([&](int32_t d, int32_t n, uint64_t b, uint64_t t) {
            heard.push_back(fmt::format("{}/{} {}/{}", d, n, b, t));
        }),
        BaseAction<>::From([&] { heard.push_back("complete"); }));
    EXPECT_TRUE(heard.empty());
    fx.StepFrames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"0/0 0/0", "complete"}));
    EXPECT_TRUE(fx.manager->DownloadMulitRoutineList().empty());
}

class DownloadListTest : public DownloadManagerTest {
protected:
    DownloadListTest() : DownloadManagerTest(DownloadRows{.routines = 2}) {}
};

TEST_F(DownloadListTest, RoutinesShareTheListAndASharedNameIsFetchedOnce) {
    std::list<std::string> names;
    uint64_t total = 0;
    for (int i = 0; i < 5; ++i) {
        const std::string name = "list/" + std::to_string(i) + ".bundle";
        fx.AddFile(name, PatternBytes(60000 + i * 1000, i));
        total += 60000 + i * 1000;
        names.push_back(name);
        server->SetFault(Key(name), {.chunkPauseMs = 2});
    }
    names.push_back("list/unknown.bundle");
    names.push_back("list/1.bundle");  // a repeat

    std::vector<std::string> updates;
    int completions = 0;
    fx.manager->BeginDownloadMulit(
        names,
        BaseAction<int32_t, int32_t, uint64_t, uint64_t>::From([&](int32_t d, int32_t n, uint64_t b, uint64_t t) {
            EXPECT_LE(b, t);
            updates.push_back(fmt::format("{}/{} {}/{}", d, n, b, t));
        }),
        BaseAction<>::From([&] { ++completions; }));
    // A single download of a name the list is fetching joins it.
    std::string single;
    fx.manager->BeginDownloadSingle("list/0.bundle", {}, Names::From([&](std::string n) { single = n; }));
    EXPECT_EQ(fx.manager->DownloadSingleRoutineList().size(), 0u);
    ASSERT_EQ(fx.manager->DownloadMulitRoutineList().size(), 1u);
    EXPECT_EQ(fx.manager->DownloadMulitRoutineList().front()->RunningRoutines(), 2u);

    ASSERT_TRUE(fx.PumpUntil([&] { return completions > 0 && !single.empty(); }));
    fx.StepFrames(3);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(single, "list/0.bundle");
    EXPECT_LE(server->MaxConcurrent(), 2);
    for (const auto& name : names) {
        if (name == "list/unknown.bundle") continue;
        EXPECT_EQ(Ranges(name).size(), 1u) << name;
        EXPECT_TRUE(fs::exists(fx.Local(name))) << name;
    }
    ASSERT_GE(updates.size(), 2u);
    EXPECT_EQ(updates.back(), fmt::format("5/5 {}/{}", total, total));
    EXPECT_TRUE(fx.manager->DownloadMulitRoutineList().empty());
}

// On the wall-clock frame loop a routine whose file is in place hands the next name on at once, in
// the wait between frames: the list takes far fewer frames than files per routine.
TEST_F(DownloadListTest, TransfersGoOnBetweenFrames) {
    constexpr int kFiles = 24;
    std::list<std::string> names;
    for (int i = 0; i < kFiles; ++i) {
        names.push_back("frames/" + std::to_string(i) + ".bundle");
        fx.AddFile(names.back(), PatternBytes(2000, i));
    }
    auto* ticker = Engine::GameObject::Create("DownloadTicker");
    Engine::EveryFrame::Subscribe(Engine::Ref<Engine::Object>(ticker), [this] { fx.manager->OnUpdate(); });
    std::string last;
    fx.manager->BeginDownloadMulit(
        names, BaseAction<int32_t, int32_t, uint64_t, uint64_t>::From([&](int32_t d, int32_t n, uint64_t, uint64_t) {
            last = fmt::format("{}/{}", d, n);
        }),
        BaseAction<>::From([] { Engine::Application::Quit(); }));
    Engine::Time::SetTargetFrameRate(10);
    const int frames = Engine::Player::RunRealtime(200);
    EXPECT_EQ(last, "24/24");
    EXPECT_LT(frames, kFiles / 2 / 2);
    EXPECT_LE(server->MaxConcurrent(), 2);
    for (const auto& name : names) EXPECT_TRUE(fs::exists(fx.Local(name))) << name;
}

TEST_F(DownloadListTest, AListWithAFileGivenUpEndsWithItsNames) {
    fx.AddFile("ok.bundle", PatternBytes(1000));
    fx.AddFile("bad.bundle", PatternBytes(1000));
    server->SetFault(Key("bad.bundle"), {.status = 404});
    std::vector<std::string> failed;
    bool completed = false;
    fx.manager->BeginDownloadMulit(
        {"ok.bundle", "bad.bundle"}, {}, BaseAction<>::From([&] { completed = true; }),
        BaseAction<std::vector<std::string>>::From([&](std::vector<std::string> names) { failed = std::move(names); }));
    ASSERT_TRUE(fx.PumpUntil([&] { return completed || !failed.empty(); }));
    EXPECT_FALSE(completed);
    EXPECT_EQ(failed, std::vector<std::string>{"bad.bundle"});
    EXPECT_TRUE(fs::exists(fx.Local("ok.bundle")));
}

TEST_F(DownloadManagerTest, DisposeAbortsTheTransferAndANewDownloaderResumesIt) {
    const std::string name = "slow.bundle";
    const std::string bytes = PatternBytes(400000);
    fx.AddFile(name, bytes);
    server->SetChunkSize(8192);
    server->SetFault(Key(name), {.chunkPauseMs = 5, .times = 1});
    bool called = false;
    fx.manager->BeginDownloadSingle(name, {}, Names::From([&](std::string) { called = true; }));
    ASSERT_TRUE(fx.PumpUntil([&] {
        std::error_code ec;
        return fs::file_size(fx.Local(name + ".temp"), ec) > 50000 && !ec;
    }));
    fx.manager->Dispose();
    EXPECT_EQ(Engine::HttpClient::ActiveCount(), 0);
    const auto kept = fs::file_size(fx.Local(name + ".temp"));
    fx.StepFrames(20);
    EXPECT_FALSE(called);
    EXPECT_EQ(fs::file_size(fx.Local(name + ".temp")), kept);  // nothing written after the abort
    EXPECT_TRUE(Engine::Preferences::HasKey(name));

    // The next run: a new downloader, the same preferences.
    fx.manager = std::make_shared<Quarn::DownloadManager>();
    fx.manager->Init();
    EXPECT_EQ(DownloadOne(name), "complete " + name);
    EXPECT_EQ(Ranges(name).back(), "bytes=" + std::to_string(kept) + "-");
    EXPECT_EQ(FileBytes::Read(fx.Local(name)), bytes);
}

TEST(DownloadManagerSettings, ARoutineCountBelowOneReadsOneWithAWarning) {
    DownloadFixture fx(DownloadRows{.flushKiB = 8, .routines = 0, .retry = 4, .retryInterval = 7});
    EXPECT_EQ(fx.manager->DownloadRoutineCount(), 1);
    EXPECT_TRUE(fx.world.Capture().Contains("Download_RoutineCount"));
    EXPECT_EQ(fx.manager->FlushSize(), 8);
    EXPECT_EQ(fx.manager->Retry(), 4);
    EXPECT_EQ(fx.manager->RetryInterval(), 7);
}

}  // namespace
