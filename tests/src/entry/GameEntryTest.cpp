// The entry component: its four manager orders, a failing Init, the launch sequence and the
// start step, driven through a launch scene read from its file text.
#include "engine/content/SceneFile.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/store/SaveGameStore.h"
#include "src/core/EasySaveManager.h"
#include "src/core/EventManager.h"
#include "src/core/SysEventId.h"
#include "src/entry/GameEntry.h"
#include "src/entry/ProcedureManager.h"
#include "src/entry/QuarnBaseComponent.h"
#include "src/ui/UIEffectManager.h"
#include "tests/support/CatalogTestRoot.h"
#include "tests/support/EntryFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

using Quarn::GameEntry;
using Quarn::ManagerCall;
using Quarn::ProcedureState;
using Strings = std::vector<std::string>;

namespace {

// Takes down each manager call that the entry component reports through its probe, as slot name
// and kind of call, in the order they come. The probe keeps a pointer to this object, so it must
// not be moved or copied once Install has run.
struct Recorder {
    std::vector<std::pair<std::string, ManagerCall>> calls;
    std::string failAt;  // "Slot" whose Init throws
    // Filters by kind and keeps the order of arrival. A slot called in two frames is listed twice,
    // which lets the tests notice a repeated pass.
    Strings Of(ManagerCall call) const {
        Strings out;
        for (auto& [slot, c] : calls)
            if (c == call) out.push_back(slot);
        return out;
    }
    void Install() {
        // The call is recorded before the throw, so a failing slot is still the last one in the
        // Init list. The name is copied out of the view, since the record is read long after the
        // call returned.
        GameEntry::SetManagerProbe([this](std::string_view slot, ManagerCall call) {
            calls.emplace_back(std::string(slot), call);
            if (call == ManagerCall::Init && slot == failAt) throw std::runtime_error("Init failed: " + failAt);
        });
    }
};

// The lines of `all` that are in `wanted`, in their order.
Strings Only(const Strings& all, const Strings& wanted) {
    // The order and the number of entries come from `all`; `wanted` is just a set of names. A line
    // that occurs twice is kept twice, so a comparison with the result also fails on repeats.
    Strings out;
    for (auto& line : all)
        if (std::find(wanted.begin(), wanted.end(), line) != wanted.end()) out.push_back(line);
    return out;
}

}  // namespace

TEST(GameEntry, BuildsInitsTicksAndDisposesInTheFourOrders) {
    EntryFixture fx;
    Recorder rec;
    // Installed before the launch, because the Construct and Init calls are made during it.
    rec.Install();
    ASSERT_NE(fx.Launch(), nullptr);
    // 23 slots are built. Init reaches 19 of them: Setting, GameObj, Lua and LuaComponent are left
    // out. The two orders also part at the end, where Task is built last but initialized before
    // EasySave.
    EXPECT_EQ(
        rec.Of(ManagerCall::Construct),
        (Strings{"Event",       "Time",         "Fsm",  "Procedure",    "DataTable",       "Socket",     "Http",
                 "Data",        "Localization", "Pool", "Scene",        "Setting",         "GameObj",    "Resource",
                 "Download",    "UI",           "Lua",  "LuaComponent", "UIEffectManager", "CommonFunc", "EasySave",
                 "FontManager", "Task"}));
    EXPECT_EQ(rec.Of(ManagerCall::Init), (Strings{"Event", "Time", "Fsm", "Procedure", "DataTable", "Socket", "Http",
                                                  "Data", "Localization", "Pool", "Scene", "Resource", "Download", "UI",
                                                  "CommonFunc", "Task", "EasySave", "UIEffectManager", "FontManager"}));

    fx.World().Step(0.01f);  // the start step (no fixed step before a component started)
    // Drops the calls of the launch and the start step, so the lists below hold a single frame.
    rec.calls.clear();
    fx.World().Step(0.021f);  // one fixed step and one frame
    EXPECT_EQ(rec.Of(ManagerCall::FixedUpdate), (Strings{"Time"}));
    // The script hook is not bound, so it is not in the frame.
    EXPECT_EQ(rec.Of(ManagerCall::OnUpdate),
              (Strings{"Time", "Procedure", "Socket", "Data", "Pool", "Scene", "Resource", "Download", "UI", "Task",
                       "EasySave", "FontManager"}));

    rec.calls.clear();
    fx.TearDownScene();
    // The disposal runs forward in the order of Init, not in reverse. Localization, Task and
    // UIEffectManager were initialized but get no Dispose, which leaves 16 of the 19.
    EXPECT_EQ(rec.Of(ManagerCall::Dispose),
              (Strings{"Event", "Time", "Fsm", "Procedure", "DataTable", "Socket", "Http", "Data", "Pool", "Scene",
                       "Resource", "Download", "UI", "CommonFunc", "EasySave", "FontManager"}));
    EXPECT_NE(GameEntry::Task, nullptr);  // the slots keep their objects
}

