/*
 * Drives the preload procedure through its stages with hand-operated loads and checks what it
 * starts, reports and raises. PreloadRig gives ProcedurePreload a set of PreloadServices lambdas
 * that write into the rig's lists, and listens on the entry's event bus for progress and
 * completion. A test calls OnEnter, sends table events, then uses Texts, Frames and Finish in that
 * order, because a later stage has nothing pending until the one before it has ended. The recorded
 * trace shows the order of the stages and their totals.
 */
#include "src/entry/ProcedurePreload.h"

#include "engine/core/Console.h"
#include "src/core/BaseParams.h"
#include "src/core/ClassObjectPool.h"
#include "src/core/EventManager.h"
#include "src/core/FrameworkSlots.h"
#include "src/core/SysEventId.h"
#include "src/entry/GameEntry.h"
#include "tests/support/EntryFixture.h"

#include <gtest/gtest.h>

#include <map>

using namespace Quarn;
using Stage = ProcedurePreload::Stage;

namespace {

// The preload procedure over fake collaborators, with the entry's event bus and class-object
// pool. Every 1101 is recorded as "total/done"; loads wait in lists until the test finishes them.
struct PreloadRig {
    // Declared first, so it is destroyed last, after proc and the lists below. The services and
    // listeners capture this, so a rig must stay where it was built.
    EntryFixture fx;
    int32_t total = 2, loaded = 0;
    // Looked up when Texts answers, not when the request is made, so a test may change an entry
    // after building the rig.
    std::map<std::string, std::string> indexTexts;
    // When set, the callback runs inside the Spawn or PreloadForm call itself, before the
    // procedure gets control back; otherwise it waits in pending.
    bool syncSpawns = false, syncForms = false;
    std::vector<int32_t> prefabs = {7, 9};
    std::vector<std::string> started;  // "png:addr:name", "jpg:..", "spine:addr", "spawn:id", "form:id"
    std::vector<std::function<void()>> pending;
    std::vector<std::function<void(std::string)>> pendingTexts;
    std::vector<int32_t> stored;
    int luaTables = 0;
    std::vector<std::string> trace;
    int tablesDone = 0, complete = 0, left = 0;
    std::shared_ptr<ProcedurePreload> proc;

    PreloadRig() {
        fx.Launch();
        PreloadServices s;
        s.LoadDataTables = [] {};
        s.TotalTableCount = [this] { return total; };
        s.LoadedTableCount = [this] { return loaded; };
        s.BumpLoadedTableCount = [this] { return ++loaded; };
        s.GetFileText = [this](const std::string& a, std::function<void(std::string)> done) {
            started.push_back("text:" + a);
            pendingTexts.push_back([this, a, done](std::string) { done(indexTexts[a]); });
        };
        s.LoadSprite = [this](const std::string& a, const std::string& n, PreloadServices::Done d) {
            started.push_back("png:" + a + ":" + n);
            pending.push_back(std::move(d));
        };
        s.LoadSprite2 = [this](const std::string& a, const std::string& n, PreloadServices::Done d) {
            started.push_back("jpg:" + a + ":" + n);
            pending.push_back(std::move(d));
        };
        s.LoadSkeleton = [this](const std::string& a, PreloadServices::Done d) {
            started.push_back("spine:" + a);
            pending.push_back(std::move(d));
        };
        s.InitLoadPrefabIds = [this] { return prefabs; };
        s.Spawn = [this](int32_t id, std::function<void(Engine::GameObject*)> d) {
            started.push_back("spawn:" + std::to_string(id));
            if (syncSpawns)
                d(nullptr);
            else
                pending.push_back([d] { d(nullptr); });
        };
        // Spawn above delivers nullptr in both modes, so an id in stored would mean that a
        // template was stored without an instance.
        s.StorePrefab = [this](int32_t id, Engine::GameObject*) { stored.push_back(id); };
        s.PreloadForm = [this](int32_t id, PreloadServices::Done d) {
            started.push_back("form:" + std::to_string(id));
            if (syncForms)
                d();
            else
                pending.push_back(std::move(d));
        };
        s.LoadLuaTable = [this] { ++luaTables; };
        proc = std::make_shared<ProcedurePreload>(std::move(s));
        auto& bus = GameEntry::Event->CommonEvent;
        bus.AddEventListener(SysEventId::LoadingProgressChange,
                             CommonEvent::OnActionHandler::From([this](const std::any& a) {
                                 const auto bag = std::any_cast<std::shared_ptr<BaseParams>>(a);
                                 // Copied out as text at once, because the bag is a pooled object
                                 // that the procedure gives up on leave.
                                 trace.push_back(std::to_string(static_cast<int>(bag->FloatParam1)) + "/" +
                                                 std::to_string(static_cast<int>(bag->FloatParam2)));
                             }));
        bus.AddEventListener(SysEventId::LoadDataTableComplete,
                             CommonEvent::OnActionHandler::From([this](const std::any&) { ++tablesDone; }));
        bus.AddEventListener(SysEventId::PreloadComplete,
                             CommonEvent::OnActionHandler::From([this](const std::any&) { ++complete; }));
        bus.AddEventListener(1010, CommonEvent::OnActionHandler::From([this](const std::any&) { ++left; }));
        indexTexts = {{"Assets/Download/UI/Json/TpSheet.json", R"({"a":"A.png","b":"B.png"})"},
                      {"Assets/Download/UI/Json/TpJpgSheet.json", R"({"j":"J.jpg"})"},
                      {"Assets/Download/UI/Json/Spine.json", R"({"s":"S.asset"})"}};
    }

