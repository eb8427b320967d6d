/*
 * Checks how catalog files and sprite sheet indexes are parsed: what survives a write and a read,
 * which items are dropped, and which texts are refused as a whole. A bad item costs itself and one
 * logged error while its neighbours stay; a text of the wrong shape makes Parse return false and
 * leaves the output empty. The error counts in the captured log are therefore part of what is
 * tested.
 */
#include "engine/content/CatalogFile.h"
#include "engine/content/SpriteSheetIndex.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TestWorld.h"

using Engine::CatalogData;
using Engine::CatalogFile;

namespace {
// 64 lower-case hex digits, the form of a SHA-256 digest, which is enough to pass as one without
// hashing a file.
const std::string kDigest(64, 'a');

// Declares units u and v, so entries may name either. The entries are pasted in as text, and the
// caller supplies the commas between them.
std::string Catalog(const std::string& entries) {
    return R"({"format":1,"units":[{"id":"u","size":9},{"id":"v","remote":true}],"entries":[)" + entries + "]}";
}
}  // namespace

TEST(CatalogFile, WriteThenParseKeepsEveryField) {
    TestWorld world;
    CatalogData data;
    data.units = {{"common", 10, false}, {"ui", 20, true}};
    data.entries.push_back({"Assets/A.prefab", "Template", 10, kDigest, {"UI", "Common"}, "ui", {"common"}});
    // The second entry has size 0, no digest, no labels and no dependencies; it must come back
    // without an error too.
    data.entries.push_back({"Assets/B.txt", "Text", 0, "", {}, "common", {}});
    CatalogData back;
    ASSERT_TRUE(CatalogFile::Parse(CatalogFile::Write(data), "mem", back));
    ASSERT_EQ(back.units.size(), 2u);
    EXPECT_TRUE(back.units[1].remote);
    EXPECT_EQ(back.units[1].size, 20);
    ASSERT_EQ(back.entries.size(), 2u);
    EXPECT_EQ(back.entries[0].labels, (std::vector<std::string>{"UI", "Common"}));
    EXPECT_EQ(back.entries[0].dependencies, (std::vector<std::string>{"common"}));
    EXPECT_EQ(back.entries[0].sha256, kDigest);
    EXPECT_EQ(back.entries[1].unit, "common");
    EXPECT_EQ(world.Capture().Count(Engine::LogLevel::Error), 0u);
}

TEST(CatalogFile, BadEntriesAreSkippedOneByOne) {
    struct Case {
        const char* what;
        std::string entry;
    };
    // Each case breaks one thing and keeps the rest valid; the upper-case digest, for one, has the
    // right length of 64. In the NUL case the doubled backslash leaves a JSON escape in the text,
    // so the zero character is made by the JSON parser.
    const std::vector<Case> cases = {
        {"no address", R"({"unit":"u"})"},
        {"parent segment", R"({"address":"Assets/../x","unit":"u"})"},
        {"absolute", R"({"address":"/etc/passwd","unit":"u"})"},
        {"NUL inside", "{\"address\":\"Assets/a\\u0000b\",\"unit\":\"u\"}"},
        {"negative size", R"({"address":"A/b","unit":"u","size":-1})"},
        {"fractional size", R"({"address":"A/b","unit":"u","size":1.5})"},
        {"short digest", R"({"address":"A/b","unit":"u","sha256":"abc"})"},
        {"upper-case digest", R"({"address":"A/b","unit":"u","sha256":")" + std::string(64, 'A') + "\"}"},
        {"unknown unit", R"({"address":"A/b","unit":"nope"})"},
        {"not an object", R"(7)"},
    };
    for (const auto& c : cases) {
        // A new world per case starts the error count at zero.
        TestWorld world;
        CatalogData data;
        const std::string good = R"({"address":"A/good","unit":"u"})";
        // The good entry follows the bad one, so a parser that gave up at the first fault would
        // lose it.
        ASSERT_TRUE(CatalogFile::Parse(Catalog(c.entry + "," + good), "mem", data)) << c.what;
        ASSERT_EQ(data.entries.size(), 1u) << c.what;
        EXPECT_EQ(data.entries[0].address, "A/good") << c.what;
        EXPECT_EQ(world.Capture().Count(Engine::LogLevel::Error), 1u) << c.what;
    }
}