// The scripts' update hook raising is logged (once in these three frames: the same error repeated
// within a second is counted, not printed); the managers after it still tick.
TEST(GameEntry, AFailingScriptUpdateLeavesTheLaterManagersTicking) {
    EntryFixture fx;
    CatalogTestRoot content;
    // Written before the launch, so that the script and its update function are there when the
    // host comes up; this is what puts "Lua" into the frame's calls.
    content.Write("Assets/Download/xLuaScript/Main.bytes", "function update(dt) error('update failed') end\n");
    Recorder rec;
    rec.Install();
    ASSERT_NE(fx.Launch(), nullptr);
    fx.World().Step();
    // The tick lists cover the two frames after this point, while the console capture keeps all
    // three. That is why the managers appear twice below but the error is counted over three
    // raises.
    rec.calls.clear();
    fx.World().StepFrames(2);
    // Narrowed to the script hook and four managers that tick after it. An error that escaped the
    // hook would cut the list off behind the first "Lua".
    EXPECT_EQ(
        Only(rec.Of(ManagerCall::OnUpdate), {"Lua", "UI", "Task", "EasySave", "FontManager"}),
        (Strings{"Lua", "UI", "Task", "EasySave", "FontManager", "Lua", "UI", "Task", "EasySave", "FontManager"}));
    const auto errors = fx.World().Capture().Texts(Engine::LogLevel::Error);
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [](const std::string& e) { return e.find("update failed") != std::string::npos; }),
              1);
    EXPECT_TRUE(fx.World().Capture().Contains("LuaManager: the script hook update raised: "));
}

TEST(GameEntry, FailingInitStopsThePassAndTheEngineLogsIt) {
    EntryFixture fx;
    Recorder rec;
    // Set before the launch, as the probe compares the name while Init runs.
    rec.failAt = "DataTable";
    rec.Install();
    fx.Launch();
    // DataTable closes the list because the probe records it and then throws; Socket, next in the
    // order, is not reached.
    EXPECT_EQ(rec.Of(ManagerCall::Init), (Strings{"Event", "Time", "Fsm", "Procedure", "DataTable"}));
    auto& capture = fx.World().Capture();
    EXPECT_TRUE(capture.Contains("Init failed: DataTable"));
    EXPECT_FALSE(capture.Contains("OnEnter ProcedureLaunch"));
    EXPECT_FALSE(capture.Contains("当前语言："));
    // The procedures are entered after the Init pass, so the state machine exists but holds no
    // current state, which reads as -1.
    EXPECT_EQ(GameEntry::Procedure->CurrProcedureState(), static_cast<ProcedureState>(-1));
    fx.World().StepFrames(2);  // the frames go on
}