    void TableEvents(int n) {
        for (int i = 0; i < n; ++i)
            GameEntry::Event->CommonEvent.Dispatch(SysEventId::LoadOneDataTableComplete, std::string("t"));
    }
    void Texts() {
        // Taken out first: an answer may request another text, and growing the list during the
        // loop would invalidate its iterators.
        auto texts = std::move(pendingTexts);
        for (auto& t : texts) t("");
    }
    void Finish(size_t n) {  // finishes the n oldest pending loads
        for (size_t i = 0; i < n && !pending.empty(); ++i) {
            // Moved out and erased before the call, because a completion may start the next stage,
            // which appends to pending.
            auto d = std::move(pending.front());
            pending.erase(pending.begin());
            d();
        }
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) proc->OnUpdate();
    }
    int Count(std::string_view prefix) const {
        int n = 0;
        for (const auto& s : started) n += s.rfind(prefix, 0) == 0;
        return n;
    }
};

using Trace = std::vector<std::string>;

TEST(ProcedurePreloadTest, RunsEveryStageInOrderWithItsProgress) {
    PreloadRig r;
    r.proc->OnEnter();
    r.TableEvents(2);
    EXPECT_EQ(r.tablesDone, 1);
    r.Texts();
    ASSERT_EQ(r.proc->CurrentStage(), Stage::Sheets);
    // One load of each kind per frame, addresses from the values and names from the keys.
    r.Frames(1);
    // The three index texts are already in started, so entries 3 to 5 are the loads of this frame.
    EXPECT_EQ(r.started.size(), 6u);
    EXPECT_EQ(r.started[3], "png:A.png:a");
    EXPECT_EQ(r.started[4], "jpg:J.jpg:j");
    EXPECT_EQ(r.started[5], "spine:S.asset");
    // The png index alone has a second entry: the next frame adds B.png and the one after adds
    // nothing, 6 + 1 = 7.
    r.Frames(2);
    EXPECT_EQ(r.started.back(), "png:B.png:b");
    EXPECT_EQ(r.started.size(), 7u);
    // Two png, one jpg and one spine: the fourth completion ends the stage and leaves the spawns
    // of 7 and 9 pending.
    r.Finish(4);
    ASSERT_EQ(r.proc->CurrentStage(), Stage::Templates);
    r.Finish(2);
    EXPECT_EQ(r.stored, (std::vector<int32_t>{}));  // no instance, nothing stored
    // The last of the five forms leads to LoadLuaTable, but PreloadComplete has to wait for the
    // Lua event dispatched below.
    r.Finish(5);
    EXPECT_EQ(r.luaTables, 1);
    EXPECT_EQ(r.Count("form:"), 5);
    EXPECT_EQ(r.complete, 0);
    GameEntry::Event->CommonEvent.Dispatch(SysEventId::LoadLuaDataTableComplete);
    EXPECT_EQ(r.complete, 1);
    EXPECT_TRUE(r.fx.World().Capture().Contains("预加载完成"));
    // By stage, after the opening 4/0: tables 2/1 to 2/2, index texts 3/0 to 3/3, sheets 4/0 to
    // 4/4, templates 2/0 to 2/2, forms 5/1 to 5/5. Forms report no zero entry.
    EXPECT_EQ(r.trace, (Trace{"4/0", "2/1", "2/2", "3/0", "3/1", "3/2", "3/3", "4/0", "4/1", "4/2",
                              "4/3", "4/4", "2/0", "2/1", "2/2", "5/1", "5/2", "5/3", "5/4", "5/5"}));
}

