/*
 * Runs the version check from its start to Preload or to a stop, and compares what it did with
 * what the lists called for. A test first lays out the local, packaged and server lists with their
 * files, then calls RunRoad, and then reads the outcome from the downloader's requests, the
 * persistent folder, the saved version and the recorded events. The order matters, because the run
 * works on whatever lists it finds when it starts. A new fixture for each case keeps requests and
 * events apart, while the repeated-run and script tests reuse one on purpose to see what a first
 * run leaves behind.
 */
#include <gtest/gtest.h>

#include "engine/script/LuaEnv.h"
#include "src/script/ScriptBindings.h"
#include "tests/src/resources/BundleRoadFixture.h"
#include "tests/support/LuaRun.h"

using Quarn::SysEventId;
using Strings = std::vector<std::string>;
using Ids = std::vector<uint16_t>;

namespace {

// EventIds folds repeats of the same event in a row, so this fits a download of one file as well
// as of many.
const Ids kDownloaded = {SysEventId::CheckVersionBeginDownload, SysEventId::CheckVersionDownloadUpdate,
                         SysEventId::CheckVersionDownloadComplete};
// With an empty download list the start and the completion are still announced, but no progress
// comes between them.
const Ids kNothingToDownload = {SysEventId::CheckVersionBeginDownload, SysEventId::CheckVersionDownloadComplete};

bool Exists(const std::filesystem::path& p) {
    return std::filesystem::exists(p);
}

// Every row of the comparison at once: local 0.9 against server 1.0, with a packaged list.
TEST(BundleRoad, ComparisonDeletesAndDownloadsByRow) {
    // The names tell the rows. "abc" against the server's "ABC" counts as equal, so that file
    // stays. "local-only" is missing from the server list, so its file goes. Both "changed" names
    // differ from the server, and whether the package holds the current MD5 decides between
    // deleting the old file and downloading a new one.
    BundleRoadFixture road;
    road.LocalList("0.9", {Bundle("same-md5-other-case", "abc"), Bundle("local-only", "l1"),
                           Bundle("changed-package-current", "old"), Bundle("changed-no-package", "old")});
    // Old files have to exist, or the checks for deletion below would pass without anything being
    // deleted.
    for (const char* name : {"same-md5-other-case", "local-only", "changed-package-current", "changed-no-package"})
        WriteFile(road.Persistent() / name, std::string("old ") + name);
    // The packaged MD5s are in upper case and the server's in lower case, so a match here also
    // shows that the package comparison ignores case.
    road.PackageList("0.8", {Bundle("changed-package-current", "NEW-C"), Bundle("first-package-current", "NEW-E")});
    road.ServeList("1.0", {Bundle("same-md5-other-case", "ABC"), Bundle("changed-package-current", "new-c"),
                           Bundle("changed-no-package", "new-d"), Bundle("first-package-current", "new-e", true),
                           Bundle("first-not-local", "new-f", true), Bundle("not-first-not-local", "new-g")});
    // The last two files are on offer although they should not be fetched, so their absence later
    // means they were not requested, not that they were missing.
    for (const char* name : {"changed-no-package", "first-not-local", "first-package-current", "not-first-not-local"})
        road.ServerFile(name, std::string("new ") + name);

    road.RunRoad();

    // A changed bundle is fetched even without the first-data flag. A bundle that is not local is
    // fetched only if it has the flag and the package does not hold it.
    EXPECT_EQ(road.downloader->requested, (Strings{"changed-no-package", "first-not-local"}));
    EXPECT_TRUE(Exists(road.Persistent() / "same-md5-other-case"));
    EXPECT_FALSE(Exists(road.Persistent() / "local-only"));
    EXPECT_FALSE(Exists(road.Persistent() / "changed-package-current"));
    EXPECT_EQ(ReadFile(road.Persistent() / "changed-no-package"), "new changed-no-package");
    EXPECT_FALSE(Exists(road.Persistent() / "first-package-current"));
    EXPECT_FALSE(Exists(road.Persistent() / "not-first-not-local"));

    const AssetBundleVersionList* local = road.Road().LocalAssetsVersionDic();
    ASSERT_NE(local, nullptr);
    EXPECT_TRUE(local->Contains("local-only"));  // its file went, its entry stays
    EXPECT_EQ(local->Find("changed-no-package")->MD5, "new-d");
    EXPECT_EQ(Engine::Preferences::GetString("ResourceVersion"), "1.0");
    EXPECT_EQ(road.EventIds(), kDownloaded);
    // The last event is the completion, so the one before it is the final progress report: 2 of 2
    // files, with both size counters equal.
    const RecordedEvent& last = road.events[road.events.size() - 2];
    EXPECT_EQ(last.int1, 2);
    EXPECT_EQ(last.int2, 2);
    EXPECT_EQ(last.ulong1, last.ulong2);
    EXPECT_TRUE(road.InPreload());

    // The local file holds what the road recorded, in the order the names first came.
    AssetBundleVersionList onDisk;
    std::string error;
    ASSERT_TRUE(LocalVersionFile::Parse(ReadFile(road.Persistent() / "VersionFile.bytes"), onDisk, error)) << error;
    // Five names result: the four of the old local list in their order, then the new download. The
    // two server bundles that were neither local nor downloaded get no entry.
    Strings order;
    for (const auto& e : onDisk) order.push_back(e.AssetBundleName);
    EXPECT_EQ(order, (Strings{"same-md5-other-case", "local-only", "changed-package-current", "changed-no-package",
                              "first-not-local"}));
}

struct DecisionCase {
    const char* what;
    // Called after the server's list and files are in place and before the road starts, so it
    // decides only what is local or packaged.
    std::function<void(BundleRoadFixture&)> setUp;
    Strings requested;
    Ids events;
    // The "ResourceVersion" preference expected after the run.
    std::string savedVersion;
    // Null means the case checks no console line, so rows may leave this field out.
    const char* logged = nullptr;  // a console line the case writes
};

TEST(BundleRoad, DecisionByLocalListAndVersion) {
    // "b/first1" stands before "a/first2", so the expected requests tell server order from
    // alphabetical order. "a/other" lacks the first-data flag and is not downloaded in any of the
    // cases.
    const std::vector<AssetBundleInfoEntity> server = {Bundle("b/first1", "f1", true), Bundle("a/other", "o"),
                                                       Bundle("a/first2", "f2", true)};
    const std::vector<DecisionCase> cases = {
        {"no local list, no package: the first-data entries in server order",
         [](BundleRoadFixture&) {},
         {"b/first1", "a/first2"},
         kDownloaded,
         "2.0"},
        {"local version equal to the server's: Preload at once, no event",
         [&](BundleRoadFixture& r) { r.LocalList("2.0", {Bundle("a/other", "stale")}); },
         {},
         {},
         "2.0"},
        {"empty local version: compared",
         [&](BundleRoadFixture& r) {
             // An empty version does not equal "2.0", so the lists are compared. Both first-data
             // MD5s match and "a/other" is not first data, which leaves nothing to download.
             r.LocalList("", {Bundle("b/first1", "f1"), Bundle("a/first2", "f2")});
         },
         {},
         kNothingToDownload,
         "2.0"},
        {"package copied into the local list with its version, then compared",
         [&](BundleRoadFixture& r) {
             // "F1" equals the server's "f1" apart from case, while "old" differs from "f2", so of
             // the two packaged bundles only the second is requested.
             r.PackageList("1.5", {Bundle("b/first1", "F1"), Bundle("a/first2", "old")});
         },
         {"a/first2"},
         kDownloaded,
         "2.0"},
        {"a local list that does not parse counts as missing",
         [](BundleRoadFixture& r) {
             // The text breaks off inside a string, so it is not complete JSON.
             WriteFile(r.Persistent() / "VersionFile.bytes", std::string("{\"half\":{\"AssetBundleName\":\"x"));
             // The saved version equals the server's. If the version alone decided, the road would
             // go to Preload without a download; the unreadable list has to overrule it.
             Engine::Preferences::SetString("ResourceVersion", "2.0");
         },
         {"b/first1", "a/first2"},
         kDownloaded,
         "2.0",
         "the local version list is not readable"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BundleRoadFixture road;
        road.ServeList("2.0", server);
        for (const auto& e : server) road.ServerFile(e.AssetBundleName, e.MD5);
        c.setUp(road);
        road.RunRoad();
        EXPECT_EQ(road.downloader->requested, c.requested);
        EXPECT_EQ(road.EventIds(), c.events);
        EXPECT_EQ(Engine::Preferences::GetString("ResourceVersion"), c.savedVersion);
        EXPECT_TRUE(road.InPreload());
        // An empty download list does not even reach the downloader.
        EXPECT_EQ(road.downloader->multiCalls, c.requested.empty() ? 0 : 1);
        EXPECT_TRUE(!c.logged || road.Capture().Contains(c.logged));
    }
}

// Neither bundle is first data, so a first install downloads nothing, yet it still saves version
// "3.0" and reaches Preload.
TEST(BundleRoad, FirstInstallWithoutFirstDataComparesAgainstAnEmptyList) {
    BundleRoadFixture road;
    road.ServeList("3.0", {Bundle("n1", "a"), Bundle("n2", "b")});
    road.RunRoad();
    EXPECT_TRUE(road.downloader->requested.empty());
    // One announcement of the download, one completion: the first install found nothing to do.
    EXPECT_EQ(road.EventIds(), kNothingToDownload);
    EXPECT_EQ(Engine::Preferences::GetString("ResourceVersion"), "3.0");
    EXPECT_TRUE(road.InPreload());
}

TEST(BundleRoad, SecondRunFindsTheBundlesCurrent) {
    BundleRoadFixture road;
    road.ServeList("1.0", {Bundle("x/first", "m1", true)});
    road.ServerFile("x/first", "bytes");
    road.RunRoad();
    ASSERT_TRUE(road.InPreload());
    ASSERT_EQ(road.downloader->requested, (Strings{"x/first"}));

    // Events pile up over the life of the fixture; clearing them lets the check below see the
    // second run alone.
    road.events.clear();
    // The first run ended in Preload, and RunRoad stops as soon as that state holds. Without
    // leaving it, the second run would be over before a frame was stepped.
    Quarn::GameEntry::Procedure->ChangeState(Quarn::ProcedureState::Login);
    road.RunRoad();
    // The request list is not cleared, so a size of 1 means that the second run added nothing.
    EXPECT_EQ(road.downloader->requested.size(), 1u);
    EXPECT_TRUE(road.events.empty());
    EXPECT_TRUE(road.InPreload());
}

TEST(BundleRoad, ServerListFailureStopsTheRoadWithAConsoleError) {
    struct Case {
        const char* what;
        HttpRule rule;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"not found", HttpRule().Status(404), "could not be fetched"},
        {"not a zlib stream", HttpRule().Body("plain text, not a list"), "cannot be read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BundleRoadFixture road;
        road.server.SetRule("/1.0.0/Android/VersionFile.bytes", c.rule);
        // These runs reach neither Preload nor a failure event, so what ends the wait early is the
        // console line that the update stops.
        road.RunRoad();
        EXPECT_TRUE(road.Capture().Contains(c.logged));
        // The road stops before it announces a download, so a listener hears nothing and the
        // console is the only report.
        EXPECT_TRUE(road.events.empty());
        EXPECT_FALSE(road.InPreload());
        EXPECT_EQ(road.downloader->multiCalls, 0);
    }
}

TEST(BundleRoad, AFileGivenUpSavesNoVersionAndReportsTheFailure) {
    // The fake downloader can also report completion after it has given up a file. Both variants
    // must end the same way, with the failure as the last event.
    for (bool completeAfterFailure : {false, true}) {
        SCOPED_TRACE(completeAfterFailure ? "completion after the failure" : "failure only");
        BundleRoadFixture road;
        // An empty local list with a version makes this an update and not a first install, and
        // "0.1" is the value that has to survive the failure.
        road.LocalList("0.1", {});
        road.ServeList("0.2", {Bundle("ok", "1", true), Bundle("lost", "2", true)});
        road.ServerFile("ok", "ok");
        road.ServerFile("lost", "lost");
        road.downloader->Fail("lost");
        road.downloader->completeAfterFailure = completeAfterFailure;
        road.RunRoad();

        ASSERT_FALSE(road.events.empty());
        const RecordedEvent& failed = road.events.back();
        EXPECT_EQ(failed.id, SysEventId::CheckVersionDownloadFail);
        // For a failure the two numbers are the files lost and the files wanted, 1 of 2, and the
        // string names the lost one.
        EXPECT_EQ(failed.int1, 1);
        EXPECT_EQ(failed.int2, 2);
        EXPECT_EQ(failed.string1, "lost");
        for (const auto& e : road.events) EXPECT_NE(e.id, SysEventId::CheckVersionDownloadComplete);
        // Saving "0.2" here would make the next start find equal versions and skip the comparison,
        // so the lost file would not be fetched again.
        EXPECT_EQ(Engine::Preferences::GetString("ResourceVersion"), "0.1");
        EXPECT_FALSE(road.InPreload());
        EXPECT_TRUE(road.Capture().Contains("1 of 2 bundle files were not downloaded"));
        // The file that came is recorded, so the next start downloads only the lost one.
        EXPECT_TRUE(road.Road().LocalAssetsVersionDic()->Contains("ok"));
    }
}

TEST(BundleRoad, NamesLeavingThePersistentFolderAreRefused) {
    BundleRoadFixture road;
    // This is where "../victim" leads from the persistent folder. The name is in the local list
    // but not in the server's, so by the usual row its file would be deleted.
    const auto outside = road.Persistent().parent_path() / "victim";
    WriteFile(outside, std::string("keep me"));
    // A local list written by hand: the writer itself never produces such a name.
    WriteFile(road.Persistent() / "VersionFile.bytes",
              std::string(R"({"../victim":{"AssetBundleName":"../victim","MD5":"1","Size":1},)"
                          R"("ok":{"AssetBundleName":"ok","MD5":"1","Size":1}})"));
    // Has to differ from the server's "2", or the road would go to Preload without looking at the
    // names.
    Engine::Preferences::SetString("ResourceVersion", "1");
    // "a/./b" would resolve inside the folder, yet it is refused as well. Both odd names are first
    // data and not local, so an ordinary name in their place would be downloaded.
    road.ServeList("2", {Bundle("../escape", "e", true), Bundle("a/./b", "e", true), Bundle("ok", "1")});
    road.RunRoad();

    EXPECT_TRUE(Exists(outside));
    EXPECT_TRUE(road.downloader->requested.empty());
    EXPECT_TRUE(road.Capture().Contains("'../victim'"));
    EXPECT_TRUE(road.Capture().Contains("'../escape'"));
    EXPECT_TRUE(road.Capture().Contains("'a/./b'"));
    // A refused name is skipped and logged; it does not stop the road for the rest of the list.
    EXPECT_TRUE(road.InPreload());
}

}  // namespace

namespace {

// Drives the road from Lua in two steps: a normal run that loses one file, then a download list
// that the script sets itself.
TEST(BundleRoad, ScriptsStartTheRoadFollowItsEventsAndDownloadTheirOwnList) {
    BundleRoadFixture road;
    road.LocalList("0.1", {});
    road.ServeList("0.2", {Bundle("ok", "m-ok", true), Bundle("lost", "m-lost", true), Bundle("later", "m-later")});
    for (const char* name : {"ok", "lost", "later"}) road.ServerFile(name, name);
    road.downloader->Fail("lost");
    Engine::LuaEnv env{&Quarn::HostScriptRegistry()};
    // The handler of the first event raises an error, and the events after it must still reach the
    // other handlers. The globals set here are read by the later Lua runs.
    LuaRun(env,
           "local E = CS.Quarn.SysEventId local bus = CS.Quarn.GameEntry.Event.CommonEvent "
           "seen = {} "
           "bus:AddEventListener(E.CheckVersionBeginDownload, function() error('a script handler fails') end) "
           "bus:AddEventListener(E.CheckVersionDownloadUpdate, function(p) "
           "  seen[#seen + 1] = p.IntParam1 .. '/' .. p.IntParam2 end) "
           "bus:AddEventListener(E.CheckVersionDownloadFail, function(p) failed = p.IntParam1 .. ' ' .. p.StringParam1 "
           "end) "
           "bus:AddEventListener(E.CheckVersionDownloadComplete, function() complete = true end) "
           "CS.Quarn.GameEntry.Resource:InitStreamingAssetsBundleInfo()");
    road.RunUntil([&] { return LuaRun(env, "return failed ~= nil") == "true"; });
    // Two progress reports, then one lost file by name. The final nil shows that no completion
    // event came, although the progress had reached 2 of 2.
    EXPECT_EQ(LuaRun(env, "return table.concat(seen, ',') .. ' ' .. failed .. ' ' .. tostring(complete)"),
              "1/2,2/2 1 lost nil");
    EXPECT_TRUE(road.Capture().Contains("a handler of event 1201 raised"));
    EXPECT_FALSE(road.InPreload());

    // Setting needDownloadList and calling GoDown skips the comparison, which had left out "later"
    // because it is not first data. An unknown bundle name gives nil, not an error.
    LuaRun(env,
           "local R = CS.Quarn.GameEntry.Resource.ResourceManager "
           "version = R.CDNVersion .. ' ' .. R:GetAssetBundleInfo('later').MD5 .. ' ' .. "
           "tostring(R:GetAssetBundleInfo('x')) "
           "R.needDownloadList = {'later'} R:GoDown()");
    road.RunUntil([&] { return road.InPreload(); });
    // complete was nil after the first run and is true now, so the listener added before that
    // failure is still connected.
    EXPECT_EQ(LuaRun(env, "return version .. ' ' .. tostring(complete)"), "0.2 m-later nil true");
    EXPECT_EQ(ReadFile(road.Persistent() / "later"), "later");
}

}  // namespace