TEST(GameEntry, LaunchRunsTheProceduresUpToLoginAndSavesTheSocketType) {
    EntryFixture fx;
    auto* entry = fx.Launch();
    ASSERT_NE(entry, nullptr);
    // The language line comes after Login was entered. Whole lines are compared, and a procedure
    // entered twice would show up as an extra entry.
    const Strings launch = {"OnEnter ProcedureLaunch",       "OnLeave ProcedureLaunch", "OnEnter ProcedureCheckVersion",
                            "OnLeave ProcedureCheckVersion", "OnEnter ProcedureLogin",  "当前语言：Chinese"};
    EXPECT_EQ(Only(fx.World().Capture().Texts(), launch), launch);
    EXPECT_EQ(GameEntry::Procedure->CurrProcedureState(), ProcedureState::Login);
    EXPECT_EQ(GameEntry::Instance.Get(), entry);
    EXPECT_EQ(GameEntry::LuaTransform.Get(), entry->transform());
    // The grade that the fixture's default launch options lead to.
    EXPECT_EQ(GameEntry::CurrDeviceGrade, Quarn::ParamsSettings::DeviceGrade::Middle);
    EXPECT_TRUE(GameEntry::Event->CommonEvent.HasListener(Quarn::SysEventId::PreloadBegin));

    // "SocketType" 0 is in the store on disk, and registered.
    Engine::SaveGameStore store;
    // Read through a store object of the test's own, so the value has to have been saved and not
    // just held by the manager.
    EXPECT_EQ(store.Load<int32_t>("SocketType"), 0);
    auto registry = store.Load<std::vector<std::string>>("saveDataNameList");
    EXPECT_NE(std::find(registry.begin(), registry.end(), "SocketType"), registry.end());
}

TEST(GameEntry, PreloadBeginMovesLoginToPreloadOnceAndLaterHandlersStillRun) {
    EntryFixture fx;
    fx.Launch();
    int later = 0;
    auto& bus = GameEntry::Event->CommonEvent;
    // Added after Login's own handler. That handler is taken off while the event is being
    // dispatched, and the count shows that the dispatch still gets to this one.
    bus.AddEventListener(Quarn::SysEventId::PreloadBegin,
                         Quarn::CommonEvent::OnActionHandler::From([&](const std::any&) { ++later; }));
    bus.Dispatch(Quarn::SysEventId::PreloadBegin);
    EXPECT_EQ(GameEntry::Procedure->CurrProcedureState(), ProcedureState::Preload);
    EXPECT_EQ(later, 1);
    EXPECT_TRUE(fx.World().Capture().Contains("OnLeave ProcedureLogin"));

    // Moves on from Preload so that the second dispatch can tell something: had Login's handler
    // stayed, it would pull the state back to Preload, which would go unnoticed if the state were
    // Preload already.
    GameEntry::Procedure->ChangeState(ProcedureState::EnterGame);
    bus.Dispatch(Quarn::SysEventId::PreloadBegin);  // Login's handler is gone
    EXPECT_EQ(GameEntry::Procedure->CurrProcedureState(), ProcedureState::EnterGame);
    EXPECT_EQ(later, 2);
}

TEST(GameEntry, EnterGameLogsEveryFrameAndDestructionLeavesTheCurrentProcedureOnce) {
    EntryFixture fx;
    fx.Launch();
    GameEntry::Procedure->ChangeState(ProcedureState::EnterGame);
    auto& capture = fx.World().Capture();
    // Cleared after the change of state, so the count holds just the three frames that follow.
    capture.Clear();
    fx.World().StepFrames(3);
    auto texts = capture.Texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "EnterGame OnUpdate"), 3);
    capture.Clear();
    // Tearing the scene down leaves the current procedure; a second leave would make the count 2.
    fx.TearDownScene();
    texts = capture.Texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "EnterGame OnLeave"), 1);
}

TEST(GameEntry, LoginLeftOnceAtDestructionRemovesItsHandler) {
    EntryFixture fx;
    fx.Launch();
    // Kept in a local, so the listener check after the teardown asks the same event manager that
    // Login registered with.
    auto event = GameEntry::Event;
    fx.TearDownScene();
    auto texts = fx.World().Capture().Texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "OnLeave ProcedureLogin"), 1);
    EXPECT_FALSE(event->CommonEvent.HasListener(Quarn::SysEventId::PreloadBegin));
}

