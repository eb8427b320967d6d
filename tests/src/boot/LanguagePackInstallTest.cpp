/*
 * Installs archives over a language pack already on disk, then checks the files and the captured
 * console. The fixture lays down two old files, and its version record lists both. One test
 * installs an archive holding only the first of them; the other runs five bad archives against one
 * fixture without resetting the folder, so each case relies on the case before having changed
 * nothing.
 */
#include "src/boot/LanguagePackInstall.h"

#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using namespace Quarn;

namespace {

void MakeZip(const fs::path& file, const std::vector<std::pair<std::string, std::string>>& entries) {
    int error = 0;
    // ZIP_TRUNCATE discards what is at the path: a failed install leaves its archive there, and
    // the next case must not add entries to it.
    zip_t* za = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(za, nullptr);
    // With a last argument of 0 libzip neither copies nor frees the buffer, and reads it only in
    // zip_close, so the strings in entries must live until then.
    for (const auto& [name, content] : entries)
        zip_file_add(za, name.c_str(), zip_source_buffer(za, content.data(), content.size(), 0), ZIP_FL_ENC_UTF_8);
    ASSERT_EQ(zip_close(za), 0);
}

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class LanguagePackInstallTest : public ::testing::Test {
protected:
    // The body runs after the members below are initialised, so root is already set.
    LanguagePackInstallTest() {
        fs::create_directories(root / "Japanese-Video");
        std::ofstream(root / "Japanese-Video/TipAnim.mp4") << "old video";
        std::ofstream(root / "Japanese-Video/Old.mp4") << "old extra";
    }
    TestWorld world;
    fs::path root = world.PersistentDataPath();
    fs::path archive = root / "Japanese-Video.zip";
    ResVersionFile pack{"1.0.0", 2, {"Japanese-Video/TipAnim.mp4", "Japanese-Video/Old.mp4"}};
    LanguagePackScope scope = LanguagePackScope::Folders(LanguageFolders::Japanese());
};

TEST_F(LanguagePackInstallTest, AGoodArchiveReplacesThePack) {
    MakeZip(archive, {{"Japanese-Video/TipAnim.mp4", "new video"}});
    EXPECT_EQ(LanguagePackInstall::Install(archive, pack, root, scope), 1);
    EXPECT_EQ(Read(root / "Japanese-Video/TipAnim.mp4"), "new video");
    EXPECT_FALSE(fs::exists(root / "Japanese-Video/Old.mp4"));  // listed, not in the new archive
    EXPECT_FALSE(fs::exists(archive));
    EXPECT_TRUE(world.Capture().Contains("解压成功"));
    EXPECT_TRUE(world.Capture().Contains("删除已经下载下来的zip文件:Japanese-Video.zip"));
}

TEST_F(LanguagePackInstallTest, ABadArchiveKeepsTheInstalledPack) {
    struct Case {
        const char* label;
        std::function<void()> make;
    };
    const Case cases[] = {
        {"random bytes", [&] { std::ofstream(archive, std::ios::binary) << std::string(4096, '\x5a'); }},
        {"an HTML error page", [&] { std::ofstream(archive) << "<html><body>502 Bad Gateway</body></html>"; }},
        {"a zip-slip entry",
         [&] {
             // The good entry comes first, so an install that wrote entries as it met them would
             // have replaced the old video before reaching the bad one. Joined to root, the second
             // name lands in root's parent.
             MakeZip(archive, {{"Japanese-Video/TipAnim.mp4", "new"}, {"../evil.txt", "x"}});
         }},
        {"a name that is a file and a folder's",
         [&] {
             // The second entry needs TipAnim.mp4 to be a directory, while the first makes it a
             // file.
             MakeZip(archive, {{"Japanese-Video/TipAnim.mp4", "new"}, {"Japanese-Video/TipAnim.mp4/x", "x"}});
         }},
        {"a file and a folder entry of one name",
         [&] {
             MakeZip(archive, {{"Japanese-Video/TipAnim.mp4", "new"}, {"Japanese-Video/TipAnim.mp4/", ""}});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        world.Capture().Clear();
        c.make();
        EXPECT_NE(LanguagePackInstall::Install(archive, pack, root, scope), 1);
        EXPECT_EQ(Read(root / "Japanese-Video/TipAnim.mp4"), "old video");
        EXPECT_TRUE(fs::exists(root / "Japanese-Video/Old.mp4"));
        EXPECT_FALSE(fs::exists(root.parent_path() / "evil.txt"));
        EXPECT_TRUE(world.Capture().Contains("解压失败: "));
        EXPECT_TRUE(fs::exists(archive));  // the failed archive stays, as before
    }
}

}  // namespace
