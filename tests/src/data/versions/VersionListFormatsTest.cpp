/*
 * Builds the two binary lists, bundle versions and asset catalogue, byte by byte and checks what
 * their readers make of good, damaged and oversized input. The builders write the counts they are
 * given, whatever the real number of records, so a case can make the two disagree. Read takes the
 * compressed form and ReadInflated the plain bytes, which lets some cases leave compression out.
 * Broken compression throws, while bad records and counts past the data are logged and the rest is
 * kept. The last cases cover bundle names, how they resolve below a root, and the cap on inflated
 * size.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Console.h"
#include "src/base/codec/CodecExceptions.h"
#include "src/base/codec/ZlibHelper.h"
#include "src/base/stream/MMO_MemoryStream.h"
#include "src/data/versions/AssetInfoReader.h"
#include "src/data/versions/BundleName.h"
#include "src/data/versions/VersionFileReader.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The flags are raw bytes, not bools, so that a value such as 2 can be written.
struct Bundle {
    std::string name, md5;
    uint64_t size;
    uint8_t first, encrypt;
};

// The count includes the version as one record, so a well-formed list passes the number of bundles
// plus one. The field order here is the file's layout.
Bytes VersionBytes(int32_t count, const std::string& version, const std::vector<Bundle>& bundles) {
    MMO_MemoryStream ms;
    ms.WriteInt(count);
    ms.WriteUTF8String(version);
    for (const auto& b : bundles) {
        ms.WriteUTF8String(b.name);
        ms.WriteUTF8String(b.md5);
        ms.WriteULong(b.size);
        ms.WriteByte(b.first);
        ms.WriteByte(b.encrypt);
    }
    return ms.ToArray();
}

struct Dep {
    uint8_t category;
    std::string name;
};
struct Asset {
    uint8_t category;
    std::string name, bundle;
    // Written as it stands and not taken from deps, so it can be negative or far larger than the
    // list.
    int32_t depCount;
    std::vector<Dep> deps;
};

// Unlike the version list, the count covers just the assets: one asset goes with 1, where one
// bundle goes with 2.
Bytes CatalogueBytes(int32_t count, const std::vector<Asset>& assets) {
    MMO_MemoryStream ms;
    ms.WriteInt(count);
    for (const auto& a : assets) {
        ms.WriteByte(a.category);
        ms.WriteUTF8String(a.name);
        ms.WriteUTF8String(a.bundle);
        ms.WriteInt(a.depCount);
        for (const auto& d : a.deps) {
            ms.WriteByte(d.category);
            ms.WriteUTF8String(d.name);
        }
    }
    return ms.ToArray();
}

Bytes Packed(const Bytes& b) {
    return ZlibHelper::CompressBytes(b, 9);
}

std::vector<std::string> Names(const AssetBundleVersionList& list) {
    std::vector<std::string> out;
    for (const auto& e : list) out.push_back(e.AssetBundleName);
    return out;
}

}  // namespace

TEST(VersionFileReader, ReadsVersionAndBundlesInFileOrder) {
    std::string version;
    // The count of 4 is the version plus three bundles. The bundles are not in alphabetical order,
    // so a reader that sorted them would fail the check on names.
    auto list = VersionFileReader::Read(
        Packed(VersionBytes(
            4, " 1.0.3 ",
            {{"ui/b.ab", "AA11", 1234567890123ull, 1, 0}, {"ui/a.ab", "bb22", 7, 2, 1}, {"lua.ab", "CC", 0, 0, 1}})),
        version);
    EXPECT_EQ(version, "1.0.3");
    ASSERT_EQ(Names(list), (std::vector<std::string>{"ui/b.ab", "ui/a.ab", "lua.ab"}));
    // The size is above what 32 bits can hold, so it proves that all eight bytes are read.
    EXPECT_EQ(*list.Find("ui/b.ab"), (AssetBundleInfoEntity{"ui/b.ab", "AA11", 1234567890123ull, true, false}));
    // Flags are set only by the byte 1.
    EXPECT_EQ(*list.Find("ui/a.ab"), (AssetBundleInfoEntity{"ui/a.ab", "bb22", 7, false, true}));
}

TEST(VersionFileReader, RepeatedNameReplacesTheEntryInPlace) {
    std::string version;
    auto list = VersionFileReader::Read(
        Packed(VersionBytes(4, "2", {{"a", "1", 1, 0, 0}, {"b", "2", 2, 0, 0}, {"a", "3", 3, 1, 1}})), version);
    // The second "a" takes over the first one's place and does not move behind "b". The count of 4
    // still covers all three stored bundles.
    ASSERT_EQ(Names(list), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(list.Find("a")->MD5, "3");
    EXPECT_EQ(list.Find("a")->Size, 3u);
}

TEST(VersionFileReader, SmallCountsAndCountsPastTheData) {
    // A count of 1 is used up by the version, so the bundle behind it is not read. With 0 or less,
    // not even the version is read. A huge count reads the one bundle present, then stops with a
    // single error.
    struct Case {
        const char* name;
        Bytes inflated;
        std::string version;
        size_t bundles;
        bool error;
    } cases[] = {
        {"count 1: version only", VersionBytes(1, "9.9", {{"x", "m", 1, 0, 0}}), "9.9", 0, false},
        {"count 0", VersionBytes(0, "9.9", {}), "", 0, false},
        {"negative count", VersionBytes(-5, "9.9", {}), "", 0, false},
        {"empty inflated data", Bytes{}, "", 0, false},
        {"count far past the data", VersionBytes(0x7FFFFFFF, "1", {{"x", "m", 1, 0, 0}}), "1", 1, true},
    };
    for (const auto& c : cases) {
        Engine::ConsoleCapture capture;
        // Starts with old text to show that a list without a version clears the caller's string
        // instead of leaving it.
        std::string version = "stale";
        auto list = VersionFileReader::Read(Packed(c.inflated), version);
        EXPECT_EQ(version, c.version) << c.name;
        EXPECT_EQ(list.size(), c.bundles) << c.name;
        EXPECT_EQ(capture.Count(Engine::LogLevel::Error), c.error ? 1u : 0u) << c.name;
    }
}

TEST(VersionFileReader, VersionTextIsTrimmedOfTheRuntimesWhiteSpace) {
    // The white space beyond ASCII takes two or three bytes in UTF-8 and must be matched as whole
    // characters. The byte-order mark also begins with a high byte, yet has to stay.
    const struct {
        const char* name;
        std::string stored, read;
    } cases[] = {
        {"ASCII, NBSP, NEL, ideographic space",
         "\t \xC2\xA0\xC2\x85"
         "1.0\xE3\x80\x80\r\n",
         "1.0"},
        {"en quad to hair space, line separator",
         "\xE2\x80\x80\xE2\x80\x8A"
         "2.1\xE2\x80\xA8\xE2\x80\xA9",
         "2.1"},
        {"narrow and medium spaces",
         "\xE2\x80\xAF"
         "3\xE2\x81\x9F",
         "3"},
        {"a byte-order mark is not white space",
         "\xEF\xBB\xBF"
         "4 ",
         "\xEF\xBB\xBF"
         "4"},
        {"white space inside stays", " 5 6 ", "5 6"},
        {"only white space", " \xE2\x80\x83 ", ""},
    };
    for (const auto& c : cases) {
        std::string version;
        // A count of 1 stops the reader after the version, so no bundles are needed.
        VersionFileReader::ReadInflated(VersionBytes(1, c.stored, {}), version);
        EXPECT_EQ(version, c.read) << c.name;
    }
}

TEST(VersionFileReader, CutShortRecordReadsAsZerosAndEmptyTexts) {
    Bytes full = VersionBytes(2, "1", {{"bundle", "abcdef", 99, 1, 1}});
    // Six bytes are four of the size's eight plus the two flags. The size is stored low byte
    // first, so 99 survives when the lost half reads as zero.
    Bytes cut(full.begin(), full.end() - 6);  // the high half of the size and both flags
    std::string version;
    auto list = VersionFileReader::ReadInflated(cut, version);
    ASSERT_EQ(list.size(), 1u);
    const auto& e = *list.begin();
    EXPECT_EQ(e.AssetBundleName, "bundle");
    EXPECT_EQ(e.MD5, "abcdef");
    EXPECT_EQ(e.Size, 99u);
    EXPECT_FALSE(e.IsFirstData);
    EXPECT_FALSE(e.IsEncrypt);
}

TEST(VersionFileReader, TruncatedOrForeignFileRaises) {
    Bytes packed = Packed(VersionBytes(3, "1", {{"a", "1", 1, 0, 0}, {"b", "2", 2, 0, 0}}));
    // A zlib stream ends in a four-byte checksum, so dropping five bytes also cuts into the
    // compressed data.
    Bytes truncated(packed.begin(), packed.end() - 5);
    std::string version;
    EXPECT_THROW(VersionFileReader::Read(truncated, version), ZlibException);
    EXPECT_THROW(VersionFileReader::Read(VersionBytes(3, "1", {}), version), ZlibException) << "not inflated";
}

TEST(AssetInfoReader, FilesRecordsByCategoryAndNameWithDependencies) {
    // Category 12 is filed under UIPrefab and 15 under xLuaScript. Three of the four records are
    // in category 12 and two of those share a name, so two entries remain there.
    auto catalogue = AssetInfoReader::Read(Packed(CatalogueBytes(
        4, {{12, "Assets/Download/UI/A.prefab", "ui/a.ab", 2, {{13, "Assets/Download/UI/img.png"}, {2, "snd.ogg"}}},
            {12, "Assets/Download/UI/B.prefab", "ui/b.ab", 0, {}},
            {15, "Main.bytes", "lua.ab", -3, {}},
            {12, "Assets/Download/UI/A.prefab", "ui/a2.ab", 0, {}}})));
    ASSERT_EQ(catalogue.size(), 2u);
    const auto& ui = catalogue.at(AssetCategory::UIPrefab);
    ASSERT_EQ(ui.size(), 2u);
    // The repeated name kept the later record.
    EXPECT_EQ(ui.at("Assets/Download/UI/A.prefab").AssetBundleName, "ui/a2.ab");
    // The later record replaces the earlier one whole: its count of 0 also removes the two
    // dependencies read before.
    EXPECT_FALSE(ui.at("Assets/Download/UI/A.prefab").DependsAssetList.has_value());
    // Dependency count 0: no list, and the next record starts right after the count.
    EXPECT_FALSE(ui.at("Assets/Download/UI/B.prefab").DependsAssetList.has_value());
    // A dependency count of -3 is treated like 0: no list, and the following record is read from
    // the right place.
    const auto& lua = catalogue.at(AssetCategory::xLuaScript).at("Main.bytes");
    EXPECT_EQ(lua.AssetBundleName, "lua.ab");
    // The stream holds one name per asset, which serves as the key; the reader leaves this field
    // empty.
    EXPECT_TRUE(lua.AssetName.empty());
    EXPECT_FALSE(lua.DependsAssetList.has_value());
}

TEST(AssetInfoReader, KeepsDependenciesInOrder) {
    auto catalogue = AssetInfoReader::Read(
        Packed(CatalogueBytes(1, {{12, "A", "a.ab", 3, {{13, "img"}, {2, "snd"}, {11, "font"}}}})));
    // A reference into the catalogue, which has to stay alive while deps is used.
    const auto& deps = *catalogue.at(AssetCategory::UIPrefab).at("A").DependsAssetList;
    ASSERT_EQ(deps.size(), 3u);
    EXPECT_EQ(deps[0], (AssetDependsEntity{AssetCategory::UIimage, "img"}));
    EXPECT_EQ(deps[1], (AssetDependsEntity{AssetCategory::Audio, "snd"}));
    EXPECT_EQ(deps[2], (AssetDependsEntity{AssetCategory::UIFont, "font"}));
}

TEST(AssetInfoReader, CorruptCountsAndCategoriesAreBoundedAndLogged) {
    // Set up before the read, so that the messages logged during it are counted.
    Engine::ConsoleCapture capture;
    // An undefined category is skipped, the record after it still read; a dependency count far
    // beyond the data reserves nothing from it and stops at the end.
    auto catalogue = AssetInfoReader::Read(
        Packed(CatalogueBytes(0x7FFFFFFF, {{18, "Bad", "x.ab", 1, {{1, "dep"}}},
                                           {12, "Good", "g.ab", 2, {{200, "badDep"}, {4, "table"}}},
                                           {10, "Scene", "s.ab", 0x7FFFFFFF, {{10, "other"}}}})));
    // UIPrefab and Scenes remain. The skipped record's own dependency must still be read past, or
    // "Good" would start at the wrong byte.
    ASSERT_EQ(catalogue.size(), 2u);
    EXPECT_EQ(catalogue.count(static_cast<AssetCategory>(18)), 0u);
    const auto& good = catalogue.at(AssetCategory::UIPrefab).at("Good");
    // Of the two dependencies, the one with category 200 is dropped and the one with category 4 is
    // kept.
    ASSERT_EQ(good.DependsAssetList->size(), 1u);
    EXPECT_EQ((*good.DependsAssetList)[0].AssetFullName, "table");
    const auto& scene = catalogue.at(AssetCategory::Scenes).at("Scene");
    // The one dependency that is really there is kept, although about two billion were announced.
    EXPECT_EQ(scene.DependsAssetList->size(), 1u);
    EXPECT_TRUE(capture.Contains("undefined category 18"));
    EXPECT_TRUE(capture.Contains("undefined category 200"));
    // The four errors are category 18, category 200, the scene's dependency count and the record
    // count of the whole file.
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error), 4u) << "two categories, two counts past the end";
}

TEST(AssetInfoReader, TruncatedStreamRaises) {
    Bytes packed = Packed(CatalogueBytes(1, {{12, "A", "a.ab", 0, {}}}));
    // Removes the last byte of the checksum. The compressed data is still complete, yet the stream
    // is refused.
    packed.pop_back();
    EXPECT_THROW(AssetInfoReader::Read(packed), ZlibException);
}

TEST(VersionFileReader, UnsafeBundleNamesAreSkippedWithAnError) {
    // The name with a zero byte needs its length given, because a string built from the bare
    // literal would end at "a".
    const std::vector<std::string> bad = {"",
                                          "/abs.ab",
                                          "a\\b.ab",
                                          "../up.ab",
                                          "a/../b.ab",
                                          "./a.ab",
                                          "a/./b",
                                          "a//b.ab",
                                          "a/",
                                          "C:/x.ab",
                                          "a?b.ab",
                                          "a#b.ab",
                                          std::string("a\0b", 3),
                                          ".",
                                          ".."};
    // Valid names stand at both ends, so the last one is found only if reading goes on after each
    // skipped name.
    std::vector<Bundle> bundles = {{"ui/ok.ab", "1", 1, 0, 0}};
    for (const auto& name : bad) bundles.push_back({name, "2", 2, 0, 0});
    bundles.push_back({"ui/also.ok.ab", "3", 3, 0, 0});
    Engine::ConsoleCapture capture;
    std::string version;
    // With 15 bad and 2 good names the count is 18, the version included. Skipped names still use
    // up their share of it.
    auto list =
        VersionFileReader::ReadInflated(VersionBytes(static_cast<int32_t>(bundles.size() + 1), "1", bundles), version);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"ui/ok.ab", "ui/also.ok.ab"}));
    EXPECT_EQ(capture.Count(Engine::LogLevel::Error), bad.size());
    EXPECT_TRUE(capture.Contains("'../up.ab'"));
}

TEST(BundleName, ChecksTheRelativeForm) {
    // Dots are fine inside a path segment, as in "a..b" or ".hidden"; a segment that is exactly
    // "." or ".." is not.
    for (const char* good : {"a.ab", "download/ui/a.assetbundle", "a..b/c.ab", ".hidden/a"}) {
        std::string why;
        EXPECT_TRUE(BundleName::IsValid(good, &why)) << good << ": " << why;
    }
    std::string why;
    EXPECT_FALSE(BundleName::IsValid("a/../b", &why));
    EXPECT_NE(why.find(".."), std::string::npos) << why;
}

TEST(BundleName, ResolveStaysBelowTheRootThroughLinks) {
    namespace fs = std::filesystem;
    const fs::path base = fs::temp_directory_path() / ("bundle-name-" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process id may have left, since creating the link
    // fails if it already exists.
    fs::remove_all(base);
    fs::create_directories(base / "root" / "in");
    fs::create_directories(base / "outside");
    // A link inside the root that leads out of it. The name "out/a.ab" has a valid form, so it can
    // be refused only by following the link.
    fs::create_directory_symlink(base / "outside", base / "root" / "out");
    EXPECT_EQ(BundleName::Resolve(base / "root", "in/a.ab"), base / "root" / "in/a.ab");
    // Neither the file nor its folder exists yet; a name still resolves, so it can be used for
    // something about to be written.
    EXPECT_EQ(BundleName::Resolve(base / "root", "new/b.ab"), base / "root" / "new/b.ab");
    EXPECT_FALSE(BundleName::Resolve(base / "root", "out/a.ab"));
    EXPECT_FALSE(BundleName::Resolve(base / "root", "../outside/a.ab"));
    fs::remove_all(base);
}

TEST(VersionListFormats, InflatedSizeIsCapped) {
    // A small stream that inflates past the cap: refused as a whole, the same as a corrupt one.
    Bytes huge(VersionFileReader::MaxInflatedBytes + 1, 0);
    Bytes packed = Packed(huge);
    // Shows that the compressed input is under 1 MiB, so its own size gives no hint of how far it
    // inflates.
    ASSERT_LT(packed.size(), 1u << 20);
    std::string version;
    EXPECT_THROW(VersionFileReader::Read(packed, version), ZlibException);
    EXPECT_THROW(AssetInfoReader::Read(packed), ZlibException);
    // The limit is inclusive: 100 bytes are refused at 99 and accepted at 100.
    EXPECT_THROW(ZlibHelper::DeCompressBytesAtMost(Packed(Bytes(100, 1)), 99), ZlibException);
    EXPECT_EQ(ZlibHelper::DeCompressBytesAtMost(Packed(Bytes(100, 1)), 100).size(), 100u);
}