namespace {
// Looks through the root objects of the loaded scenes and skips components already destroyed. An
// entry component on a child object would not be found.
std::vector<GameEntry*> LiveEntries() {
    std::vector<GameEntry*> out;
    for (auto* scene : Engine::SceneManager::AllScenes())
        for (auto* root : scene->GetRootGameObjects())
            if (auto* entry = root->GetComponent<GameEntry>(); entry && !entry->IsDestroyed()) out.push_back(entry);
    return out;
}
}  // namespace

// The entry object outlives scene loads, so loading the launch scene again brings a second entry
// component: it is destroyed with a console error, and the first keeps its managers.
TEST(GameEntry, ASecondEntryComponentIsRefusedAndTheFirstGoesOn) {
    EntryFixture fx;
    Recorder rec;
    rec.Install();
    auto* first = fx.Launch();
    ASSERT_NE(first, nullptr);
    fx.World().Step();
    // Copies of the slots, to show later that the refused component did not put managers of its
    // own in their place.
    const auto procedure = GameEntry::Procedure;
    const auto time = GameEntry::Time;
    rec.calls.clear();
    auto& capture = fx.World().Capture();
    capture.Clear();

    // The same scene text is loaded again. The first entry object survives the load, so for a
    // moment two components meet.
    ASSERT_NE(Engine::SceneFile::Load(LaunchSceneJson({}), "Scene_Launch", Engine::LoadSceneMode::Single), nullptr);
    fx.World().StepFrames(2);
    EXPECT_EQ(LiveEntries(), std::vector<GameEntry*>{first});
    EXPECT_EQ(GameEntry::Instance.Get(), first);
    EXPECT_EQ(GameEntry::Procedure, procedure);
    EXPECT_EQ(GameEntry::Time, time);
    // Refused before it builds or disposes of anything: a Dispose here would have hit the managers
    // that the first component still uses.
    EXPECT_TRUE(rec.Of(ManagerCall::Construct).empty());
    EXPECT_TRUE(rec.Of(ManagerCall::Dispose).empty());
    const auto timeTick = std::make_pair(std::string("Time"), ManagerCall::OnUpdate);
    // Two frames, two ticks. A second component still at work would tick the shared managers as
    // well and make it four.
    EXPECT_EQ(std::count(rec.calls.begin(), rec.calls.end(), timeTick), 2);  // one tick a frame
    EXPECT_FALSE(capture.Contains("OnEnter ProcedureLaunch"));
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 1u);
    EXPECT_TRUE(capture.Contains("a second entry component"));

    rec.calls.clear();
    fx.TearDownScene();
    // The list appears once, so the managers are disposed of by the surviving component and not a
    // second time for the refused one.
    EXPECT_EQ(rec.Of(ManagerCall::Dispose),
              (Strings{"Event", "Time", "Fsm", "Procedure", "DataTable", "Socket", "Http", "Data", "Pool", "Scene",
                       "Resource", "Download", "UI", "CommonFunc", "EasySave", "FontManager"}));
}

// Once the first entry component is gone, a new one brings the host up again.
TEST(GameEntry, AnEntryComponentAfterTheFirstWasDestroyedComesUp) {
    EntryFixture fx;
    auto* first = fx.Launch();
    ASSERT_NE(first, nullptr);
    // Destroyed at once, not at the end of a frame, so no live entry component is left when the
    // scene is loaded next.
    Engine::Object::DestroyImmediate(first->gameObject());
    // Taken after the destruction: the slot still holds the old manager, so a different one below
    // has to come from the new component.
    const auto procedure = GameEntry::Procedure;
    fx.World().Capture().Clear();
    ASSERT_NE(Engine::SceneFile::Load(LaunchSceneJson({}), "Scene_Launch", Engine::LoadSceneMode::Single), nullptr);
    ASSERT_EQ(LiveEntries().size(), 1u);
    EXPECT_EQ(GameEntry::Instance.Get(), LiveEntries()[0]);
    EXPECT_NE(GameEntry::Procedure, procedure);
    EXPECT_TRUE(fx.World().Capture().Contains("OnEnter ProcedureLaunch"));
}

