/*
 * Exercises the file helpers against real files on disk, and one of them against the content
 * catalog. The disk tests run in the TempFolder fixture: a test writes raw bytes itself, calls the
 * helper, then inspects the result with plain streams and std::filesystem, so a helper is not
 * checked by means of itself. Failure behaviour gets as much attention as success: a missing path,
 * a folder and a path holding a NUL each have a fixed answer per helper. The last test needs an
 * engine world instead, because content text is delivered through a callback in a later frame.
 */
#include <gtest/gtest.h>
#include <iconv.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>

#include "engine/content/Catalog.h"
#include "engine/text/Utf.h"
#include "src/base/ArgumentException.h"
#include "src/base/codec/EncryptUtil.h"
#include "src/base/platform/GameUtil.h"
#include "src/base/platform/IOUtil.h"
#include "src/base/stream/StreamExceptions.h"
#include "tests/support/CatalogTestRoot.h"
#include "tests/support/TestWorld.h"

namespace fs = std::filesystem;

namespace {

// gtest builds a new fixture object for each test, so m_Root is a different folder every time and
// no files carry over between tests.
class TempFolder : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        // Two random draws in the name keep test processes running at once apart;
        // create_directories would not complain if the folder already existed.
        m_Root = fs::temp_directory_path() / ("quarn-io-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(m_Root);
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload keeps a failed cleanup from throwing out of TearDown.
        fs::remove_all(m_Root, ec);
    }
    std::string P(const std::string& rel) const { return (m_Root / rel).string(); }
    void Write(const std::string& rel, std::string_view bytes) const {
        // Parent folders are made here so that tests can name nested paths directly.
        fs::create_directories((m_Root / rel).parent_path());
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the helper under test opens the file.
        std::ofstream(m_Root / rel, std::ios::binary) << bytes;
    }
    // A missing file also reads as "", so a test expecting empty content has to check existence
    // separately.
    std::string Read(const std::string& rel) const {
        std::ifstream in(m_Root / rel, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    fs::path m_Root;
};

}  // namespace

TEST_F(TempFolder, GetFileTextDetectsByteOrderMarks) {
    using namespace std::string_literals;
    // The s suffix on the wide encodings keeps their zero bytes; without it the string would end
    // at the first one. In UTF-16 LE the bytes 2D 4E are U+4E2D, which is E4 B8 AD in UTF-8. The
    // UTF-32 LE mark starts with the UTF-16 LE mark FF FE, so the longer mark has to be tried
    // first. Bytes that cannot be decoded, including the lone last byte of an odd UTF-16 file,
    // become U+FFFD (EF BF BD).
    struct Case {
        const char* name;
        std::string bytes;
        std::string text;
    } cases[] = {
        {"plain UTF-8", "h\xC3\xA9", "h\xC3\xA9"},
        {"UTF-8 mark dropped", "\xEF\xBB\xBFh\xC3\xA9", "h\xC3\xA9"},
        {"UTF-16 LE", "\xFF\xFEh\x00\xE9\x00\x2D\x4E"s, "h\xC3\xA9\xE4\xB8\xAD"},
        {"UTF-16 BE", "\xFE\xFF\x00h\x00\xE9"s, "h\xC3\xA9"},
        {"UTF-32 LE", "\xFF\xFE\x00\x00h\x00\x00\x00\x00\xF6\x01\x00"s, "h\xF0\x9F\x98\x80"},
        {"UTF-32 BE", "\x00\x00\xFE\xFF\x00\x00\x00h"s, "h"},
        {"ill-formed UTF-8", "a\xFF", "a\xEF\xBF\xBD"},
        {"odd UTF-16 tail", "\xFF\xFEh\x00\x41"s, "h\xEF\xBF\xBD"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        Write("t.txt", c.bytes);
        EXPECT_EQ(IOUtil::GetFileText(P("t.txt")), c.text) << c.name;
    }
    // A missing file gives the same answer as an empty one, so callers cannot tell the two apart
    // by the result.
    EXPECT_EQ(IOUtil::GetFileText(P("missing.txt")), "");
    EXPECT_THROW(IOUtil::GetFileText(m_Root.string()), Quarn::IOException) << "a folder is not a missing file";
}

TEST_F(TempFolder, BuffersAndDelete) {
    using namespace std::string_literals;
    Write("b.bin", "\x00\x01\xFF"s);
    EXPECT_EQ(IOUtil::GetFileBuffer(P("b.bin")), (std::vector<uint8_t>{0, 1, 255}));
    // Here nullopt marks the missing file, which leaves an empty buffer free to mean an empty
    // file.
    EXPECT_EQ(IOUtil::GetFileBuffer(P("none.bin")), std::nullopt);
    IOUtil::DeleteFile(P("b.bin"));
    EXPECT_FALSE(fs::exists(P("b.bin")));
    // The file is already gone by now: deleting it again is not an error.
    EXPECT_NO_THROW(IOUtil::DeleteFile(P("b.bin")));
}

TEST_F(TempFolder, CreateTextFileReplacesWholeWithoutMarkOrLeftovers) {
    Write("v.json", std::string(5000, 'x'));
    IOUtil::CreateTextFile(P("v.json"), "{\"中\":1}");
    EXPECT_EQ(Read("v.json"), "{\"中\":1}") << "exactly the new content, no mark, nothing of the longer old file";
    IOUtil::CreateTextFile(P("new.json"), "");
    EXPECT_TRUE(fs::exists(P("new.json")));
    EXPECT_EQ(Read("new.json"), "");
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(m_Root)) names.insert(e.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"v.json", "new.json"})) << "no temporary file left behind";
    // A name as long as the file system allows still gets a temporary name that fits beside it.
    const std::string longName(250, 'n');
    // File systems commonly limit a name to 255 bytes, so appending a long suffix to these 250
    // characters would not fit.
    IOUtil::CreateTextFile(P(longName), "long");
    EXPECT_EQ(Read(longName), "long");
    fs::remove(P(longName));
    // A folder that does not exist: an error, and the caller's old file elsewhere is untouched.
    EXPECT_THROW(IOUtil::CreateTextFile(P("no/such/dir/x.json"), "x"), Quarn::IOException);
    EXPECT_EQ(Read("v.json"), "{\"中\":1}");
    // A target that cannot be replaced (a folder in the way): an error, and the temporary file
    // written beside it is removed again.
    Write("busy/inner.txt", "x");
    EXPECT_THROW(IOUtil::CreateTextFile(P("busy"), "new"), Quarn::IOException);
    EXPECT_EQ(Read("busy/inner.txt"), "x");
    // Counts names containing ".tmp"; the bool from the comparison adds 0 or 1.
    size_t entries = 0;
    for (const auto& e : fs::directory_iterator(m_Root))
        entries += e.path().filename().string().find(".tmp") != std::string::npos;
    EXPECT_EQ(entries, 0u);
}

