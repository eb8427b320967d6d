/*
 * Runs short Lua chunks against the host's script bindings and compares what they return, turned
 * into text, with an expected string. The fixture gives each test its own world and Lua
 * environment, and a test puts the managers its script needs into GameEntry before the script
 * reaches for them. Scripts and C++ then look at the same objects from both sides: C++ steps the
 * frames and updates the managers, and later chunks read what the callbacks left in Lua globals.
 * The remaining tests are tables of code and result, plus a check of the bound names against a
 * list on disk.
 */
#include "engine/core/GameObject.h"
#include "engine/script/LuaEnv.h"
#include "src/core/EasySaveManager.h"
#include "src/core/EventManager.h"
#include "src/core/ParamsSettings.h"
#include "src/core/TaskManager.h"
#include "src/core/TimeManager.h"
#include "src/data/LocalizationManager.h"
#include "src/data/tables/DataTableManager.h"
#include "src/data/tables/LocalizationDBModel.h"
#include "src/data/tables/sys/Sys_SceneDBModel.h"
#include "src/entry/GameEntry.h"
#include "src/script/LuaManager.h"
#include "src/script/ScriptBindings.h"

#include <gtest/gtest.h>

#include "tests/support/LuaRun.h"
#include "tests/support/TableBytes.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "tests/support/TestWorld.h"

namespace {

// The destructor body runs before the members are destroyed, so the static managers are reset
// while the Lua environment and the world still exist. The environment then goes before the world,
// because it is declared after it.
struct HostBindings : ::testing::Test {
    TestWorld world;
    Engine::LuaEnv env{&Quarn::HostScriptRegistry()};
    HostBindings() { Quarn::GameEntry::Lua = std::make_shared<Quarn::LuaManager>(); }
    ~HostBindings() override { Quarn::GameEntry::ResetStaticState(); }