TEST(GameEntry, ChangeToAnIndexWithoutProcedureIsRefused) {
    EntryFixture fx;
    fx.Launch();
    // The index is checked before the current procedure is left. The exception therefore changes
    // nothing: the state is still Login and no leave line was written.
    EXPECT_THROW(GameEntry::Procedure->ChangeState(9), Quarn::FsmException);
    EXPECT_EQ(GameEntry::Procedure->CurrProcedureState(), ProcedureState::Login);
    EXPECT_FALSE(fx.World().Capture().Contains("OnLeave ProcedureLogin"));
}

TEST(GameEntry, StartSetsFrameRateTimeScaleAndUIRatios) {
    // The ratios are the screen size over 1080 by 1920, and min and max are the smaller and larger
    // of the two. For 1536x2048 the width gives 1.422 and the height 1.067, so here min is the
    // height's ratio; for 1080x2340 it is the width's 1 against 2340 / 1920 = 1.21875.
    struct Row {
        int w, h;
        float width, height, min, max;
    };
    // The UI manager's Init sets the root canvas scaler's reference to the screen size (match
    // width), so UIRoot is the screen in pixels.
    const std::vector<Row> rows = {
        {1080, 1920, 1, 1, 1, 1},
        {1440, 2560, 1440.0f / 1080, 2560.0f / 1920, 1440.0f / 1080, 2560.0f / 1920},
        {1080, 2340, 1, 1.21875f, 1, 1.21875f},
        {1536, 2048, 1536.0f / 1080, 2048.0f / 1920, 2048.0f / 1920, 1536.0f / 1080},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.w) + "x" + std::to_string(row.h));
        EntryFixture fx;
        // Set before the launch, because the UI manager's Init takes the screen size as the
        // scaler's reference.
        Engine::Screen::SetResolution(row.w, row.h);
        // A value other than 1, so that the 1 expected below proves the start step wrote it.
        Engine::Time::SetTimeScale(0.5f);
        fx.Launch();
        fx.World().Step();
        EXPECT_EQ(Engine::Time::timeScale(), 1.f);
        EXPECT_EQ(Engine::Time::targetFrameRate(), 60);  // Middle
        EXPECT_FLOAT_EQ(GameEntry::UIWidthScaleRatio, row.width);
        EXPECT_FLOAT_EQ(GameEntry::UIHeightScaleRatio, row.height);
        EXPECT_FLOAT_EQ(GameEntry::MinScaleRatio, row.min);
        EXPECT_FLOAT_EQ(GameEntry::MaxScaleRatio, row.max);
        EXPECT_TRUE(GameEntry::IsTablet);  // every portrait screen passes the tablet test
    }
}

TEST(GameEntry, MissingUIRootStopsTheStartStepAfterTheFrameRate) {
    EntryFixture fx;
    Engine::Screen::SetResolution(1080, 2340);
    LaunchSceneOptions options;
    options.withUIRoot = false;
    // Grade 0 asks for 30 frames a second where the default grade asks for 60, which shows that
    // the rate was read from the settings before the start step stopped.
    options.grade = 0;
    fx.Launch(options);
    fx.World().Step();
    EXPECT_EQ(Engine::Time::targetFrameRate(), 30);
    // The ratios keep their starting values, 1 for width and height and 0 for min and max.
    EXPECT_EQ(GameEntry::UIWidthScaleRatio, 1.f);
    EXPECT_EQ(GameEntry::UIHeightScaleRatio, 1.f);
    EXPECT_EQ(GameEntry::MinScaleRatio, 0.f);
    EXPECT_EQ(GameEntry::MaxScaleRatio, 0.f);
    // A portrait screen of 1080x2340 passes the tablet test, so false here means that the test was
    // not run: it comes after the lookup of the root.
    EXPECT_FALSE(GameEntry::IsTablet);
    EXPECT_TRUE(fx.World().Capture().Contains("UI/UIRoot"));
}

