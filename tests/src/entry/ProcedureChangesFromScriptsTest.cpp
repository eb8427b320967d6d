// What the scripts ask of the procedures, forms and tables: a procedure change back into the chain
// that is starting the scripts is refused instead of recursing, and indices and keys are checked
// on the script's whole integer.
#include "engine/core/Console.h"
#include "src/data/tables/DataTableManager.h"
#include "src/data/tables/LocalizationDBModel.h"
#include "src/data/tables/sys/Sys_UIFormDBModel.h"
#include "src/entry/GameEntry.h"
#include "src/entry/ProcedureManager.h"
#include "src/script/LuaManager.h"
#include "tests/support/CatalogTestRoot.h"
#include "tests/support/EntryFixture.h"
#include "tests/support/TableBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using Quarn::GameEntry;
using Quarn::ProcedureState;

namespace {

size_t CountOf(const std::vector<std::string>& texts, const std::string& line) {
    return static_cast<size_t>(std::count(texts.begin(), texts.end(), line));
}

size_t Refusals(const std::vector<std::string>& texts) {
    return static_cast<size_t>(std::count_if(texts.begin(), texts.end(), [](const std::string& line) {
        return line.find("is already under way; this one is refused") != std::string::npos;
    }));
}

struct Launched {
    EntryFixture fx;
    CatalogTestRoot content;
    explicit Launched(const std::string& main) {
        content.Write("Assets/Download/xLuaScript/Main.bytes", main);
        entry = fx.Launch();
    }
    std::vector<std::string> Texts() { return fx.World().Capture().Texts(); }
    Quarn::GameEntry* entry = nullptr;
};

}  // namespace

// Main asks for Launch while the launch chain that started it is still under way: refused with
// one console error, Main goes on, and Login stays current.
TEST(ProcedureChangesFromScripts, MainChangingBackToTheChainThatStartedItIsRefused) {
    for (int index : {0, 1}) {
        SCOPED_TRACE(index);
        Launched run("CS.Quarn.GameEntry.Procedure:ChangeState(" + std::to_string(index) + ") print('main went on')");
        ASSERT_NE(run.entry, nullptr);
        const auto texts = run.Texts();
        EXPECT_EQ(CountOf(texts, "OnEnter ProcedureLaunch"), 1u);
        EXPECT_EQ(CountOf(texts, "OnEnter ProcedureLogin"), 1u);
        EXPECT_EQ(CountOf(texts, "main went on"), 1u);
        EXPECT_EQ(GameEntry::Procedure->CurrProcedureState(), ProcedureState::Login);
        EXPECT_EQ(run.fx.World().Capture().Count(Engine::LogLevel::Error), 1u);
        EXPECT_EQ(Refusals(texts), 1u);
    }
}

// A change that is not part of the chain still goes through from Main.
TEST(ProcedureChangesFromScripts, MainMayStillMoveOnToAnotherProcedure) {
    Launched run("CS.Quarn.GameEntry.Procedure:ChangeState(6)");
    ASSERT_NE(run.entry, nullptr);
    EXPECT_EQ(GameEntry::Procedure->CurrProcedureState(), ProcedureState::EnterGame);
    EXPECT_EQ(CountOf(run.Texts(), "EnterGame OnEnter"), 1u);
    EXPECT_EQ(run.fx.World().Capture().Count(Engine::LogLevel::Error), 0u);
}

// Later, from the update hook: the chain runs once more (a new script environment runs Main),
// and Main's own change back into it is refused there.
TEST(ProcedureChangesFromScripts, ALaterChangeToLaunchRunsTheChainOnce) {
    Launched run(R"(
        CS.Quarn.GameEntry.Procedure:ChangeState(0)
        function update(dt)
            if not fired then fired = true CS.Quarn.GameEntry.Procedure:ChangeState(0) end
        end)");
    ASSERT_NE(run.entry, nullptr);
    run.fx.World().StepFrames(3);
    const auto texts = run.Texts();
    EXPECT_EQ(CountOf(texts, "OnEnter ProcedureLaunch"), 2u);
    EXPECT_EQ(CountOf(texts, "OnEnter ProcedureLogin"), 2u);
    EXPECT_EQ(GameEntry::Procedure->CurrProcedureState(), ProcedureState::Login);
    EXPECT_EQ(Refusals(texts), 2u);
}

