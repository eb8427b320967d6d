/*
 * Checks that text lookups choose the right table, format what they find and follow the current
 * language. Rows are either passed straight to a table model as bytes or written to the content
 * root and loaded over a frame; the localization manager then reads them through the table manager
 * in the shared slot. The tests rest on one distinction: an empty string means that nothing is
 * loaded, while nullopt means that the table is loaded but lacks the key.
 */
#include <gtest/gtest.h>

#include "engine/text/FormatError.h"
#include "src/data/LocalizationManager.h"
#include "src/data/tables/AllTypeLocalizationDBModel.h"
#include "src/data/tables/BattlePlotLocalizationDBModel.h"
#include "src/data/tables/EventPlotLocalizationDBModel.h"
#include "src/data/tables/GuidePlotLocalizationDBModel.h"
#include "src/data/tables/LocalizationDBModel.h"
#include "src/data/tables/PlotLocalizationDBModel.h"
#include "src/data/tables/RoleStoryDBModel.h"
#include "tests/src/data/DataTablesFixture.h"

using Quarn::LocalizationManager;
using Quarn::QuarnLanguage;

class LocalizationManagerTest : public DataTablesFixture {
protected:
    // The base constructor has already emptied the slots by now, and the member initializer below
    // has made the manager, so this assignment is not undone.
    LocalizationManagerTest() { Quarn::Tables.Localization = localization; }
    void LoadMain(const std::vector<std::pair<int32_t, std::string>>& rows) {
        // Goes round the content root, so the rows are there at once and no frame needs stepping.
        tables->localizationDBModel()->LoadBytes(TableBytes::TextBody(rows));
    }
    std::shared_ptr<LocalizationManager> localization = std::make_shared<LocalizationManager>();
};

TEST_F(LocalizationManagerTest, BeforeLoadingEveryKeyGivesTheEmptyText) {
    EXPECT_EQ(localization->GetString(5), std::optional<std::string>(""));
    EXPECT_EQ(localization->GetRoleString(1, 2), std::optional<std::string>(""));
    // Even with no table manager in the slot a lookup gives the empty text.
    Quarn::Tables.DataTable.reset();
    EXPECT_EQ(localization->GetString(5), std::optional<std::string>(""));
}

TEST_F(LocalizationManagerTest, LookupFormatsTheTextOrGivesNullForAMissingKey) {
    // Key 9 appears twice and the later row wins. Doubled braces come out as single ones even when
    // no argument is passed. For key 10, 2.5 in F1 is three characters, and the width of -4 pads
    // it on the right to four, giving "2.5 |x".
    LoadMain({{5, "Lv.{0}"}, {7, "100%"}, {8, "{{0}}"}, {9, "first"}, {9, "second"}, {10, "{0,-4:F1}|{1}"}});
    EXPECT_EQ(localization->GetString(5, 3), "Lv.3");
    EXPECT_EQ(localization->GetString(6), std::nullopt);
    EXPECT_EQ(localization->GetString(7), "100%");
    EXPECT_EQ(localization->GetString(8), "{0}");
    EXPECT_EQ(localization->GetString(9), "second");
    EXPECT_EQ(localization->GetString(10, 2.5, "x"), "2.5 |x");
    EXPECT_THROW(localization->GetString(5), Engine::Text::FormatError);  // {0} with no argument
}

TEST_F(LocalizationManagerTest, EachLookupReadsItsOwnTable) {
    using Lookup = std::optional<std::string> (LocalizationManager::*)(int32_t, LocalizationManager::Args) const;
    // Pairs a model with the lookup that should read it; the member pointer lets one loop call all
    // seven.
    struct Case {
        Quarn::TextTableDBModel* model;
        Lookup lookup;
        const char* text;
    };
    const Case cases[] = {
        {tables->localizationDBModel().get(), &LocalizationManager::GetString, "main"},
        {tables->plotLocalizationDBModel().get(), &LocalizationManager::GetPlotString, "plot"},
        {tables->eventPlotLocalizationDBModel().get(), &LocalizationManager::GetEventString, "event"},
        {tables->guidePlotLocalizationDBModel().get(), &LocalizationManager::GetGuideString, "guide"},
        {tables->battlePlotLocalizationDBModel().get(), &LocalizationManager::GetBattleString, "battle"},
        {tables->roleStoryDBModel().get(), &LocalizationManager::GetRoleString, "role"},
        {tables->allTypeLocalizationDBModel().get(), &LocalizationManager::GetAllTypeString, "all"},
    };
    // Table i holds only key i, and all the tables are filled before the first lookup. Key i + 1
    // must therefore be missing, although the next table has it, so a lookup tied to a
    // neighbouring table fails.
    for (size_t i = 0; i < std::size(cases); ++i)
        cases[i].model->LoadBytes(TableBytes::TextBody({{static_cast<int32_t>(i), cases[i].text}}));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].text);
        EXPECT_EQ((localization.get()->*cases[i].lookup)(static_cast<int32_t>(i), {}), cases[i].text);
        EXPECT_EQ((localization.get()->*cases[i].lookup)(static_cast<int32_t>(i + 1), {}), std::nullopt);
        EXPECT_TRUE(cases[i].model->GetList().empty());  // texts live only in the text map
    }
}