TEST(GameEntry, MissingSettingsTableIsReportedAndReadsZero) {
    EntryFixture fx;
    LaunchSceneOptions options;
    options.withSettings = false;
    ASSERT_NE(fx.Launch(options), nullptr);
    // The missing table is reported but does not stop the launch, which still gets to Login.
    EXPECT_GE(fx.World().Capture().Count(Engine::LogLevel::Error), 1u);
    EXPECT_TRUE(fx.World().Capture().Contains("settings table"));
    EXPECT_EQ(GameEntry::Procedure->CurrProcedureState(), ProcedureState::Login);
    fx.World().Step();
    // The start step passes on the zero that the lookup gives without a table.
    EXPECT_EQ(Engine::Time::targetFrameRate(), 0);
}

TEST(GameEntry, TabletTestKeepsItsFormula) {
    struct Row {
        int w, h;
        float inches;
        bool tablet;
    };
    // The shape is width over height: 1080 / 2340 is 0.46, 1920 / 1080 is 1.78. The last two rows
    // hold the limit from both sides, 1.7 failing and 1.699 passing, and the last one also shows
    // that a 5 inch screen can pass on its shape alone.
    const std::vector<Row> rows = {
        {1080, 2340, 5.5f, true},                             // every portrait phone: 0.46 < 1.7
        {1920, 1080, 5.0f, false},                            // 1.78 is not below 1.7
        {2340, 1080, 6.4f, false}, {2048, 1536, 9.7f, true},  // over 6.5 inches
        {1700, 1000, 5.0f, false},                            // exactly 1.7 is not below
        {1699, 1000, 5.0f, true},
    };
    for (const auto& row : rows) {
        // A plain world is enough here, as the test is static and reads nothing but the screen.
        TestWorld world;
        // Works back from the wanted size to the density: 1920x1080 has a diagonal of about 2203
        // pixels, so 5 inches need about 441 dpi.
        float diagonalPixels = std::sqrt(float(row.w) * row.w + float(row.h) * row.h);
        Engine::Screen::SetResolution(row.w, row.h);
        Engine::Screen::SetDpi(diagonalPixels / row.inches);
        EXPECT_EQ(GameEntry::CheckIsTablet(), row.tablet) << row.w << "x" << row.h << " " << row.inches;
    }
}

namespace {
// An update object that writes its name at each tick and can take itself off the list from within
// that tick.
struct SelfRemoving : Quarn::IUpdateComponent {
    std::vector<std::string>* trace = nullptr;
    std::string name;
    bool removeSelf = false;
    // Points at the object itself, since removal wants the shared pointer. This keeps the object
    // alive until the pointer is reset, which the test does at its end.
    std::shared_ptr<Quarn::IUpdateComponent> self;
    void OnUpdate() override {
        trace->push_back(name);
        if (removeSelf) GameEntry::RemoveUpdateComponent(self);
    }
    // The same id for all of them, and yet a, b and c all tick, so sharing an id does not keep an
    // object off the list.
    int InstanceID() const override { return 0; }
};

class BaseA : public Quarn::QuarnBaseComponent {
public:
    void Shutdown() override {}
};
// Adds nothing but a type of its own, to tell a lookup by exact type from one that accepts derived
// classes.
class BaseB : public BaseA {};
}  // namespace

TEST(GameEntry, UpdateObjectRemovingItselfDoesNotStopTheOthers) {
    EntryFixture fx;
    fx.Launch();
    Strings trace;
    std::vector<std::shared_ptr<SelfRemoving>> objs;
    for (auto name : {"a", "b", "c"}) {
        auto o = std::make_shared<SelfRemoving>();
        o->trace = &trace;
        o->name = name;
        o->removeSelf = std::string(name) == "b";
        o->self = o;
        objs.push_back(o);
        GameEntry::RegisterUpdateComponent(o);
    }
    // In the first frame b removes itself during its tick and c still gets its turn; in the second
    // frame a and c are left.
    fx.World().StepFrames(2);
    EXPECT_EQ(trace, (Strings{"a", "b", "c", "a", "c"}));
    // Breaks the ownership cycle of each object, which would otherwise keep it alive after the
    // test.
    for (auto& o : objs) o->self.reset();
}

