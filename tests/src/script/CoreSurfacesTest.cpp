// The framework's value boxes, string builders, timers, task groups, procedures, component bases,
// audio players and small records, as scripts reach them.

#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/script/LuaEnv.h"
#include "src/audio/AudioManager.h"
#include "src/audio/ButtonSound.h"
#include "src/audio/MusicComponent.h"
#include "src/audio/SoundComponent.h"
#include "src/core/QuarnComponent.h"
#include "src/core/TaskManager.h"
#include "src/core/TimeManager.h"
#include "src/entry/GameEntry.h"
#include "src/entry/IUpdateComponent.h"
#include "src/entry/ProcedureManager.h"
#include "src/entry/QuarnBaseComponent.h"
#include "src/script/LuaComponent.h"
#include "src/script/LuaForm.h"
#include "src/script/ScriptBindings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/support/LuaRun.h"
#include "tests/support/TestWorld.h"

namespace {

using Quarn::GameEntry;

// Runs short Lua chunks against the framework's classes and compares the text they return, then
// checks on the C++ side that writes and calls made by the scripts arrived. The fixture owns one
// test world and one Lua environment per test. Host objects reach the scripts either as Lua
// globals or through the static slots of GameEntry, which must be filled before a chunk reads them
// and are reset when the fixture goes. Two small subclasses log or count their calls, so that a
// call made in Lua leaves a trace C++ can see.
class LoggingBaseComponent : public Quarn::QuarnBaseComponent {
public:
    void Shutdown() override { Engine::Console::Log("shut down"); }
};

// The fixed id 41 shows that the script's InstanceID property goes through this override, and the
// counter shows how often OnUpdate was reached.
class CountingUpdate : public Quarn::IUpdateComponent {
public:
    int updates = 0;
    void OnUpdate() override { ++updates; }
    int InstanceID() const override { return 41; }
};

// The destructor body runs before the members are destroyed, so the static state is reset while
// the Lua environment and the world still exist. env is declared after world and therefore goes
// before it; keep that order, since Lua globals refer to objects of the world.
struct CoreSurfaces : ::testing::Test {
    TestWorld world;
    Engine::LuaEnv env{&Quarn::HostScriptRegistry()};
    ~CoreSurfaces() override { GameEntry::ResetStaticState(); }

