/*
 * Checks the steps that decide on a language pack: parsing the server's version file, comparing it
 * with the installed version and the files on disk, removing listed files, and choosing the
 * folders a pack may touch. A parsed ResVersionFile supplies the version, count and names; a
 * LanguagePackScope limits which of those names count. The plan tests work on real files below the
 * test world's persistent folder, the folder tests on names alone.
 */
#include "src/boot/LanguageFolders.h"
#include "src/boot/LanguagePackPlan.h"
#include "src/boot/ResVersionFile.h"

#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;
using namespace Quarn;

namespace {

TEST(ResVersionFile, ReadsTheServersVersionFile) {
    TestWorld world;
    // The middle entry has no name, so three entries give two names. The message counts from zero,
    // hence entry 1.
    auto f = ResVersionFile::Parse(
        R"({"Version":"1.0.0","ResCount":2,"ResList":[{"name":"Japanese-Video/TipAnim.mp4"},{"size":3},{"name":"a.png"}]})");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Version, "1.0.0");
    EXPECT_EQ(f->ResCount, 2);
    EXPECT_EQ(f->ResList, (std::vector<std::string>{"Japanese-Video/TipAnim.mp4", "a.png"}));
    EXPECT_TRUE(world.Capture().Contains("entry 1 has no text \"name\""));

    struct Case {
        const char* json;
        const char* version;
        int count;
    };
    // A count may be a number or a string of digits; anything else, a missing one included,
    // becomes -1 with one error logged, and the parse still succeeds. 99999999999 is refused
    // because it does not fit a 32-bit int. An unquoted version keeps its digits as written: 1.10
    // must not turn into 1.1, which would compare as another version.
    const Case cases[] = {
        {R"({"Version":"2","ResCount":"12"})", "2", 12},
        {R"({"Version":1.10,"ResCount":0})", "1.10", 0},
        {R"({"Version":"2","ResCount":"12a"})", "2", -1},
        {R"({"Version":"2","ResCount":1.5})", "2", -1},
        {R"({"Version":"2","ResCount":-3})", "2", -1},
        {R"({"Version":"2","ResCount":99999999999})", "2", -1},
        {R"({"Version":"2"})", "2", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // A world per case keeps errors logged by earlier cases out of the count below.
        TestWorld w;
        auto r = ResVersionFile::Parse(c.json);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->Version, c.version);
        EXPECT_EQ(r->ResCount, c.count);
        EXPECT_EQ(w.Capture().Count(Engine::LogLevel::Error), c.count < 0 ? 1u : 0u);
    }
    // No version file comes from text that is not JSON, or from JSON whose top level is an array
    // or a string instead of an object.
    for (const char* bad : {"", "<html>", "[1]", "\"1.0.0\""}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(ResVersionFile::Parse(bad));
    }
}

class LanguagePackPlanTest : public ::testing::Test {
protected:
    void Put(const std::string& rel) {
        // Opening an ofstream does not create missing directories, so the parent has to exist
        // first.
        fs::create_directories((root / rel).parent_path());
        std::ofstream(root / rel) << "x";
    }
    ResVersionFile Server(const char* version, int count, std::vector<std::string> names) {
        return ResVersionFile{version, count, std::move(names)};
    }
    TestWorld world;
    fs::path root = world.PersistentDataPath();
    LanguagePackScope scope = LanguagePackScope::Folders(LanguageFolders::Japanese());
};