TEST_F(LocalizationManagerTest, TableNamesFollowTheCurrentLanguage) {
    const std::pair<QuarnLanguage, const char*> languages[] = {
        {QuarnLanguage::Chinese, "Chinese"},   {QuarnLanguage::ChineseTraditional, "ChineseTraditional"},
        {QuarnLanguage::Japanese, "Japanese"}, {QuarnLanguage::Korean, "Korean"},
        {QuarnLanguage::English, "English"},
    };
    for (const auto& [language, name] : languages) {
        // One manager serves all the turns, so the name has to follow CurrLanguage as it is now,
        // not as it was when the manager was made.
        Quarn::Framework.CurrLanguage = language;
        const std::string n = name;
        EXPECT_EQ(tables->localizationDBModel()->DataTableName(), "Localization/" + n);
        EXPECT_EQ(tables->plotLocalizationDBModel()->DataTableName(), "PlotLocalization/" + n);
        EXPECT_EQ(tables->eventPlotLocalizationDBModel()->DataTableName(), "EventPlotLocalization/" + n);
        EXPECT_EQ(tables->guidePlotLocalizationDBModel()->DataTableName(), "GuidePlotLocalization/" + n);
        EXPECT_EQ(tables->battlePlotLocalizationDBModel()->DataTableName(), "BattlePlotLocalization/" + n);
        EXPECT_EQ(tables->roleStoryDBModel()->DataTableName(), "RoleStory/" + n);
        EXPECT_EQ(tables->allTypeLocalizationDBModel()->DataTableName(), "AllTypeLocalization/" + n);
    }
}

TEST_F(LocalizationManagerTest, LanguageSwitchDropsTheOldLanguagesTexts) {
    // Key 2 exists only in Chinese, so after the switch it would reveal a text left over from the
    // old table.
    WriteTable("Localization/Chinese", TableBytes::TextBody({{1, "你好"}, {2, "只有中文"}}));
    WriteTable("Localization/English", TableBytes::TextBody({{1, "Hello"}}));
    tables->localizationDBModel()->LoadData();
    world.Step();
    EXPECT_EQ(localization->GetString(1), "你好");

    Quarn::Framework.CurrLanguage = QuarnLanguage::English;
    // Clear puts the table back in its unloaded state. The switch test runs it after changing the
    // language and before loading again.
    tables->Clear();
    EXPECT_EQ(localization->GetString(1), "");  // cleared: nothing loaded
    tables->localizationDBModel()->LoadData();
    world.Step();
    EXPECT_EQ(localization->GetString(1), "Hello");
    EXPECT_EQ(localization->GetString(2), std::nullopt);
}

TEST_F(LocalizationManagerTest, InvalidUtf8InATextTableReadsAsReplacementCharacters) {
    // Built by hand to get a malformed byte into the text: the key as an int, the text's length in
    // bytes as a ushort, then the three bytes themselves.
    auto body = TableBytes::Body(1, [](MMO_MemoryStream& ms) {
        ms.WriteInt(1);
        ms.WriteUShort(3);
        ms.WriteByte('a');
        ms.WriteByte(0xFF);
        ms.WriteByte('b');
    });
    tables->localizationDBModel()->LoadBytes(body);
    // The literal is split because a hex escape takes in every hex digit that follows, so a b
    // straight after \xBD would become part of the escape.
    EXPECT_EQ(localization->GetString(1),
              "a\xEF\xBF\xBD"
              "b");
}
