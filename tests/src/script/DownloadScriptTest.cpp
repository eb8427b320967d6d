// The downloader from scripts, against the local content server: its settings, single and list
// downloads with script callbacks, a failure callback, a script callback that raises (logged with
// its download, the others go on), and a routine and a list routine driven by the script itself.
#include "tests/src/boot/DownloadFixture.h"

#include "engine/core/ScriptErrorLog.h"
#include "engine/script/LuaEnv.h"
#include "src/entry/GameEntry.h"
#include "src/script/ScriptBindings.h"
#include "tools/contentserver/ContentServer.h"

#include "tests/support/LuaRun.h"

#include <gtest/gtest.h>

namespace {

// Starts downloads from Lua against a local content server and pumps the world until the script's
// callbacks have left their results in Lua globals. The constructor starts the server before it
// reads the base URL, then puts the manager where scripts look for it and adds the files. One test
// lets that manager drive the downloads; the other creates routines in Lua and updates them
// itself. The callbacks are Lua functions, so the destructor lets go of the manager and aborts
// open requests before the environment is destroyed.
struct DownloadScript : ::testing::Test {
    DownloadFixture fx{DownloadRows{.flushKiB = 16, .routines = 2, .retry = 2, .retryInterval = 1}};
    Tools::ContentServer server{fx.Site()};
    Engine::LuaEnv env{&Quarn::HostScriptRegistry()};

    DownloadScript() {
        EXPECT_TRUE(server.Start());
        fx.SetSourceUrl(server.BaseUrl() + "bundles");
        Quarn::GameEntry::Download = fx.manager;
        // The letter after "s/" is the seed of the file's bytes, so each file has its own, and the
        // bytes of s/e.bundle can be built again from 'e' when its MD5 is needed.
        for (const char* name : {"s/a.bundle", "s/b.bundle", "s/c.bundle", "s/d.bundle", "s/e.bundle", "s/f.bundle"})
            fx.AddFile(name, PatternBytes(30000, static_cast<unsigned>(name[2])));
        fx.List({"s/gone.bundle", "00000000000000000000000000000000", 10});  // listed, not served
    }
    ~DownloadScript() override {
        Quarn::GameEntry::Download.reset();
        Engine::HttpClient::AbortAll();
    }
    std::string Run(const std::string& code) { return LuaRun(env, code); }
};

TEST_F(DownloadScript, EntryPointsAndSettings) {
    EXPECT_EQ(Run("local d = CS.Quarn.GameEntry.Download "
                  "return d.FlushSize .. ' ' .. d.DownloadRoutineCount .. ' ' .. d.Retry .. ' ' .. d.RetryInterval"),
              "16 2 2 1");
    // The count may already hold errors from before this test, so only the difference is checked.
    const size_t errorsBefore = Engine::ScriptErrorLog::Count();
    Run(R"(
        local d = CS.Quarn.GameEntry.Download
        log = {}
        lastBytes = 0
        d:BeginDownloadSingle('s/a.bundle', function(n, b, f) lastBytes = b end,
                              function(n) table.insert(log, 'single ' .. n) end)
        d:BeginDownloadMulit({'s/b.bundle', 's/c.bundle'},
                             function(done, n, b, t) multi = done .. '/' .. n .. ' ' .. b .. '/' .. t end,
                             function() table.insert(log, 'multi') end)
        d:BeginDownloadSingle('s/gone.bundle', function() end, function() end,
                              function(n) table.insert(log, 'failed ' .. n) end)
        d:BeginDownloadSingle('s/d.bundle', function() end, function(n) error('boom in ' .. n) end)
    )");
    // Three entries end the wait: the single file, the pair and the failure. s/d.bundle adds none,
    // because its callback raises.
    ASSERT_TRUE(fx.PumpUntil([&] { return Run("return #log") == "3"; }));
    // Sorted first, since the order in which the downloads finish is not fixed.
    EXPECT_EQ(Run("table.sort(log) return table.concat(log, ',')"), "failed s/gone.bundle,multi,single s/a.bundle");
    // The pair reports as one download: two files of 30000 bytes make 60000.
    EXPECT_EQ(Run("return multi"), "2/2 60000/60000");
    EXPECT_EQ(Run("return lastBytes"), "30000");
    EXPECT_EQ(Engine::ScriptErrorLog::Count(), errorsBefore + 1);
    EXPECT_TRUE(fx.world.Capture().Contains("DownloadManager: the onComplete of the download of \"s/d.bundle\""));
    EXPECT_TRUE(fx.world.Capture().Contains("boom in s/d.bundle"));
    EXPECT_TRUE(std::filesystem::exists(fx.Local("s/d.bundle")));
}

TEST_F(DownloadScript, RoutinesDrivenByTheScript) {
    // Must match the bytes and seed given to AddFile for s/e.bundle, as the script fills in the
    // entity by itself.
    env.Globals().RawSet("md5", HashText::Md5Upper(HashText::Bytes(PatternBytes(30000, 'e'))));
    Run(R"(
        local e = CS.AssetBundleInfoEntity()
        e.AssetBundleName = 's/e.bundle'
        e.MD5 = md5
        e.Size = 30000
        routine = CS.Quarn.DownloadRoutine()
        routine:BeginDownload('s/e.bundle', e, function() end, function(n, r) done = n .. ' ' .. tostring(r == routine) end)
        list = CS.Quarn.DownloadMulitRoutine()
        list:BeginDownloadMulit({'s/f.bundle', 's/unknown.bundle'}, function(d, n) listProgress = d .. '/' .. n end,
                                function(r) listDone = tostring(r == list) end)
    )");
    // No manager knows these two routines, so each round of the pump has to call their OnUpdate. A
    // global that is not set yet comes back as the text "nil".
    ASSERT_TRUE(fx.PumpUntil([&] {
        Run("routine:OnUpdate() list:OnUpdate()");
        return Run("return listDone") != "nil" && Run("return done") != "nil";
    }));
    EXPECT_EQ(Run("return done"), "s/e.bundle true");
    // s/unknown.bundle is not in the list and drops out of the total, so the progress ends at 1/1
    // and not at 1/2.
    EXPECT_EQ(Run("return listDone .. ' ' .. listProgress"), "true 1/1");
    EXPECT_TRUE(std::filesystem::exists(fx.Local("s/e.bundle")));
    EXPECT_TRUE(std::filesystem::exists(fx.Local("s/f.bundle")));
    Run("routine:Reset() list:Dispose()");
}

}  // namespace