TEST_F(TempFolder, CopyDirectorySkipsExistingAndEditorFiles) {
    Write("src/a.txt", "new a");
    // The mixed case shows that extensions are compared without regard to case, and keep.metadata
    // that the whole extension must match, not just its first letters.
    Write("src/x.META", "meta");
    Write("src/b.Manifest", "manifest");
    Write("src/keep.metadata", "kept");
    Write("src/sub/deep/c.txt", "c");
    Write("src/sub/c.meta", "meta");
    Write("dst/a.txt", "old a");
    // The source is made read-only because a plain copy would carry that permission over, and the
    // copy could then not be overwritten later.
    fs::permissions(P("src/sub/deep/c.txt"), fs::perms::owner_read, fs::perm_options::replace);

    IOUtil::CopyDirectory(P("src"), P("dst"));

    EXPECT_EQ(Read("dst/a.txt"), "old a") << "an existing file is left untouched";
    EXPECT_FALSE(fs::exists(P("dst/x.META")));
    EXPECT_FALSE(fs::exists(P("dst/b.Manifest")));
    EXPECT_FALSE(fs::exists(P("dst/sub/c.meta")));
    EXPECT_EQ(Read("dst/keep.metadata"), "kept");
    EXPECT_EQ(Read("dst/sub/deep/c.txt"), "c");
    EXPECT_NE(fs::status(P("dst/sub/deep/c.txt")).permissions() & fs::perms::owner_write, fs::perms::none)
        << "copies are made writable";

    IOUtil::CopyDirectory(P("src"), P("fresh/"));  // a trailing separator is fine
    // The same source file that was skipped for dst arrives here, as fresh did not exist before
    // the call.
    EXPECT_EQ(Read("fresh/a.txt"), "new a");
    EXPECT_THROW(IOUtil::CopyDirectory(P("nothing"), P("out")), fs::filesystem_error);
}

TEST_F(TempFolder, CopyDirectoryFromAMissingOrPlainSourceCreatesNothing) {
    // The source is checked before the destination is made, so a failed copy leaves no folder
    // behind (and none with permissions taken from a source that is not there).
    Write("plain.txt", "x");
    for (const char* source : {"nothing", "plain.txt"}) {
        EXPECT_THROW(IOUtil::CopyDirectory(P(source), P("out")), fs::filesystem_error) << source;
        EXPECT_FALSE(fs::exists(P("out"))) << source;
    }
}