TEST(CatalogFile, DuplicatesAndStrayItemsAreDroppedAndNonCatalogsAreEmpty) {
    TestWorld world;
    CatalogData data;
    ASSERT_TRUE(CatalogFile::Parse(
        Catalog(
            R"({"address":"A/x","unit":"u","labels":["L",3],"dependencies":["v","zz"]},{"address":"A/x","unit":"u"})"),
        "mem", data));
    ASSERT_EQ(data.entries.size(), 1u);
    EXPECT_EQ(data.entries[0].labels, (std::vector<std::string>{"L"}));
    EXPECT_EQ(data.entries[0].dependencies, (std::vector<std::string>{"v"}));
    // The three errors are the label 3, which is not a string, the undeclared unit zz, and the
    // second A/x. The first A/x is kept.
    EXPECT_EQ(world.Capture().Count(Engine::LogLevel::Error), 3u);

    for (const char* text :
         {"", "{", "[]", R"({"format":2,"entries":[]})", R"({"format":1})", R"({"format":1,"entries":{}})"}) {
        world.Capture().Clear();
        // A leftover entry shows that a failed Parse clears its output; otherwise the vector would
        // be empty anyway.
        data.entries.push_back({});
        EXPECT_FALSE(CatalogFile::Parse(text, "mem", data)) << text;
        EXPECT_TRUE(data.entries.empty()) << text;
        EXPECT_EQ(world.Capture().Count(Engine::LogLevel::Error), 1u) << text;
    }
}

TEST(SpriteSheetIndex, KeepsRectanglesInsideTheImageInFileOrder) {
    TestWorld world;
    std::vector<Engine::SpriteRect> rects;
    const char* json = R"({"sprites":[
        {"name":"a","x":0,"y":0,"width":16,"height":16},
        {"name":"b","x":16,"y":8,"width":16,"height":24,"pivotX":0,"pivotY":1},
        {"name":"wide","x":20,"y":0,"width":13,"height":1},
        {"name":"neg","x":-1,"y":0,"width":2,"height":2},
        {"name":"empty","x":0,"y":0,"width":0,"height":2},
        {"name":"huge","x":0,"y":0,"width":9223372036854775807,"height":1},
        {"x":0,"y":0,"width":1,"height":1},
        {"name":"float","x":0.5,"y":0,"width":1,"height":1},
        "junk"]})";
    // Against a 32 by 32 image, b ends at 16 + 16 = 32 and 8 + 24 = 32, just inside, while wide
    // ends at 20 + 13 = 33 and is dropped. The width of huge is the largest signed 64-bit value,
    // which would become -1 if cut to 32 bits.
    ASSERT_TRUE(Engine::SpriteSheetIndex::Parse(json, 32, 32, "mem", rects));
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0].name, "a");
    EXPECT_EQ(rects[1].name, "b");
    EXPECT_EQ(rects[1].rect.y, 8);
    EXPECT_EQ(rects[1].rect.height, 24);
    EXPECT_EQ(rects[1].pivot.y, 1);
    // Nine items less the two kept leave seven, with one error for each.
    EXPECT_EQ(world.Capture().Count(Engine::LogLevel::Error), 7u);

    world.Capture().Clear();
    // The key is misspelt, so the index as a whole is refused; rects still held two items from the
    // parse above and must be emptied.
    EXPECT_FALSE(Engine::SpriteSheetIndex::Parse(R"({"sprite":[]})", 32, 32, "mem", rects));
    EXPECT_TRUE(rects.empty());
    EXPECT_EQ(world.Capture().Count(Engine::LogLevel::Error), 1u);
}
