/*
 * Checks how the boot's text table is parsed and queried. Tips are looked up by name and language
 * type, with the caller's default as fallback, while interface texts are matched by pairing rows
 * and elements at the same index. Misses are also checked in the log that TestWorld captures.
 */
#include "src/boot/BootTextTable.h"

#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using Quarn::BootTextTable;

namespace {

// Row order matters here: UiTexts pairs row 0 with element 0 and so on, so an inserted row shifts
// the expected results below. Tip3 appears twice, with a different language in each row.
const char* kTable = R"({
  "UIList": [
    {"UIName": "Tip/TipText", "Chinese": "简", "TraditionalChinese": "繁", "Japanese": "日", "English": "en", "Korean": "ko"},
    {"UIName": "NoSlash", "Chinese": "x"},
    {"UIName": "BG/Title", "Chinese": "标题"},
    "not a row",
    {"UIName": "Other/Label", "Chinese": "y"}
  ],
  "TipList": [
    {"UIName": "Tip1", "Chinese": "发现新版本", "Japanese": "新バージョン"},
    {"UIName": "Tip3", "Japanese": "エラー"},
    {"UIName": "Tip3", "Chinese": "错误"}
  ]
})";

TEST(BootTextTable, TipTextsByLanguageWithDefaults) {
    TestWorld world;
    auto table = BootTextTable::Parse(kTable);
    struct Case {
        const char* tip;
        int languageType;
        const char* text;
    };
    const Case cases[] = {
        {"Tip1", 1, "发现新版本"},
        {"Tip1", 3, "新バージョン"},
        {"Tip1", 4, "default"},  // the row has no English
                                 // column
        {"Tip3", 1, "错误"},     // the first row without that column does not answer
        {"Tip3", 3, "エラー"},
        {"Tip2", 1, "default"},
        {"Tip1", 6, "default"},
        {"Tip1", 0, "default"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tip) + " " + std::to_string(c.languageType));
        // Without clearing, a message logged for Tip1 in one case would still be found in a later
        // one that succeeds.
        world.Capture().Clear();
        EXPECT_EQ(table.GetTipString(c.tip, "default", c.languageType), c.text);
        // The miss is logged exactly when the default is returned.
        EXPECT_EQ(world.Capture().Contains(std::string("没有找到") + c.tip), std::string(c.text) == "default");
    }
}

TEST(BootTextTable, UiTextsGoRowByRowAndSkipWhatDoesNotMatch) {
    TestWorld world;
    auto table = BootTextTable::Parse(kTable);
    // The fourth element would match the "Other/Label" row, but that is row 4 and the element has
    // index 3, so they never meet.
    std::vector<BootTextTable::ElementNames> elements = {
        {"TipText", "Tip"}, {"Anything", "Else"}, {"Title", "Elsewhere"}, {"Label", "Other"}};
    auto texts = table.UiTexts(elements, 2);
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0], "繁");
    EXPECT_FALSE(texts[1]);  // a name without "/"
    EXPECT_FALSE(texts[2]);  // the parent does not match
    EXPECT_FALSE(texts[3]);  // row 3 is malformed: it goes with element 3 and matches nothing
    EXPECT_TRUE(world.Capture().Contains("没有找到NoSlash"));
    EXPECT_TRUE(world.Capture().Contains("没有找到Title"));

    EXPECT_EQ(table.UiTexts(elements, 1)[0], "简");
    EXPECT_FALSE(table.UiTexts(elements, 6)[0]);  // other language types leave the texts
    // More rows than elements, or more elements than rows: what fits is read.
    EXPECT_EQ(table.UiTexts({{"TipText", "Tip"}}, 5), (std::vector<std::optional<std::string>>{"ko"}));
    // The result has one entry for each element, even for the two beyond the table's five rows.
    EXPECT_EQ(table.UiTexts(std::vector<BootTextTable::ElementNames>(7, {"TipText", "Tip"}), 4).size(), 7u);
}

TEST(BootTextTable, AnythingButAnObjectGivesAnEmptyTable) {
    TestWorld world;
    // Covers text that is not JSON, an array at the top, and an object whose two lists have the
    // wrong kind.
    for (const char* bad : {"", "[]", "{\"UIList\": 3, \"TipList\": {}}"}) {
        auto table = BootTextTable::Parse(bad);
        EXPECT_TRUE(table.uiRows().empty());
        EXPECT_EQ(table.GetTipString("Tip4", "檢測超時,請重啟遊戲", 1), "檢測超時,請重啟遊戲");
    }
}

}  // namespace
