// A script error raised inside a frame stays where the host called the script: it is logged
// naming what failed, and every manager after it ticks in that frame and the next.
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/script/ScriptConvert.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "src/entry/GameEntry.h"
#include "src/script/LuaManager.h"
#include "src/ui/QuarnUIManager.h"
#include "tests/support/CatalogTestRoot.h"
#include "tests/support/EntryFixture.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

using Quarn::GameEntry;
using Quarn::ManagerCall;

namespace {

// The same path names the chunk file the rig writes, the luaScript field of its prefab and the
// chunk in the expected form error line; the three have to agree.
constexpr const char* kFormChunk = "Assets/Download/xLuaScript/Forms/Login.bytes";

// The managers ticked after the time manager, the task manager and the scripts' update hook.
const char* const kTailManagers[] = {"UI", "Task", "EasySave", "FontManager"};

// A launched entry component running `main` as its Main, with the login form (id 10, opened by
// the Login procedure) bound to `formChunk`; counts each manager's frame ticks.
struct Rig {
    EntryFixture fx;
    CatalogTestRoot content;
    // Keyed by slot name. Reading a manager that never ticked inserts 0, so it shows up as a
    // failed count.
    std::map<std::string, int, std::less<>> ticks;

    // The scripts and the prefab are written before Launch because Main runs during it. A
    // constructor can't return a result, so a failed launch just leaves the UI unconfigured, and
    // the test finds out from GameEntry::Instance.
    Rig(std::string_view main, std::string_view formChunk) {
        content.Write("Assets/Download/xLuaScript/Main.bytes", main);
        content.Write("Assets/Download/UI/UIPrefab/FormChinese/LoginPanel.prefab",
                      std::string(R"({ "name": "LoginPanel", "components": [ { "type": "RectTransform" },
                          { "type": "Canvas" }, { "type": "LuaForm", "fields": { "luaScript": ")") +
                          kFormChunk + R"(" } } ] })");
        content.Write(kFormChunk, formChunk);
        GameEntry::SetManagerProbe([this](std::string_view slot, ManagerCall call) {
            if (call == ManagerCall::OnUpdate) ++ticks[std::string(slot)];
        });
        if (!fx.Launch()) return;
        Quarn::QuarnUIManager::Settings s;
        s.groups = {{1, 100, Engine::GameObject::CreateWith<Engine::RectTransform>("Normal")->transform()}};
        GameEntry::UI->Configure(s);
    }
    // The probe captures this rig. A destructor body runs before the members are destroyed, so the
    // probe is cleared while ticks still exists.
    ~Rig() { GameEntry::SetManagerProbe(nullptr); }
};

