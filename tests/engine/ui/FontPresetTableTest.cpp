/*
 * Parses preset text into named sizes with optional font paths, then loads fonts through those
 * names. The first test stays with the text: which lines become entries and which are reported.
 * The second writes a font into a test content root, so the path in the preset resolves through
 * the catalog, and then follows the table's reference through a move and a drop.
 */
#include "engine/content/Catalog.h"
#include "engine/core/Console.h"
#include "engine/ui/FontFace.h"
#include "engine/ui/FontPresetTable.h"
#include "tests/support/CatalogTestRoot.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::UI;

TEST(FontPresetTable, ReadsGoodLinesAndSkipsBadOnesByLineNumber) {
    ConsoleCapture console;
    auto table = FontPresetTable::Parse(
        "# name size font\n"
        "1 32\r\n"
        "\n"
        "  title\t72\tAssets/Download/Font/Title.ttf  \n"
        "lonely\n"
        "big 1001\n"
        "zero 0\n"
        "frac 1.5\n"
        "up 20 ../../etc/passwd\n"
        "abs 20 /etc/fonts/x.ttf\n"
        "1 40\n"
        "many 1 a b\n"
        "last 90",
        "Presets.txt");
    EXPECT_EQ(table.size(), 3u);
    ASSERT_TRUE(table.Find("1"));
    EXPECT_EQ(table.Find("1")->size, 32);  // the later "1 40" does not replace it
    EXPECT_TRUE(table.Find("1")->fontAddress.empty());
    ASSERT_TRUE(table.Find("title"));
    EXPECT_EQ(table.Find("title")->size, 72);
    EXPECT_EQ(table.Find("title")->fontAddress, "Assets/Download/Font/Title.ttf");
    EXPECT_EQ(table.Find("last")->size, 90);
    EXPECT_FALSE(table.Find("big"));
    EXPECT_EQ(console.Count(LogLevel::Error), 8u);
    for (const char* where :
         {"Presets.txt line 5", "line 6", "line 7", "line 8", "line 9", "line 10", "line 11", "line 12"})
        EXPECT_TRUE(console.Contains(where)) << where;
}

TEST(FontPresetTable, ResolvesFontsThroughTheCatalogAndLogsAMissingOneOnce) {
    TestWorld world;
    CatalogTestRoot content;
    // A real font is needed here because the face is checked too, so the machine running this must
    // have the file at that path.
    content.Write("Assets/Download/Font/Sans.ttf", FileBytes::Read("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    auto table = FontPresetTable::Parse(
        "body 32 Assets/Download/Font/Sans.ttf\n"
        "gone 40 Assets/Download/Font/Gone.ttf\n"
        "plain 50\n",
        "Presets.txt");
    ConsoleCapture console;
    auto font = table.LoadFont("body");
    ASSERT_TRUE(font);
    ASSERT_TRUE(font->face);
    EXPECT_EQ(table.LoadFont("body"), font);  // loaded once, kept
    EXPECT_FALSE(table.LoadFont("plain"));
    EXPECT_FALSE(table.LoadFont("unknown"));
    EXPECT_FALSE(table.LoadFont("gone"));
    EXPECT_FALSE(table.LoadFont("gone"));
    // Four lookups fail but only one logs: "plain" names no font and "unknown" no preset, both
    // quiet, and the second "gone" repeats a failure already reported.
    EXPECT_EQ(console.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(console.Contains("Gone.ttf"));

    // The table holds the catalog's reference: moving it keeps the font, dropping it unloads it.
    FontPresetTable moved = std::move(table);
    EXPECT_EQ(moved.LoadFont("body"), font);
    moved = FontPresetTable();
    auto again = Catalog::LoadAsset<Font>("Assets/Download/Font/Sans.ttf");
    EXPECT_NE(again.Result(), font);
    // This load took a reference of its own that no table will give back.
    Catalog::Release(again);
}