// An index beyond 32 bits is not taken for its low bits (4294967302 would be EnterGame).
TEST(ProcedureChangesFromScripts, AnIndexIsCheckedOnTheWholeInteger) {
    Launched run("-- nothing at start\n");
    ASSERT_NE(run.entry, nullptr);
    struct Case {
        const char* lua;
        const char* shown;
    };
    for (const Case& c : {Case{"4294967302", "4294967302"}, Case{"4294967302.0", "4294967302"},
                          Case{"-4294967292", "-4294967292"}, Case{"9", "9"}}) {
        SCOPED_TRACE(c.lua);
        run.fx.World().Capture().Clear();
        Quarn::LuaManager::luaEnv->DoString(
            std::string("ok, err = pcall(function() CS.Quarn.GameEntry.Procedure:ChangeState(") + c.lua +
            ") end) result = tostring(ok) .. ' ' .. tostring(err)");
        const auto result = Quarn::LuaManager::luaEnv->Globals().RawGet<std::string>("result");
        EXPECT_EQ(result.rfind("false ", 0), 0u) << result;
        EXPECT_NE(result.find(std::string("no state at index ") + c.shown + ";"), std::string::npos) << result;
        EXPECT_EQ(GameEntry::Procedure->CurrProcedureState(), ProcedureState::Login);
        EXPECT_FALSE(run.fx.World().Capture().Contains("OnLeave ProcedureLogin"));
    }
}

// Form ids and table keys from scripts are checked, or looked up, on the whole integer too:
// 4294967306 is not form 10, and 4294967297 is not the key 1.
TEST(WholeIntegerIndices, FormIdsAndTableKeysAreNotTakenForTheirLowBits) {
    Launched run("-- nothing at start\n");
    ASSERT_NE(run.entry, nullptr);
    auto& lua = *Quarn::LuaManager::luaEnv;
    auto text = [&](const std::string& expr) {
        lua.DoString("result = tostring(" + expr + ")");
        return lua.Globals().RawGet<std::string>("result");
    };
    for (const char* open : {"OpenUIForm(4294967306)", "OpenUIForm(4294967306, nil)",
                             "OpenUIForm(4294967306, nil, '0', nil)", "PreLoadUIForm(4294967306, nil, nil)"}) {
        SCOPED_TRACE(open);
        run.fx.World().Capture().Clear();
        lua.DoString(std::string("CS.Quarn.GameEntry.UI:") + open);
        EXPECT_TRUE(run.fx.World().Capture().Contains("the form id 4294967306 is outside 0 to 255"));
        EXPECT_FALSE(run.fx.World().Capture().Contains("LoginPanel"));
    }
    // Lookups and closes by id, on the manager and its back end alike.
    for (const char* call : {"UI:CloseUIform(4294967306, 0, false)", "UI.m_UIManager:CloseUIform(4294967306, 0)",
                             "UI.m_UIManager:OpenUIForm(4294967306, nil, '0', nil)", "UI:CreateUIItem(4294967297)"}) {
        SCOPED_TRACE(call);
        run.fx.World().Capture().Clear();
        lua.DoString(std::string("CS.Quarn.GameEntry.") + call);
        EXPECT_TRUE(run.fx.World().Capture().Contains("names no form or row; nothing is done"));
    }
    EXPECT_EQ(text("CS.Quarn.GameEntry.UI:CheckFormBaseActive(4294967306)"), "false");
    EXPECT_EQ(text("CS.Quarn.GameEntry.UI.m_UIManager:IsLoading(4294967306)"), "false");

    GameEntry::DataTable->Sys_UIFormDBModel()->LoadBytes(TableBytes::Body(1, [](MMO_MemoryStream& ms) {
        ms.WriteInt(1);
        ms.WriteUTF8String("d");
        ms.WriteUTF8String("FirstForm");
    }));
    GameEntry::DataTable->localizationDBModel()->LoadBytes(TableBytes::TextBody({{1, "one"}}));
    EXPECT_EQ(text("CS.Quarn.GameEntry.DataTable.Sys_UIFormDBModel:Get(1).Name"), "FirstForm");
    EXPECT_EQ(text("CS.Quarn.GameEntry.DataTable.Sys_UIFormDBModel:Get(4294967297)"), "nil");
    EXPECT_EQ(text("CS.Quarn.GameEntry.DataTable.localizationDBModel:Find(1)"), "one");
    EXPECT_EQ(text("CS.Quarn.GameEntry.DataTable.localizationDBModel:Find(4294967297)"), "nil");
    EXPECT_EQ(text("CS.Quarn.GameEntry.Localization:GetString(1)"), "one");
    EXPECT_EQ(text("CS.Quarn.GameEntry.Localization:GetString(4294967297)"), "nil");
}