    // All calls in one test share this environment, so a global set by one chunk is there for the
    // next. Numbers keep their Lua form in the text: an integer gives "2", a float "2.0".
    std::string Run(const std::string& code) { return LuaRun(env, code); }
};

// The names the content scripts rely on, checked in beside this test: every one must be bound,
// and every bound name must be listed (a new binding is added to the list on purpose).
TEST_F(HostBindings, TheRegistryMatchesTheCheckedInManifest) {
    // getenv gives null when the variable is unset, and building a path from null is undefined, so
    // the test has to stop at the assertion.
    const char* source = std::getenv("QUARN_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    std::ifstream in(std::filesystem::path(source) / "tests/src/script/script_manifest.txt");
    // An unreadable file would otherwise pass for an empty list, and every bound name would be
    // reported as unlisted.
    ASSERT_TRUE(in.good());
    std::set<std::string> listed;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') listed.insert(line);
    auto names = Quarn::HostScriptRegistry().Manifest();
    // The copy into a set gives the sorted order that set_difference requires of both ranges.
    std::set<std::string> bound(names.begin(), names.end());
    std::vector<std::string> missing, unlisted;
    // With A and B listed and B and C bound, missing becomes A and unlisted becomes C. Both are
    // only expected, not asserted, so one run reports both sides.
    std::set_difference(listed.begin(), listed.end(), bound.begin(), bound.end(), std::back_inserter(missing));
    std::set_difference(bound.begin(), bound.end(), listed.begin(), listed.end(), std::back_inserter(unlisted));
    EXPECT_TRUE(missing.empty()) << "listed but not bound: " << testing::PrintToString(missing);
    EXPECT_TRUE(unlisted.empty()) << "bound but not listed: " << testing::PrintToString(unlisted);
}

// Some results are sums worth tracing. "HP " and eleven digits make 14 characters, nil adds none,
// 1.5 adds three and True four, so the builder's length is 21. The stream holds 4 bytes for the
// integer, 6 for the two characters in UTF-8 and 2 more that the string write adds, so 12. ToInt
// gives 42 for the padded number and 0 for '4x', and ToLong gives 0 for nil.
TEST_F(HostBindings, CodecsTakeByteStringsAndTexts) {
    struct Case {
        // Backslashes are doubled so that Lua, not C++, makes the zero byte; a real one here would
        // end the C string early.
        const char* code;
        // Literals are split before a letter such as a when a hex escape comes first, since the
        // escape would take that letter as another digit.
        const char* expected;
    } cases[] = {
        // Encrypt(byte[]) and Encrypt(text, key) are told apart by their count.
        {"local e = CS.XXTEAUtil.Encrypt('a\\0b\\255') return CS.XXTEAUtil.Decrypt(e) == 'a\\0b\\255'", "true"},
        {"local e = CS.XXTEAUtil.Encrypt('hello', 'key') return CS.XXTEAUtil.Decrypt(e, 'key')", "hello"},
        {"return CS.XXTEAUtil.Decrypt('\\1\\2\\3')", "nil"},
        {"return CS.ZlibHelper.DeCompressBytes(CS.ZlibHelper.CompressBytes(string.rep('ab', 50), 6)) == "
         "string.rep('ab', 50)",
         "true"},
        {"return CS.Crc16.CalculateCrc16('123456789') > 0", "true"},
        {"return CS.StringUtil.ToInt(' 42 ') + CS.StringUtil.ToInt('4x') + CS.StringUtil.ToLong(nil)", "42"},
        {"local x = CS.SecurityUtil.Xor('a\\0b') return x ~= 'a\\0b' and CS.SecurityUtil.Xor(x) == 'a\\0b'", "true"},
        {"return tostring(CS.Quarn.EncrypUtil.Md5('')) .. ' ' .. #CS.Quarn.EncrypUtil.Md5('a')", "nil 32"},
        {"return CS.GameUtil.GetScenesPath('Scene_A')", "Assets/Download/Scenes/Scene_A.scene"},
        // Integers, floats, texts, nil and booleans each take their own form; the chain is the builder.
        {"local b = CS.StringFastBuilder(2) local same = rawequal(b:Append('HP '):Append(12345678901), b) "
         "b:Append(nil):Append(1.5):Append(true) return b:ToString() .. ' ' .. b.Length .. ' ' .. tostring(same)",
         "HP 123456789011.5True 21 true"},
        {"local s = CS.StringSlice('a,bc,d') local parts = s:Split(44, 5) return #parts .. parts[2]:ToString() .. "
         "tostring(parts[2] == CS.StringSlice('bc')) .. tostring(s:Substring(2))",
         "3bctruebc,d"},
        {"local ok, e = pcall(function() return CS.StringSlice('ab'):Substring(1, 5) end) return not ok", "true"},
        // Positions are checked on the whole integer: 4294967297 is not 1.
        {"local ok = pcall(function() return CS.StringSlice('ab'):Substring(4294967297) end) "
         "local b = CS.System.Text.StringBuilder('abc', 8) "
         "local ok2 = pcall(function() return b:Remove(4294967297, 1) end) "
         "local ok3 = pcall(function() return CS.StringBuilderExtension.InsertNoGC(b, 'x', 4294967296, 1) end) "
         "return tostring(ok) .. tostring(ok2) .. tostring(ok3) .. b:ToString() .. "
         "CS.StringSlice('ab'):Substring(1):ToString()",
         "falsefalsefalseabcb"},
        // Length counts UTF-16 units: a CJK character is one, a character outside the BMP two.
        {"local b = CS.StringFastBuilder(2) b:Append('\xE4\xB8\xAD\xF0\x9F\x98\x80"
         "a') local n = b.Length "
         "b:Replace('\xE4\xB8\xAD', 'xy') return n .. ' ' .. b.Length .. ' ' .. b:ToString() .. ' ' .. b.Capacity",
         "4 5 xy\xF0\x9F\x98\x80"
         "a 6"},
        {"local b = CS.StringFastBuilder(8) return tostring(b:IsModified(3)) .. tostring(b:IsModified(3)) .. "
         "tostring(b:IsModified('3'))",
         "truefalsetrue"},
        {"return CS.StringUtil.IsNullOrEmpty(nil) and CS.StringUtil.IsNullOrEmpty(' ') and "
         "not CS.StringUtil.IsNullOrEmpty('a')",
         "true"},
        {"local s = CS.MMO_MemoryStream() s:WriteInt(-5) s:WriteUTF8String('文字') s.Position = 0 "
         "return s:ReadInt() .. s:ReadUTF8String() .. s.Length",
         "-5文字12"},
        {"local s = CS.MMO_MemoryStream('\\1\\0\\0\\0') return s:ReadInt()", "1"},
        {"return CS.AssetCategory.xLuaScript", "15"},
        {"local j = CS.Quarn.GameEntry.Lua:GetJsonData('{\"a\":[5,{\"b\":\"x\"}]}') "
         "return j:Get('a'):Get(1):Get('b'):GetString() .. j:Get('a').Count .. tostring(j:Get('zz'))",
         "x2nil"},
        {"return CS.Quarn.LogCategory.Proto", "2"},
        {"return CS.ProtoCategory.None .. ' ' .. CS.ProtoCategory.GameServer2Client", "-1 5"},
        {"return CS.Quarn.SysEventId.PreloadBegin", "1204"},
        {"return CS.Quarn.ConstDefine.Lua_DataTableLife", "Lua_DataTableLife"},
        {"local b = CS.Quarn.VarInt.Alloc(4) b.Value = b.Value + 1 return b.Value", "5"},
        {"local p = CS.Quarn.BaseParams() p.StringParam2 = 'x' p.ActionParam1 = print p:Reset() "
         "return p.StringParam2 == '' and p.ActionParam1 == nil",
         "true"},
    };
    // A failed case does not stop the later ones, and the message carries the chunk that failed.
    // The chunks keep their variables local because they share one environment.
    for (const auto& c : cases) EXPECT_EQ(Run(c.code), c.expected) << c.code;
}

TEST_F(HostBindings, SettingsAndRecordsFromScripts) {
    auto* go = Engine::GameObject::Create("Settings");
    auto* settings = go->AddComponent<Quarn::ParamsSettings>();
    // The lookup ignores case, so 'fps' finds this row. Grade 2 gives 60, and grade 9 falls back
    // to 30.
    settings->GradeParams.push_back({"FPS", 30, 45, 60});
    // The component reaches the scripts as a global, so this has to come before the cases run.
    env.Globals().RawSet("settings", Engine::Ref<Quarn::ParamsSettings>(settings));
    struct Case {
        const char* code;
        const char* expected;
    } cases[] = {
        // The grade travels as an integer; one outside the three reads the low value.
        {"return settings:GetGradeParamData('fps', 2) .. ' ' .. settings:GetGradeParamData('FPS', 9)", "60 30"},
        // Records read from a list are copies.
        {"local g = settings.GradeParams[1] g.HighValue = 1 return settings.GradeParams[1].HighValue", "60"},
        {"local c = CS.Quarn.ChannelConfigEntity() c.SourceUrl = 'https://h' c.SourceVersion = '1.2' "
         "return c.RealSourceUrl",
         "https://h/1.2/Android/"},
        {"local s = CS.Quarn.SafeInteger(7) return s.RealValue .. tostring(s == CS.Quarn.SafeInteger(7)) .. "
         "tostring(s.m_iValue ~= 7)",
         "7truetrue"},
    };
    for (const auto& c : cases) EXPECT_EQ(Run(c.code), c.expected) << c.code;

    // The save store's typed front, over the test's persistent-data folder.
    EasySaveManager::ResetStaticState();
    // The first read of 'n' finds nothing and returns its default 4, which the store then keeps:
    // the second read returns 4 although it offers 5.
    EXPECT_EQ(Run("local S = CS.EasySaveManager S.SetStringData('name', 'x') "
                  "return S.GetStringData('name', 'd') .. S.GetIntData('n', 4) .. S.GetIntData('n', 5)"),
              "x44");
    // The store is static, so it is reset again to keep 'name' and 'n' out of later tests.
    EasySaveManager::ResetStaticState();
}

TEST_F(HostBindings, EngineObjectsAndMathFromScripts) {
    auto* root = Engine::GameObject::Create("Root");
    Engine::GameObject::Create("Child", root->transform());
    // A turn of 90 degrees about y takes (1, 0, 0) to (0, 0, -1). Adding 0.5 and taking the floor
    // hides the rounding error in z and yields an integer, hence "-1" and not "-1.0". Child's
    // world y equals its local 2 because Root stays at the origin.
    struct Case {
        const char* code;
        const char* expected;
    } cases[] = {
        {"local go = CS.Engine.GameObject.Find('Root') return go.transform:GetChild(0).gameObject.name", "Child"},
        {"local t = CS.Engine.GameObject.Find('Root/Child').transform t.localPosition = CS.Engine.Vector3(1, 2, 3) "
         "return t.position.y",
         "2.0"},
        {"local go = CS.Engine.GameObject.Create('Made') go:SetActive(false) return go.activeSelf", "false"},
        {"local q = CS.Engine.Quaternion.Euler(0, 90, 0) local v = q * CS.Engine.Vector3(1, 0, 0) "
         "return math.floor(v.z + 0.5)",
         "-1"},
        {"return CS.Engine.Rect(0, 0, 2, 2):Contains(CS.Engine.Vector2(1, 1))", "true"},
        {"return CS.Engine.Screen.width", "1080"},
        {"CS.Engine.Time.timeScale = 2 return CS.Engine.Time.timeScale", "2.0"},
    };
    for (const auto& c : cases) EXPECT_EQ(Run(c.code), c.expected) << c.code;
}

TEST_F(HostBindings, TheBusesOfTheEventManagerAreTheManagersOwn) {
    Quarn::GameEntry::Event = std::make_shared<Quarn::EventManager>();
    // The bus is kept in a global on purpose: it must outlive this chunk to be the last thing
    // holding the manager.
    Run("bus = CS.Quarn.GameEntry.Event.CommonEvent bus:AddEventListener(5, print)");
    EXPECT_EQ(Quarn::GameEntry::Event->CommonEvent.ListenerCount(5), 1u);
    // A weak pointer watches the manager without keeping it alive itself.
    std::weak_ptr<Quarn::EventManager> manager = Quarn::GameEntry::Event;
    Quarn::GameEntry::Event.reset();
    EXPECT_FALSE(manager.expired());  // the script's bus keeps its manager
    Run("bus = nil");
    // Clearing the global only drops the reference. The manager is let go when the collector
    // finalises the bus, so a full collection has to run before the check.
    env.FullGC();
    EXPECT_TRUE(manager.expired());
}

TEST_F(HostBindings, TimersCallScriptFunctionsWithTheirPayload) {
    Quarn::GameEntry::Time = std::make_shared<Quarn::TimeManager>();
    Run("payload = {} CS.Quarn.GameEntry.Time:CreateTimeAction():SetTimeout(0.1, function(o) fired = o end, 't', "
        "payload)");
    EXPECT_EQ(Run("return fired"), "nil");
    // Six steps of 0.05 come to 0.3 seconds, well past the 0.1 timeout. The world steps first so
    // that the manager's update sees the new time.
    for (int i = 0; i < 6; ++i) {
        world.Step(0.05f);
        Quarn::GameEntry::Time->OnUpdate();
    }
    // Lua compares tables by identity, so this holds only if the callback got the very table that
    // was passed in, not a copy.
    EXPECT_EQ(Run("return fired == payload"), "true");
}

TEST_F(HostBindings, ATimerSetRunningFromAScriptTicksOnTime) {
    Quarn::GameEntry::Time = std::make_shared<Quarn::TimeManager>();
    Run("ticks = 0 t = CS.Quarn.GameEntry.Time:CreateTimeAction() "
        "t:Init('lone', 100, 0, -1, nil, function() ticks = ticks + 1 end, nil):Run()");
    world.Step(0.05f);
    Quarn::GameEntry::Time->OnUpdate();
    // The script writes the flag directly, after one frame in which the timer was already
    // scheduled.
    Run("t.IsRuning = true");
    EXPECT_EQ(Run("return t.IsRuning"), "true");
    for (int i = 0; i < 2; ++i) {
        world.Step(0.05f);
        Quarn::GameEntry::Time->OnUpdate();
    }
    // Two frames follow the write and each gives one tick. A tick in the earlier frame as well
    // would make the count 3.
    EXPECT_EQ(Run("return ticks"), "2");
}

TEST_F(HostBindings, TaskGroupsRunScriptTasksInOrder) {
    Quarn::GameEntry::Task = std::make_shared<Quarn::TaskManager>();
    // Each pass of the loop has its own r and i, so every task records its own number and leaves
    // its own routine. Leave is what reports a task as finished.
    Run(R"(
        order = {}
        local tasks = CS.Quarn.GameEntry.Task
        local group = tasks:CreateTaskGroup()
        for i = 1, 2 do
            local r = tasks:CreateTaskRoutine()
            r.CurrTask = function() order[#order + 1] = 'task' .. i r:Leave() end
            group:AddTask(r)
        end
        group.OnComplete = function() order[#order + 1] = 'done' end
        group:Run(false)
    )");
    for (int i = 0; i < 5; ++i) Quarn::GameEntry::Task->OnUpdate();
    EXPECT_EQ(Run("return table.concat(order, ',')"), "task1,task2,done");
}

TEST_F(HostBindings, LocalisedTextsTakeTheScriptsArguments) {
    Quarn::GameEntry::DataTable = std::make_shared<DataTableManager>();
    // Ids 5, 10 and 11 are loaded and 6 is left out, which gives the nil cases below.
    Quarn::GameEntry::DataTable->localizationDBModel()->LoadBytes(
        TableBytes::TextBody({{5, "Lv.{0}"}, {10, "{0,-4:F1}|{1}|{2}"}, {11, "plain"}}));
    Quarn::GameEntry::Localization = std::make_shared<Quarn::LocalizationManager>();
    // In the second case F1 writes 2.5 with one decimal, and the width -4 pads it on the right to
    // four characters, giving "2.5 " before the bar. A boolean is written as True.
    struct Case {
        const char* call;
        const char* expected;
    } cases[] = {
        {"GetString(5, 3)", "Lv.3"},
        {"GetString(10, 2.5, 'x', true)", "2.5 |x|True"},
        {"GetString(11)", "plain"},
        {"GetString(6)", "nil"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Run(std::string("return CS.Quarn.GameEntry.Localization:") + c.call), c.expected) << c.call;
    // The table itself gives the raw text, or nil.
    EXPECT_EQ(Run("return CS.Quarn.GameEntry.DataTable.localizationDBModel:Find(5)"), "Lv.{0}");
    EXPECT_EQ(Run("return CS.Quarn.GameEntry.DataTable.localizationDBModel:Find(6)"), "nil");
}

// Row texts read and write as strings; a row a script holds keeps its texts past the table's Clear.
TEST_F(HostBindings, TableRowTextsFromScripts) {
    Quarn::GameEntry::DataTable = std::make_shared<DataTableManager>();
    const auto scenes = Quarn::GameEntry::DataTable->Sys_SceneDBModel();
    // Loads a table body with a single row. The fields must be written in the order the table
    // reads them; 101 comes back as BGMId.
    const auto load = [&](int32_t id, const std::string& name) {
        scenes->LoadBytes(TableBytes::Body(1, [&](MMO_MemoryStream& ms) {
            ms.WriteInt(id);
            ms.WriteUTF8String(name);
            ms.WriteInt(101);
            ms.WriteInt(2);
        }));
    };
    load(3, "主城");
    Run("m = CS.Quarn.GameEntry.DataTable.Sys_SceneDBModel row = m:Get(3)");
    EXPECT_EQ(Run("return row.SceneName .. ' ' .. row.BGMId .. ' ' .. m:GetList()[1].SceneName"), "主城 101 主城");
    // The script's row is the table's own row, not a copy, so the new name shows through both Get
    // and GetList.
    Run("row.SceneName = 'renamed'");
    EXPECT_EQ(scenes->Get(3)->SceneName, "renamed");
    EXPECT_EQ(Run("return m:GetList()[1].SceneName"), "renamed");

    load(4, "held past the clear");
    Run("held = m:Get(4) m:Clear()");
    // Loading another row after the clear gives the table a chance to reuse its storage, which
    // would spoil any text the held rows merely pointed to.
    load(5, "after");
    EXPECT_EQ(Run("return held.SceneName .. ' / ' .. row.SceneName .. ' / ' .. tostring(m:Get(4))"),
              "held past the clear / renamed / nil");
}

TEST_F(HostBindings, EnumsDefinedNowhereAreEmptyAndWarnOnce) {
    EXPECT_EQ(Run("return CS.ZoomType.In"), "nil");
    EXPECT_EQ(Run("return CS.ZoomType.Out"), "nil");
    // The two reads name different members, so a count of one shows that the warning is given per
    // enum, not per member.
    EXPECT_EQ(world.Capture().Count(Engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(world.Capture().Contains("the enum ZoomType has no values"));
}

}  // namespace

// Keys and values are paired by position: a value without a key is ignored, while a repeated key
// or a key without a value raises an error. The token has three parts joined by dots, with no =
// padding. Parentheses around pcall keep only its first result, so the error text is dropped.
TEST_F(HostBindings, TokenBuilderAndTipDataFromScripts) {
    struct Case {
        const char* code;
        const char* expected;
    } cases[] = {
        {"return CS.Quarn.GameEntry.GetJWTToken({}, {}, 'k3y')",
         "eyJ0eXAiOiJKV1QiLCJhbGciOiJIUzI1NiJ9.e30.gfQI1RYKzc33Ir02wJNposoUjiAW7wXKqvQREXE50dY"},
        {"local t = CS.Quarn.GameEntry.GetJWTToken({'b', 'a'}, {'2', '1', 'extra'}, 'k') "
         "return t:match('^[%w_-]+%.[%w_-]+%.[%w_-]+$') ~= nil and t:find('=') == nil",
         "true"},
        {"return (pcall(CS.Quarn.GameEntry.GetJWTToken, {'a', 'a'}, {'1', '2'}, 'k'))", "false"},
        {"return (pcall(CS.Quarn.GameEntry.GetJWTToken, {'a', 'b'}, {'1'}, 'k'))", "false"},
        {"local d = CS.TipFormData() d.id = 132 d.desc = '绑定失败' return d.id .. d.desc", "132绑定失败"},
    };
    for (const auto& c : cases) EXPECT_EQ(Run(c.code), c.expected) << c.code;
}