TEST_F(LanguagePackPlanTest, DecidesWhetherToDownload) {
    Put("Japanese-Video/TipAnim.mp4");
    Put("Japanese-Image/a.png");
    struct Case {
        const char* label;
        ResVersionFile server;
        const char* installed;
        bool download;
        size_t present;
        const char* line;
    };
    const std::vector<std::string> both = {"Japanese-Video/TipAnim.mp4", "Japanese-Image/a.png"};
    const std::vector<std::string> withMissing = {"Japanese-Video/TipAnim.mp4", "Japanese-Image/b.png"};
    // With equal versions the number of files present decides: 2 present against a count of 3
    // downloads, though every listed file is there. A count of -1 must download as well, although
    // 2 is not below -1. With differing versions it downloads even when the files are complete,
    // and PresentFiles is still filled.
    const Case cases[] = {
        {"same version, complete", Server("1.0.0", 2, both), "1.0.0", false, 2, "文件完整，不需要更新"},
        {"same version, one missing", Server("1.0.0", 2, withMissing), "1.0.0", true, 1,
         "文件：Japanese-Image/b.png丢失或者找不到"},
        {"count beyond the list", Server("1.0.0", 3, both), "1.0.0", true, 2, "缺失文件,重新更新"},
        {"count unreadable", Server("1.0.0", -1, both), "1.0.0", true, 2, "缺失文件,重新更新"},
        {"other version", Server("1.1.0", 2, both), "1.0.0", true, 2, "需要更新"},
        {"first start", Server("1.0.0", 2, both), "0.0.0", true, 2, "最新资源版本：1.0.0 本地资源版本：0.0.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        world.Capture().Clear();
        auto plan = LanguagePackPlan::Decide(c.server, c.installed, root, scope);
        EXPECT_EQ(plan.NeedsDownload, c.download);
        EXPECT_EQ(plan.PresentFiles.size(), c.present);
        EXPECT_TRUE(world.Capture().Contains(c.line));
    }
}

TEST_F(LanguagePackPlanTest, ListedNamesNeverReachOutsideTheFolder) {
    fs::path outside = root.parent_path() / "outside.txt";
    std::ofstream(outside) << "keep";
    // The link lets up/outside.txt leave the folder without any ".." in the name, so looking at
    // the text of a name is not enough to catch it.
    fs::create_directory_symlink(root.parent_path(), root / "up");
    Put("Japanese-Video/TipAnim.mp4");
    auto pack = Server("1.0.0", 1,
                       {"../outside.txt", "/etc/hostname", "up/outside.txt", "..\\outside.txt", "C:/x",
                        "Japanese-Video/TipAnim.mp4", "Japanese-Image/gone.png"});
    // Equal versions leave the decision to the files. gone.png is missing, yet 1 file present
    // meets the count of 1.
    auto plan = LanguagePackPlan::Decide(pack, "1.0.0", root, scope);
    EXPECT_FALSE(plan.NeedsDownload);  // the one safe present file is all ResCount asks for
    // Cleared so that the error count below covers the removal alone, not what Decide logged for
    // the same names.
    world.Capture().Clear();
    RemoveListedFiles(pack, root, scope);
    EXPECT_TRUE(fs::exists(outside));
    EXPECT_FALSE(fs::exists(root / "Japanese-Video/TipAnim.mp4"));
    // One error for each of the five names that lead outside. The missing gone.png is not an
    // error; it only gets the line checked next.
    EXPECT_EQ(world.Capture().Count(Engine::LogLevel::Error), 5u);
    EXPECT_TRUE(world.Capture().Contains("文件：Japanese-Image/gone.png已经丢失，不需要删除"));
}

TEST(LanguageFolders, ByLanguage) {
    struct Case {
        const char* language;
        LanguageFolders loadZip;      // starting from the Japanese folders
        LanguageFolders fromCatalog;  // starting from the plain names
    };
    const LanguageFolders chinese{"Chinese-Audio", "Chinese-Image", "Chinese-Video"};
    const LanguageFolders traditionalJapanese{"Japanese-Audio", "TraditionalChinese-Image", "TraditionalChinese-Video"};
    // A known language gives the same folders from either starting set. Korean is not known, so
    // the starting set comes back unchanged, and it is the one row where the two columns differ.
    const Case cases[] = {
        {"Chinese", chinese, chinese},
        {"TraditionalChinese",
         {"Chinese-Audio", "TraditionalChinese-Image", "TraditionalChinese-Video"},
         {"Chinese-Audio", "TraditionalChinese-Image", "TraditionalChinese-Video"}},
        {"ChineseJapanese",
         {"Japanese-Audio", "Chinese-Image", "Chinese-Video"},
         {"Japanese-Audio", "Chinese-Image", "Chinese-Video"}},
        {"TraditionalJapanese", traditionalJapanese, traditionalJapanese},
        {"Japanese", LanguageFolders::Japanese(), LanguageFolders::Japanese()},
        {"Korean", LanguageFolders::Japanese(), LanguageFolders::Plain()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        EXPECT_EQ(LanguageFolders::ForLanguage(c.language, LanguageFolders::Japanese()), c.loadZip);
        EXPECT_EQ(LanguageFolders::ForLanguage(c.language, LanguageFolders::Plain()), c.fromCatalog);
    }
}

// Folder names reach the scope from fields scripts can set: one naming a host folder, or more
// than one path segment, owns nothing.
TEST(LanguagePackScope, OwnsOnlyPlainLanguageFolders) {
    const auto scope = LanguagePackScope::Folders({"ContentUnits", "Japanese-Image/../..", "Japanese-Video"});
    struct Case {
        const char* name;
        bool owned;
    };
    // The whole first path segment has to match, so Japanese-Video.zip is not owned despite the
    // shared prefix, while a leading "./" is ignored. Japanese-Image/a.png is not owned because
    // the image folder given above has more than one segment and was dropped, leaving
    // Japanese-Video as the only folder.
    const Case cases[] = {
        {"Japanese-Video/TipAnim.mp4", true},
        {"./Japanese-Video/a/b.mp4", true},
        {"Japanese-Video", true},
        {"Japanese-Video.zip", false},
        {"ContentUnits/u.txt", false},
        {"Japanese-Image/a.png", false},
        {"SaveFile.db", false},
        {"Preferences.db-journal", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(scope.Owns(c.name), c.owned) << c.name;
    EXPECT_TRUE(LanguagePackScope::WholeFolder().Owns("anything/at/all"));
}

}  // namespace