// Each case: what the content offers, and the stage the procedure must reach without help, with
// the forms started exactly once.
struct EdgeCase {
    const char* name;
    bool emptyIndexes, noTemplates, syncSpawns, malformed;
    // Runs up to the templates; the five form entries are the same in each case and are appended
    // in the loop.
    Trace trace;
};

// Frames and Finish are not called here, so a stage without work must end by itself, leaving a 0/0
// entry. Callbacks that arrive during the starting call must not end a stage twice, which would
// start the forms again.
TEST(ProcedurePreloadTest, StagesEndExactlyOnce) {
    const EdgeCase cases[] = {
        {"nothing to load", true, true, false, false, {"4/0", "2/1", "2/2", "3/0", "3/1", "3/2", "3/3", "0/0", "0/0"}},
        {"malformed indexes read as empty",
         false,
         true,
         false,
         true,
         {"4/0", "2/1", "2/2", "3/0", "3/1", "3/2", "3/3", "0/0", "0/0"}},
        {"spawns call back at once",
         true,
         false,
         true,
         false,
         {"4/0", "2/1", "2/2", "3/0", "3/1", "3/2", "3/3", "0/0", "2/0", "2/1", "2/2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PreloadRig r;
        if (c.emptyIndexes)
            for (auto& [k, v] : r.indexTexts) v = "{}";
        // The closing brace is missing, so each of the three indexes fails to parse and logs one
        // Error, counted at the end.
        if (c.malformed)
            for (auto& [k, v] : r.indexTexts) v = R"({"a": 3)";
        if (c.noTemplates) r.prefabs.clear();
        r.syncSpawns = c.syncSpawns;
        r.syncForms = true;
        r.proc->OnEnter();
        r.TableEvents(3);  // one late event past the total changes nothing
        r.Texts();
        EXPECT_EQ(r.tablesDone, 1);
        EXPECT_EQ(r.Count("form:"), 5);
        EXPECT_EQ(r.luaTables, 1);
        EXPECT_EQ(r.proc->CurrentStage(), Stage::ScriptTables);
        Trace expected = c.trace;
        for (const char* f : {"5/1", "5/2", "5/3", "5/4", "5/5"}) expected.push_back(f);
        EXPECT_EQ(r.trace, expected);
        EXPECT_EQ(r.fx.World().Capture().Count(Engine::LogLevel::Error), c.malformed ? 3u : 0u);
    }
}

TEST(ProcedurePreloadTest, SecondEntryStartsOverAndTheBagGoesBackAfterLeave) {
    PreloadRig r;
    // Lets the second visit run from its last sheet to its last form without further Finish calls.
    r.syncForms = r.syncSpawns = true;
    r.proc->OnEnter();
    const auto bag = r.proc->m_PreloadParams;
    r.TableEvents(2);
    r.Texts();
    r.Frames(1);
    r.Finish(1);  // one sheet done, then leave mid-stage: its other completions are dropped
    r.proc->OnLeave();
    EXPECT_EQ(r.left, 1);
    EXPECT_EQ(r.proc->m_PreloadParams, nullptr);
    // The jpg and spine loads of the first visit are still pending. Completing them after OnLeave
    // must not move the procedure on to the templates.
    r.Finish(10);
    EXPECT_EQ(r.Count("spawn:"), 0);
    EXPECT_EQ(Framework.ClassObjects->Dequeue<BaseParams>(), bag);

    // The counter belongs to the rig and OnEnter does not reset it; left at 2, the next table
    // event would make it 3.
    r.loaded = 0;
    r.trace.clear();
    r.proc->OnEnter();
    EXPECT_TRUE(r.proc->tpSheetList.empty());
    r.TableEvents(2);
    r.Texts();
    // started is not cleared, so this is three texts from each visit. The form and Lua counts
    // below come from the second visit alone.
    EXPECT_EQ(r.Count("text:"), 6);
    r.Frames(2);
    r.Finish(4);
    EXPECT_EQ(r.Count("form:"), 5);
    EXPECT_EQ(r.luaTables, 1);
    EXPECT_EQ(r.trace.back(), "5/5");
}

}  // namespace
