/*
 * Runs the ZIP extractor on small archives built on the spot and compares both its result code and
 * the files on disk. The central rule is all or nothing: when an archive is refused for an unsafe
 * entry, a size limit or a bad checksum, the destination keeps its former content. Verify applies
 * the same checks without writing. Each test works below the persistent data folder of its own
 * TestWorld.
 */
#include "engine/platform/ZipExtractor.h"

#include "tests/engine/platform/ZipBuilder.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using Engine::ZipExtractor;

namespace {

// Binary mode keeps the bytes exact, which the tests that patch an archive rely on. A file that
// cannot be opened reads as an empty string.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void WriteFile(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// Every regular file below root, as relative generic paths.
std::vector<std::string> FilesUnder(const fs::path& root) {
    std::vector<std::string> out;
    for (auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) out.push_back(fs::relative(e.path(), root).generic_string());
    // Directory iteration has no fixed order, so the list is sorted before it is compared.
    std::sort(out.begin(), out.end());
    return out;
}

class ZipExtractorTest : public ::testing::Test {
protected:
    // The paths below are derived from world in declaration order, so it has to come first. The
    // archive lies beside dest and therefore never shows up in FilesUnder(dest).
    TestWorld world;
    fs::path root = world.PersistentDataPath();
    fs::path dest = root / "dest";
    fs::path archive = root / "pack.zip";
};

TEST_F(ZipExtractorTest, ExtractsFilesAndFoldersOverAnExistingPack) {
    WriteFile(dest / "Japanese-Video/TipAnim.mp4", "old");
    // The folder Japanese-Image/a has no entry of its own and must be created for b.png, and the
    // leading "./" must vanish from the path of top.txt.
    WriteZip(archive, {{"Japanese-Video/TipAnim.mp4", "new video"},
                       {"Japanese-Image/", ""},
                       {"Japanese-Image/a/b.png", std::string(100000, 'x')},
                       {"./top.txt", "top"}});
    EXPECT_EQ(ZipExtractor::Extract(archive, dest), ZipExtractor::kSuccess);
    EXPECT_EQ(ReadFile(dest / "Japanese-Video/TipAnim.mp4"), "new video");
    EXPECT_EQ(ReadFile(dest / "Japanese-Image/a/b.png"), std::string(100000, 'x'));
    EXPECT_EQ(ReadFile(dest / "top.txt"), "top");
    // No staging folder is left behind.
    EXPECT_EQ(FilesUnder(dest),
              (std::vector<std::string>{"Japanese-Image/a/b.png", "Japanese-Video/TipAnim.mp4", "top.txt"}));
}

TEST_F(ZipExtractorTest, RefusesHostileEntriesAndChangesNothing) {
    struct Case {
        const char* label;
        ZipEntrySpec entry;
    };
    const Case cases[] = {
        {"parent segment", {"../evil.txt", "x"}},
        {"parent inside", {"a/../../evil.txt", "x"}},
        {"absolute", {"/tmp/evil.txt", "x"}},
        {"backslashes", {"..\\evil.txt", "x"}},
        {"drive letter", {"C:/evil.txt", "x"}},
        {"symbolic link", {"link", "/etc/passwd", S_IFLNK | 0777}},
        {"character device", {"dev", "", S_IFCHR | 0644}},
        {"fifo", {"fifo", "", S_IFIFO | 0644}},
        {"named twice", {"./keep.txt", "again"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case starts from a fresh destination, so one case cannot hide what another left
        // behind.
        fs::remove_all(dest);
        WriteFile(dest / "keep.txt", "mine");
        // A good entry before the bad one must not be written either.
        WriteZip(archive, {{"keep.txt", "replaced"}, c.entry});
        EXPECT_EQ(ZipExtractor::Extract(archive, dest), ZipExtractor::kUnsafeEntry);
        EXPECT_EQ(FilesUnder(dest), std::vector<std::string>{"keep.txt"});
        EXPECT_EQ(ReadFile(dest / "keep.txt"), "mine");
        // This is where the parent segments lead: dest/a/../../evil.txt resolves to root/evil.txt.
        EXPECT_FALSE(fs::exists(root / "evil.txt"));
    }
}

TEST_F(ZipExtractorTest, ALinkAlreadyInTheDestinationDoesNotCarryEntriesOut) {
    fs::path outside = root / "outside";
    fs::create_directories(outside);
    fs::create_directories(dest);
    // The entry name itself is harmless here. Only a look at the destination on disk shows that
    // Language leads elsewhere.
    fs::create_directory_symlink(outside, dest / "Language");
    WriteZip(archive, {{"Language/x.png", "x"}});
    EXPECT_EQ(ZipExtractor::Extract(archive, dest), ZipExtractor::kUnsafeEntry);
    EXPECT_FALSE(fs::exists(outside / "x.png"));
}

TEST_F(ZipExtractorTest, LimitsOnEntriesAndSize) {
    // Three entries with 5 + 5 + 1 = 11 bytes. Limits of 2 entries or 10 bytes are each one too
    // low, while exactly 3 and 11 pass, so both limits are inclusive.
    WriteZip(archive, {{"a", "12345"}, {"b", "12345"}, {"c", "1"}});
    EXPECT_EQ(ZipExtractor::Extract(archive, dest, {.maxEntries = 2}), ZipExtractor::kTooManyEntries);
    EXPECT_EQ(ZipExtractor::Extract(archive, dest, {.maxTotalBytes = 10}), ZipExtractor::kTooLarge);
    EXPECT_FALSE(fs::exists(dest / "a"));
    EXPECT_EQ(ZipExtractor::Extract(archive, dest, {.maxEntries = 3, .maxTotalBytes = 11}), ZipExtractor::kSuccess);
}

TEST_F(ZipExtractorTest, DamagedDataFailsItsChecksum) {
    WriteFile(dest / "a.txt", "mine");
    // Stored entries keep their content uncompressed, so the text can be found and altered in the
    // archive. The length stays the same and only the recorded CRC no longer fits.
    WriteZip(archive, {{"a.txt", "payload-payload-payload"}}, /*stored*/ true);
    std::string bytes = ReadFile(archive);
    auto at = bytes.find("payload-payload");
    ASSERT_NE(at, std::string::npos);
    bytes[at] = 'X';
    // The temporary stream is closed at the end of this statement, so the extractor sees the
    // complete file.
    std::ofstream(archive, std::ios::binary | std::ios::trunc) << bytes;
    EXPECT_EQ(ZipExtractor::Extract(archive, dest), ZipExtractor::kCrcMismatch);
    EXPECT_EQ(ReadFile(dest / "a.txt"), "mine");
}

TEST_F(ZipExtractorTest, VerifyReadsEverythingAndWritesNothing) {
    WriteZip(archive, {{"a/b.txt", "payload-payload-payload"}}, /*stored*/ true);
    EXPECT_EQ(ZipExtractor::Verify(archive), ZipExtractor::kSuccess);
    EXPECT_FALSE(fs::exists(root / "a"));
    std::string bytes = ReadFile(archive);
    bytes[bytes.find("payload-payload")] = 'X';
    std::ofstream(archive, std::ios::binary | std::ios::trunc) << bytes;
    EXPECT_EQ(ZipExtractor::Verify(archive), ZipExtractor::kCrcMismatch);
    WriteZip(archive, {{"../evil", "x"}});
    EXPECT_EQ(ZipExtractor::Verify(archive), ZipExtractor::kUnsafeEntry);
}

TEST_F(ZipExtractorTest, NotAnArchive) {
    std::ofstream(archive, std::ios::binary) << "<html>404 Not Found</html>";
    EXPECT_EQ(ZipExtractor::Extract(archive, dest), ZipExtractor::kOpenFailed);
    EXPECT_EQ(ZipExtractor::Extract(root / "missing.zip", dest), ZipExtractor::kOpenFailed);
    // Starts with the signature of a ZIP local file header but ends right after it, so recognising
    // the first bytes is not enough to open it.
    const uint8_t junk[] = {'P', 'K', 3, 4, 0, 0, 0};
    EXPECT_EQ(ZipExtractor::ExtractBytes(junk, dest), ZipExtractor::kOpenFailed);
    EXPECT_TRUE(world.Capture().Contains("not a readable archive"));
}

}  // namespace