// Links are never followed: a link back into the source would otherwise copy the tree into
// itself level after level, and a link out of it would copy whatever it points at.
TEST_F(TempFolder, CopyDirectorySkipsLinksWithAConsoleLine) {
    Write("src/a.txt", "a");
    Write("src/sub/b.txt", "b");
    Write("outside/secret.txt", "secret");
    // This link leads back to its own ancestor, the next two lead out of the source, and the last
    // points at nothing.
    fs::create_directory_symlink(P("src"), P("src/sub/loop"));
    fs::create_directory_symlink(P("outside"), P("src/out"));
    fs::create_symlink(P("outside/secret.txt"), P("src/secret.txt"));
    fs::create_symlink(P("gone"), P("src/dangling"));
    Engine::ConsoleCapture capture;

    IOUtil::CopyDirectory(P("src"), P("dst"));

    EXPECT_EQ(Read("dst/a.txt"), "a");
    EXPECT_EQ(Read("dst/sub/b.txt"), "b");
    // symlink_status looks at the link itself. Plain exists would follow it and report false for a
    // copied dangling link, hiding the mistake.
    for (const char* link : {"dst/sub/loop", "dst/out", "dst/secret.txt", "dst/dangling"})
        EXPECT_FALSE(fs::exists(fs::symlink_status(P(link)))) << link;
    // One warning per link. The order in which a directory is listed is unspecified, so the lines
    // are counted and searched for rather than compared in sequence.
    EXPECT_EQ(capture.Count(Engine::LogLevel::Warning), 4u);
    EXPECT_TRUE(capture.Contains("CopyDirectory: the link " + P("src/sub/loop") + " is not followed; skipped"));
}

// A path with a NUL inside names no file: it must never reach the system cut short at the NUL,
// where it would name another file.
TEST_F(TempFolder, PathsWithANulNameNoFile) {
    using namespace std::string_literals;
    Write("keep", "kept");
    // The s suffix keeps the NUL inside the string. Passed on as a C string, this path would end
    // at "keep", the file written above.
    const std::string cut = P("keep") + "\0.json"s;
    EXPECT_EQ(IOUtil::GetFileText(cut), "");
    EXPECT_EQ(IOUtil::GetFileBuffer(cut), std::nullopt);
    EXPECT_EQ(EncryptUtil::GetFileMD5(cut), std::nullopt);
    IOUtil::DeleteFile(cut);
    EXPECT_EQ(Read("keep"), "kept") << "DeleteFile removed the file before the NUL";
    // Reading and deleting treat such a path as a missing file, but writing and copying raise,
    // since a quiet return would look like success.
    EXPECT_THROW(IOUtil::CreateTextFile(cut, "new"), Quarn::ArgumentException);
    EXPECT_EQ(Read("keep"), "kept") << "CreateTextFile wrote the file before the NUL";
    Write("src/a.txt", "a");
    EXPECT_THROW(IOUtil::CopyDirectory(P("src"), P("keep") + "\0dir"s), Quarn::ArgumentException);
    EXPECT_THROW(IOUtil::CopyDirectory(P("src") + "\0x"s, P("out")), Quarn::ArgumentException);
    EXPECT_FALSE(fs::exists(P("out")));
}

TEST_F(TempFolder, FileMd5NeverRaises) {
    Write("abc.txt", "abc");
    // This is the published MD5 test value for "abc", in upper-case hex.
    EXPECT_EQ(EncryptUtil::GetFileMD5(P("abc.txt")), "900150983CD24FB0D6963F7D28E17F72");
    Write("big.bin", std::string(200000, 'q'));
    // A larger file is compared with the digest of the same bytes in memory, so a reader working
    // in blocks must join them correctly.
    EXPECT_EQ(EncryptUtil::GetFileMD5(P("big.bin")), EncryptUtil::Md5(std::string(200000, 'q')));
    EXPECT_EQ(EncryptUtil::GetFileMD5(P("none")), std::nullopt);
    EXPECT_EQ(EncryptUtil::GetFileMD5(""), std::nullopt);
    // GetFileText raises for a folder; this helper reports it as nullopt.
    EXPECT_EQ(EncryptUtil::GetFileMD5(m_Root.string()), std::nullopt) << "a folder reads as a failure";
}