// Each row makes one kind of script callback raise, in a launch of its own. Afterwards the console
// must hold the expected error, and the tail managers must have ticked in every stepped frame.
TEST(ScriptErrorContainment, EachWalkLogsItsSourceAndTheFrameGoesOn) {
    struct Row {
        const char* name;
        const char* main;
        const char* formChunk;
        std::string logged;  // the start of the console line
        const char* message;
        const char* late = "";  // run once the entry component is up, with `startButton` set
    };
    const std::string formLine = fmt::format("LuaForm: the OnOpen of form 10 ({}) raised: ", kFormChunk);
    // The raising script sits in main, formChunk or late. The task routine row sets the id to 2 by
    // hand so that the logged text is known in advance. The button row needs late because
    // startButton is not set while Main runs.
    const std::vector<Row> rows = {
        {"timer",
         R"(CS.Quarn.GameEntry.Time:CreateTimeAction():Init("Raiser", 0, 0, -1, nil,
                function(left) error('timer boom') end, nil):Run())",
         "", "TimeManager: the OnUpdateAction of timer \"Raiser\" raised: ", "timer boom"},
        {"task routine",
         R"(local task = CS.Quarn.GameEntry.Task
            local g, a, b = task:CreateTaskGroup(), task:CreateTaskRoutine(), task:CreateTaskRoutine()
            b.TaskRoutineId = 2
            b.CurrTask = function() error('task boom') end
            g:AddTask(a) g:AddTask(b) g:Run(false))",
         "", "TaskManager: the CurrTask of task routine 2 raised: ", "task boom"},
        {"task group completion",
         R"(local task = CS.Quarn.GameEntry.Task
            local g = task:CreateTaskGroup()
            g:AddTask(task:CreateTaskRoutine())
            g.OnComplete = function() error('group boom') end
            g:Run(false))",
         "", "TaskManager: the OnComplete of a task group raised: ", "group boom"},
        {"tween",
         R"(CS.Engine.Tweening.Tweens.To(function() return 0 end, function(v) end, 1.0, 0.05)
                :OnComplete(function() error('tween boom') end))",
         "", "Tween: the OnComplete of a tween raised: ", "tween boom"},
        {"form hook", "-- entry", "function OnOpen() error('form boom') end", formLine, "form boom"},
        {"update hook", "function update(dt) error('update boom') end", "",
         "LuaManager: the script hook update raised: ", "update boom"},
        {"event handler",
         R"(local bus = CS.Quarn.GameEntry.Event.CommonEvent
            bus:AddEventListener(77, function() error('event boom') end)
            bus:AddEventListener(77, function() reached = (reached or 0) + 1 end)
            CS.Quarn.GameEntry.Time:CreateTimeAction():Init("Dispatcher", 0, 0, -1, nil,
                function() bus:Dispatch(77) end, nil):Run())",
         "", "CommonEvent: a handler of event 77 raised: ", "event boom"},
        {"button listener", "-- entry", "", "Button \"StartBtn\": an onClick listener raised: ", "click boom",
         R"(startButton.onClick:AddListener(function() error('click boom') end)
            CS.Quarn.GameEntry.Time:CreateTimeAction():Init("Presser", 0, 0, -1, nil,
                function() startButton:Press() end, nil):Run())"},
    };
    constexpr int kFrames = 10;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Rig rig(row.main, row.formChunk);
        ASSERT_NE(GameEntry::Instance.Get(), nullptr);
        if (*row.late) {
            auto* button = Engine::GameObject::Create("StartBtn")->AddComponent<Engine::UI::Button>();
            // The global has to be in place before the chunk runs, as its first statement indexes
            // startButton.
            Quarn::LuaManager::luaEnv->Globals().RawSet("startButton", Engine::Ref<Engine::UI::Button>(button));
            Quarn::LuaManager::luaEnv->DoString(row.late);
        }
        // The probe was set before the launch, so ticks made during it would otherwise be added to
        // the exact count checked below.
        rig.ticks.clear();
        rig.fx.World().StepFrames(kFrames, 0.05f);

        bool found = false;
        for (const std::string& line : rig.fx.World().Capture().Texts(Engine::LogLevel::Error)) {
            // With position 0, rfind matches only at the start of the line. Other errors are
            // passed over, while a script that raises in several frames has each of its lines
            // checked.
            if (line.rfind(row.logged, 0) != 0) continue;
            found = true;
            EXPECT_NE(line.find(row.message), std::string::npos) << line;
            EXPECT_NE(line.find("stack traceback:"), std::string::npos) << line;
        }
        EXPECT_TRUE(found) << testing::PrintToString(rig.fx.World().Capture().Texts(Engine::LogLevel::Error));
        // Equality catches both a frame cut short by the error (9 ticks or fewer) and a manager
        // ticked twice in a frame (11 or more).
        for (const char* manager : kTailManagers) EXPECT_EQ(rig.ticks[manager], kFrames) << manager;
    }
}

// A manager whose frame step or dispose fails is logged by name; the managers after it go on.
TEST(ScriptErrorContainment, AFailingManagerStepLeavesTheOthersGoing) {
    EntryFixture fx;
    ASSERT_NE(fx.Launch(), nullptr);
    fx.World().Step();
    std::vector<std::string> disposed;
    int tailTicks = 0, fixedSteps = 0;
    // An exception thrown by the probe is handled as a failure of the manager call being reported.
    // The counters come before the throws, so a failing call is recorded too: Event still enters
    // disposed.
    GameEntry::SetManagerProbe([&](std::string_view slot, ManagerCall call) {
        if (call == ManagerCall::OnUpdate && slot == "FontManager") ++tailTicks;
        if (call == ManagerCall::FixedUpdate) ++fixedSteps;
        if (call == ManagerCall::Dispose) disposed.emplace_back(slot);
        if ((call == ManagerCall::OnUpdate || call == ManagerCall::FixedUpdate) && slot == "Time")
            throw std::runtime_error("clock broken");
        if (call == ManagerCall::Dispose && slot == "Event") throw std::runtime_error("bus stuck");
    });
    // Fixed step and frame time are both 0.05, so two frames bring about two fixed steps.
    // fixedSteps counts the calls for all slots, hence a lower bound and not an exact number.
    Engine::Time::SetFixedDeltaTime(0.05f);
    fx.World().StepFrames(2, 0.05f);
    EXPECT_EQ(tailTicks, 2);
    EXPECT_GE(fixedSteps, 2);
    EXPECT_TRUE(fx.World().Capture().Contains("GameEntry: the OnUpdate of the Time manager raised: clock broken"));
    EXPECT_TRUE(fx.World().Capture().Contains("GameEntry: the FixedUpdate of the Time manager raised: clock broken"));
    // The probe is still set, so the Dispose calls made by the teardown reach it.
    fx.TearDownScene();
    EXPECT_TRUE(fx.World().Capture().Contains("GameEntry: the Dispose of the Event manager raised: bus stuck"));
    ASSERT_FALSE(disposed.empty());
    // Event threw earlier in this walk; FontManager at the end of the list shows that the walk
    // went on past it.
    EXPECT_EQ(disposed.back(), "FontManager");
    // The probe refers to locals of this test and must not outlive them.
    GameEntry::SetManagerProbe(nullptr);
}

}  // namespace