    std::string Run(const std::string& code) { return LuaRun(env, code); }
    struct Case {
        const char* code;
        const char* expected;
    };
    // The cases run in list order in the same environment, so a global set by one case is there
    // for the next, while a local ends with its chunk. A mismatch prints the code of its case and
    // the remaining cases still run.
    void RunAll(std::initializer_list<Case> cases) {
        for (const Case& c : cases) EXPECT_EQ(Run(c.code), c.expected) << c.code;
    }
};

TEST_F(CoreSurfaces, ValueBoxesHoldBytesAndSceneObjects) {
    auto* go = Engine::GameObject::Create("Boxed");
    env.Globals().RawSet("go", Engine::Ref<Engine::GameObject>(go));
    // 200 is above the range of a signed byte and must come back unchanged. The doubled backslash
    // leaves the escape for Lua to read, which makes a string of three bytes with a zero in the
    // middle; a length of 3 shows that the zero does not cut it. A box allocated without a value
    // reads as nil, not as an empty string.
    RunAll({
        {"local b = CS.Quarn.VarByte.Alloc(200) return b.Value .. ' ' .. b.RefernceCount", "200 1"},
        {"return #CS.Quarn.VarBytes.Alloc('a\\0b').Value", "3"},
        {"return CS.Quarn.VarBytes.Alloc().Value", "nil"},
        {"return CS.Quarn.VarGameObject.Alloc(go).Value == go", "true"},
        {"local t = CS.Quarn.VarTransform.Alloc() t.Value = go.transform return t.Value.gameObject.name", "Boxed"},
    });
}

TEST_F(CoreSurfaces, PooledBuildersFormatAndSearch) {
    // 2.9 fills its place as 2, so the fraction is cut and not rounded. sbnum is compared with its
    // value at the start of the case, because the case before takes a pooled builder and does not
    // hand it back. The search for 'B' with true as last argument ignores case and finds index 2
    // of a+b+c. In the slice case {0} is the first entry of the Lua table, so '{1}{0}' gives cd
    // before ab.
    RunAll({
        {"local sb = CS.StringHelper.PoolNew() "
         "CS.StringBuilderExtension.AppendFormatNoGC(sb, 'Assets/{0}/{1}_{2}.png', 'UI', 7, 2.9) "
         "return CS.StringHelper.PoolRet(sb)",
         "Assets/UI/7_2.png"},
        // A nil argument leaves its placeholder.
        {"local sb = CS.StringHelper.PoolNew() "
         "return tostring(CS.StringBuilderExtension.AppendFormatNoGC(sb, '{0}|{1}', nil, 'x'))",
         "{0}|x"},
        {"local n = CS.StringHelper.sbnum local sb = CS.StringHelper.PoolNew('x') local taken = CS.StringHelper.sbnum "
         "- n "
         "CS.StringHelper.PoolDel(sb) return taken .. ' ' .. (CS.StringHelper.sbnum - n)",
         "1 0"},
        {"local sb = CS.System.Text.StringBuilder('a-b-c', 16) CS.StringBuilderExtension.ReplaceNoGC(sb, '-', '+') "
         "return sb:ToString() .. ' ' .. CS.StringBuilderExtension.IndexOf(sb, 'B', 0, true) .. ' ' .. sb.Length",
         "a+b+c 2 5"},
        {"local sb = CS.System.Text.StringBuilder() sb:Append('tail') "
         "CS.StringBuilderExtension.InsertNoGC(sb, 'head-', 0, -1) return sb:ToString()",
         "head-tail"},
        {"local sb = CS.System.Text.StringBuilder() "
         "local s = {CS.StringSlice('ab'), CS.StringSlice('cd')} "
         "return CS.StringBuilderExtension.AppendFormatNoGCStringSlice(sb, '{1}{0}', s):ToString()",
         "cdab"},
    });
}

// Positions and lengths count UTF-16 units: 1 for a character of 1 to 3 bytes, 2 for one of 4,
// 1 for a lone surrogate (written out as U+FFFD, joining its partner into a pair when they meet).
TEST_F(CoreSurfaces, BuilderPositionsCountUtf16Units) {
    // In the first string the units are a at 0, the two-byte character at 1, the three-byte one at
    // 2, the four-byte one at 3 and 4, and z at 5, which makes 6. ToString(4, 2) starts inside the
    // pair and so yields U+FFFD and z. In the last case the dashes sit at 1, 4 and 6; the window
    // that starts at 2 takes in only the one at 4, and the length stays 7.
    RunAll({
        {"local sb = CS.System.Text.StringBuilder('a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80z', 8) "
         "local X = CS.StringBuilderExtension "
         "return sb.Length .. ' ' .. X.IndexOf(sb, 'z', 0, false) .. ' ' .. X.LastIndexOf(sb, '\xE4\xB8\xAD') .. ' ' "
         ".. X.IndexOf(sb, 0xDE00, 0, false) .. '|' .. sb:ToString(1, 2) .. '|' .. sb:ToString(3, 2) .. '|' .. "
         "sb:ToString(4, 2)",
         "6 5 2 4|\xC3\xA9\xE4\xB8\xAD|\xF0\x9F\x98\x80|\xEF\xBF\xBDz"},
        {"local sb = CS.System.Text.StringBuilder('ab', 8) local X = CS.StringBuilderExtension "
         "X.InsertNoGC(sb, 0xD83D, 1) local lone = sb.Length .. ' ' .. X.IndexOf(sb, 0xD83D, 0, false) .. ' ' .. "
         "X.IndexOf(sb, 'b', 0, false) .. ' ' .. sb:ToString() "
         "X.InsertNoGC(sb, 0xDE00, 2) return lone .. '|' .. sb.Length .. ' ' .. sb:ToString()",
         "3 1 2 a\xEF\xBF\xBD"
         "b|4 a\xF0\x9F\x98\x80"
         "b"},
        {"local sb = CS.System.Text.StringBuilder('\xF0\x9F\x98\x80x', 4) sb:Remove(0, 1) "
         "return sb.Length .. ' ' .. sb:ToString() .. ' ' .. CS.StringBuilderExtension.IndexOf(sb, 0xDE00, 0, false)",
         "2 \xEF\xBF\xBDx 0"},
        {"local sb = CS.System.Text.StringBuilder('\xE4\xB8\xAD-\xF0\x9F\x98\x80-a-', 16) "
         "CS.StringBuilderExtension.ReplaceNoGC(sb, '-', '+', 2, 4) return sb:ToString() .. ' ' .. sb.Length",
         "\xE4\xB8\xAD-\xF0\x9F\x98\x80+a- 7"},
    });
}

TEST_F(CoreSurfaces, TimersGoBackAndTaskGroupsStepOrStop) {
    GameEntry::Time = std::make_shared<Quarn::TimeManager>();
    GameEntry::Task = std::make_shared<Quarn::TaskManager>();
    // EnqueueTimeAction takes the action back, so Count falls from 1 to 0. group, stopped and ran
    // are globals because later chunks read them. Each routine calls Leave from its own CurrTask,
    // which is what lets the sequential run go on to the next one.
    RunAll({
        {"local tm = CS.Quarn.GameEntry.Time local t = tm:CreateTimeAction():SetTimeout(1, function() end) "
         "local before = tm.Count tm:EnqueueTimeAction(t) return before .. ' ' .. tm.Count",
         "1 0"},
        {"local tasks = CS.Quarn.GameEntry.Task group = tasks:CreateTaskGroup() stopped = 0 ran = 0 "
         "for i = 1, 2 do local r = tasks:CreateTaskRoutine() "
         "r.CurrTask = function() ran = ran + 1 r:Leave() end r.StopTask = function() stopped = stopped + 1 end "
         "group:AddTask(r) end "
         "group:CheckTask() return group.Count",
         "2"},
    });
    // No frames are stepped in this test, so the task manager is updated by hand; three updates
    // are enough for the two tasks.
    for (int i = 0; i < 3; ++i) GameEntry::Task->OnUpdate();
    EXPECT_EQ(Run("return ran"), "2");  // the sequential run went through both
    // stopped is not reset after the first group, so the 2 counts the StopTask calls of both
    // groups together. The new group is empty as soon as CreateAllTask returns, with no update in
    // between.
    RunAll({
        {"local tasks = CS.Quarn.GameEntry.Task group = tasks:CreateTaskGroup() "
         "for i = 1, 2 do local r = tasks:CreateTaskRoutine() r.StopTask = function() stopped = stopped + 1 end "
         "group:AddTask(r) end group:CreateAllTask() return stopped .. ' ' .. group.Count",
         "2 0"},
    });
}

TEST_F(CoreSurfaces, TheProcedureManagerShowsItsPhaseAndMachine) {
    GameEntry::Procedure = std::make_shared<Quarn::ProcedureManager>();
    GameEntry::Procedure->Init();
    GameEntry::Procedure->ChangeState(Quarn::ProcedureState::EnterGame);
    // Clearing the log after the change of state means that the OnUpdate line looked for at the
    // end can come only from the script's own call.
    world.Capture().Clear();
    // The state reaches Lua as a number: EnterGame reads as 6 from the manager and from its
    // machine alike. The second case compares ids to show that the procedure and the manager refer
    // to the same machine.
    RunAll({
        {"local p = CS.Quarn.GameEntry.Procedure "
         "return p.CurrProcedureState .. ' ' .. getmetatable(p.CurrProcedure).__name .. ' ' .. p.CuurFsm.CurrStateType",
         "6 Quarn.ProcedureEnterGame 6"},
        {"local p = CS.Quarn.GameEntry.Procedure return p.CurrProcedure.CurrFsm.FsmId == p.CuurFsm.FsmId", "true"},
        {"CS.Quarn.GameEntry.Procedure.CurrProcedure:OnUpdate() return CS.Quarn.ProcedurePreload ~= nil", "true"},
    });
    EXPECT_TRUE(world.Capture().Contains("EnterGame OnUpdate"));
}

TEST_F(CoreSurfaces, ComponentBasesAndHostHooks) {
    auto* go = Engine::GameObject::Create("Bases");
    auto* quarn = go->AddComponent<Quarn::QuarnComponent>();
    auto* idle = Engine::GameObject::Create("Idle");
    idle->SetActive(false);  // no Awake: it does not register with the entry component
    env.Globals().RawSet("quarn", Engine::Ref<Engine::Object>(quarn));
    // Handed over as a plain engine object, so the class the script sees has to be found from the
    // object itself. The local subclass is not bound and reads as Quarn.QuarnBaseComponent, yet
    // Shutdown still runs its override.
    env.Globals().RawSet("base", Engine::Ref<Engine::Object>(idle->AddComponent<LoggingBaseComponent>()));
    auto update = std::make_shared<CountingUpdate>();
    // Lua gets a shared pointer of the interface type, while the local variable keeps its own
    // share, so the counter can be read after the script has run.
    env.Globals().RawSet("update", std::shared_ptr<Quarn::IUpdateComponent>(update));
    auto lua = std::make_shared<Quarn::LuaComponent>();
    env.Globals().RawSet("luaComponent", lua);
    auto* form = go->AddComponent<Quarn::LuaForm>();
    env.Globals().RawSet("form", Engine::Ref<Quarn::LuaForm>(form));
    RunAll({
        {"return quarn.InstanceID == quarn:GetInstanceID() and quarn.InstanceID ~= 0", "true"},
        {"base:Shutdown() return getmetatable(base).__name .. ' ' .. base.name", "Quarn.QuarnBaseComponent Idle"},
        {"update:OnUpdate() return update.InstanceID", "41"},
        {"luaComponent:Shutdown() return getmetatable(luaComponent).__name", "Quarn.LuaComponent"},
        {"form.luaScript = 'Assets/Download/UI/Forms/A.lua.bytes' return form.luaScript",
         "Assets/Download/UI/Forms/A.lua.bytes"},
    });
    EXPECT_TRUE(world.Capture().Contains("shut down"));
    EXPECT_EQ(update->updates, 1);
    EXPECT_FALSE(lua->LoadDataTableMS->CanRead());  // disposed
    // A script reads and writes luaScript as a plain string, though in C++ it is a record; the
    // string has to end up in its address.
    EXPECT_EQ(form->luaScript.address, "Assets/Download/UI/Forms/A.lua.bytes");
}

TEST_F(CoreSurfaces, AudioPlayersReachScriptsThroughTheManager) {
    auto* go = Engine::GameObject::Create("Audio");
    // Switched off before any component is added, so no Awake runs and the manager keeps exactly
    // the players assigned below.
    go->SetActive(false);
    auto* manager = go->AddComponent<Quarn::AudioManager>();
    manager->soundComponents = {Engine::Ref<Quarn::SoundComponent>(go->AddComponent<Quarn::SoundComponent>()),
                                Engine::Ref<Quarn::SoundComponent>(go->AddComponent<Quarn::SoundComponent>())};
    manager->musicComponent1 = Engine::Ref<Quarn::MusicComponent>(go->AddComponent<Quarn::MusicComponent>());
    auto* button = go->AddComponent<Quarn::ButtonSound>();
    env.Globals().RawSet("am", Engine::Ref<Quarn::AudioManager>(manager));
    env.Globals().RawSet("button", Engine::Ref<Quarn::ButtonSound>(button));
    // The C++ list arrives as a Lua table that counts from 1, so s[2] is the second of the two
    // players. In the last case 'anil' is the path 'a' followed by the text of a clip that was
    // never set.
    RunAll({
        {"local s = am.soundComponents return #s .. ' ' .. getmetatable(s[2]).__name .. ' ' .. s[1].type",
         "2 Quarn.SoundComponent 1"},
        {"local m = am.musicComponent1 m:FadeIn() return tostring(m.fadeIn) .. ' ' .. m.fadeSpeed", "true 0.5"},
        {"button.soundPath = 'Audio/Click.wav' button.selfValue = 0.5 return button.soundPath .. ' ' .. "
         "button.selfValue",
         "Audio/Click.wav 0.5"},
        {"local s = CS.Quarn.AudioManager.Sound() s.soundPath = 'a' return s.soundPath .. tostring(s.clip)", "anil"},
    });
    EXPECT_EQ(button->soundPath, "Audio/Click.wav");
}

TEST_F(CoreSurfaces, RecordsAndTheTokenSerializer) {
    // Keys are written in alphabetical order, whatever order the Lua table yields them in, and the
    // number 3 becomes the string "3". A table with a list entry raises an error. The parentheses
    // around pcall drop its second result, so only false is returned.
    RunAll({
        {"local e = CS.AssetBundleInfoEntity() e.AssetBundleName = 'ui/a.bundle' e.Size = 5 e.IsEncrypt = true "
         "return e.AssetBundleName .. ' ' .. e.Size .. ' ' .. tostring(e.IsEncrypt) .. ' ' .. tostring(e.IsFirstData)",
         "ui/a.bundle 5 true false"},
        {"return CS.CustomJsonSerializer():Serialize({typ = 'JWT', alg = 'HS256', n = 3})",
         R"({"alg":"HS256","n":"3","typ":"JWT"})"},
        {"local s = CS.CustomJsonSerializer() return (pcall(s.Serialize, s, {'x'}))", "false"},
    });
}

}  // namespace