TEST(GameEntry, BaseComponentsRegisterOncePerExactType) {
    EntryFixture fx;
    fx.Launch();
    auto* go = Engine::GameObject::Create("Bases");
    auto* first = go->AddComponent<BaseA>();
    // A second component of the same type does not replace the registered one: the lookup below
    // still gives the first.
    go->AddComponent<BaseA>();
    auto* derived = go->AddComponent<BaseB>();
    EXPECT_EQ(GameEntry::GetBaseComponent<BaseA>(), first);
    EXPECT_EQ(GameEntry::GetBaseComponent<BaseB>(), derived);
    // Both registered types derive from this class, but a lookup by the base finds neither of
    // them.
    EXPECT_EQ(GameEntry::GetBaseComponent<Quarn::QuarnBaseComponent>(), nullptr);
    EXPECT_EQ(first->InstanceID(), first->GetInstanceID());
}

TEST(GameEntry, BundUpdateRunsEveryFrameUntilTheEntryComponentDies) {
    EntryFixture fx;
    auto* entry = fx.Launch();
    int runs = 0;
    entry->BundUpdate([&] { ++runs; });
    fx.World().StepFrames(3);
    EXPECT_EQ(runs, 3);
    // Destroys the component and not its object. The world goes on stepping, and the count staying
    // at 3 shows that the callback went with the component.
    Engine::Object::DestroyImmediate(entry);
    fx.World().StepFrames(2);
    EXPECT_EQ(runs, 3);
}

TEST(GameEntry, DestroyedBaseComponentMakesRoomForANewOneOfItsType) {
    EntryFixture fx;
    fx.Launch();
    auto* go = Engine::GameObject::Create("Bases");
    auto* first = go->AddComponent<BaseA>();
    EXPECT_EQ(GameEntry::GetBaseComponent<BaseA>(), first);
    // Destroying the object takes its component out of the registry; without that, the next BaseA
    // would be turned away as a second one of its type.
    Engine::Object::DestroyImmediate(go);
    EXPECT_EQ(GameEntry::GetBaseComponent<BaseA>(), nullptr);  // never a destroyed component
    auto* next = Engine::GameObject::Create("Bases2")->AddComponent<BaseA>();
    EXPECT_EQ(GameEntry::GetBaseComponent<BaseA>(), next);
}

// The click effects live under the entry component's UIEffectParent, handed to the manager.
TEST(GameEntry, TheClickEffectManagerGetsTheEffectParentOfTheScene) {
    {
        EntryFixture fx;
        LaunchSceneOptions options;
        // Names the object by its path in the scene; the launch resolves it and hands its
        // transform to the manager.
        options.effectParent = "UI/UIRoot";
        ASSERT_NE(fx.Launch(options), nullptr);
        Engine::Transform* parent = Quarn::GameEntry::UIEffectManager->effectParent.Get();
        ASSERT_NE(parent, nullptr);
        EXPECT_EQ(parent->gameObject(), Engine::GameObject::Find("UI/UIRoot"));
        // Placed under the effect parent by the test itself, so the manager finds an effect of
        // this name there and moves it to the click position.
        auto* effect = Engine::GameObject::Create("ui_dianji", parent);
        Quarn::GameEntry::UIEffectManager->PlayUIClickEffect({5, 6, 0});
        EXPECT_EQ(effect->transform()->position(), Engine::Vector3(5, 6, 0));
    }
    // Created after the first fixture has gone out of scope, so the two launches do not overlap.
    // Without the option the parent stays null, and a click has to be harmless.
    EntryFixture plain;
    ASSERT_NE(plain.Launch(), nullptr);
    EXPECT_EQ(Quarn::GameEntry::UIEffectManager->effectParent.Get(), nullptr);
    Quarn::GameEntry::UIEffectManager->PlayUIClickEffect({1, 1, 0});  // nothing to play
}