TEST(IOUtil, ChineseWordsAreFirstLevelGb2312Only) {
    EXPECT_EQ(IOUtil::GenerateChineseWord(0), "");
    EXPECT_EQ(IOUtil::GenerateChineseWord(-3), "");
    const std::string word = IOUtil::GenerateChineseWord(2000);
    std::u16string units = Engine::Text::Utf8ToUtf16(word);
    // These characters lie in the basic plane, one UTF-16 unit each, so the unit count equals the
    // number of characters asked for.
    ASSERT_EQ(units.size(), 2000u);
    // Back to GB2312 through the same code page: every character within B0A1..D7F9, cell 1..94
    // (1..89 in row D7).
    iconv_t cd = iconv_open("GB2312", "UTF-8");
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
    std::string in = word;
    // Three UTF-8 bytes per character make 6000 bytes of room, while GB2312 needs two per
    // character, so the output cannot run out.
    std::string out(in.size(), '\0');
    char* ip = in.data();
    size_t il = in.size();
    char* op = out.data();
    size_t ol = out.size();
    // iconv also fails on a character GB2312 does not have, so this line already rejects anything
    // outside the set.
    ASSERT_NE(iconv(cd, &ip, &il, &op, &ol), static_cast<size_t>(-1));
    iconv_close(cd);
    // iconv lowers ol by what it wrote, so ol is the unused rest: 6000 - 2000 leaves 4000 bytes.
    out.resize(out.size() - ol);
    ASSERT_EQ(out.size(), 4000u);
    std::set<int> rows;
    for (size_t i = 0; i < out.size(); i += 2) {
        // The cast matters where char is signed: 0xB0 would otherwise compare as a negative
        // number.
        const int hi = static_cast<uint8_t>(out[i]), lo = static_cast<uint8_t>(out[i + 1]);
        ASSERT_GE(hi, 0xB0);
        ASSERT_LE(hi, 0xD7);
        ASSERT_GE(lo, 0xA1);
        ASSERT_LE(lo, hi == 0xD7 ? 0xF9 : 0xFE);
        rows.insert(hi);
    }
    // B0..D7 is 40 rows, about 50 characters per row for an even draw, so missing ten of them by
    // chance is practically impossible.
    EXPECT_GT(rows.size(), 30u) << "rows are drawn over the whole first level";
}

TEST(GameUtil, ContentAddresses) {
    // GetUIResPaths drops "UIRes/" wherever it occurs, not just in front, and matches its case
    // exactly: "UIRes/x/UIRes/y" becomes "x/y", while "uires/" stays.
    struct Case {
        std::string got, expected;
    } cases[] = {
        {GameUtil::GetUIResPaths("UIRes/Icon/a"), "Assets/Download/UI/UIRes/Icon/a.png"},
        {GameUtil::GetUIResPaths("Icon/a"), "Assets/Download/UI/UIRes/Icon/a.png"},
        {GameUtil::GetUIResPaths("uires/Icon/a"), "Assets/Download/UI/UIRes/uires/Icon/a.png"},
        {GameUtil::GetUIResPaths("UIRes/x/UIRes/y"), "Assets/Download/UI/UIRes/x/y.png"},
        {GameUtil::GetScenesPath("Scene_Launch"), "Assets/Download/Scenes/Scene_Launch.scene"},
        {GameUtil::GetRoleAnimationPath("Run"), "Assets/Download/Role/RolePrefab/Player/Run.anim"},
        {GameUtil::GetSpinePath("Boss/boss1"), "Assets/Download/Spine/Boss/boss1.asset"},
        {GameUtil::GetUIResPath("btn"), "Assets/Download/UI/UIimage/Common/btn.png"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
}

TEST(IOUtil, ContentTextArrivesInALaterFrameAndIsReleased) {
    TestWorld world;
    CatalogTestRoot content;
    content.Write("Assets/Download/UI/Json/TpSheet.json", "\xEF\xBB\xBF{\"a\":\"b\"}");
    std::vector<std::pair<std::string, std::string>> calls;
    // The delegate refers to calls by reference, so calls has to outlive any load still pending.
    auto onComplete = Quarn::BaseAction<std::string, std::string>::From(
        [&](std::string text, std::string address) { calls.emplace_back(text, address); });

    IOUtil::GetFileText("Assets/Download/UI/Json/TpSheet.json", onComplete);
    EXPECT_TRUE(calls.empty()) << "never inside the call";
    world.StepFrames(2);
    // ASSERT stops the test here, as the next lines index into calls.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].first, "{\"a\":\"b\"}");
    EXPECT_EQ(calls[0].second, "Assets/Download/UI/Json/TpSheet.json");
    EXPECT_EQ(Engine::Catalog::LiveAssetCount(), 0) << "released after the callback";

    IOUtil::GetFileText("Assets/Download/UI/Json/Missing.json", onComplete);
    world.StepFrames(2);
    // A failed load does not run the callback; the console line is the sign of it.
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_TRUE(world.Capture().Contains("Assets/Download/UI/Json/Missing.json could not be loaded"));
}
