/*
 * Builds bundles from a demo folder and from small inline configs, then checks the result through
 * the code that consumes it. A config goes through ParseConfig into Build, which writes the
 * bundles, VersionFile.bytes and AssetInfo.bytes to an output folder. Those files are read back by
 * the version and asset info readers, opened as asset bundles, or fetched over HTTP from a content
 * server rooted above them. Output goes under the TestWorld's temporary folder, and asynchronous
 * loads finish only when that world is stepped.
 */
#include "tools/bundlebuilder/BundleBuilder.h"

#include "tools/contentserver/ContentServer.h"

#include "engine/content/AssetBundle.h"
#include "engine/content/Sprite.h"
#include "engine/content/TextAsset.h"
#include "src/base/codec/HashText.h"
#include "src/base/codec/SecurityUtil.h"
#include "src/data/versions/AssetInfoReader.h"
#include "src/data/versions/VersionFileReader.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Both the source folder handed to Build and the place of bundles.json; the path comes in as a
// macro from the build.
const fs::path kDemo = QUARN_DEMO_BUNDLES;

// Copies the file's characters into unsigned bytes, the form in which the readers, the hash and
// the bundle loader are given data here.
std::vector<uint8_t> Bytes(const fs::path& file) {
    const std::string s = FileBytes::Read(file);
    return {s.begin(), s.end()};
}

// EXPECT is used because gtest's ASSERT macros return without a value and so can't stand in a
// function that returns one. After a parse error the test is marked failed and still goes on with
// whatever config holds.
BundleBuilder::Config DemoConfig() {
    BundleBuilder::Config config;
    std::string error;
    EXPECT_TRUE(BundleBuilder::ParseConfig(FileBytes::Read(kDemo / "bundles.json"), config, error)) << error;
    return config;
}

// Takes the bytes by value since the load request consumes them; a caller that passes an lvalue
// keeps its own copy. The single Step lets the request finish before its bundle is read. The
// result is null when the bytes don't form a bundle, which the scrambled case relies on.
std::shared_ptr<Engine::AssetBundle> OpenBundle(TestWorld& world, std::vector<uint8_t> bytes) {
    auto request = Engine::AssetBundle::LoadFromMemoryAsync(std::move(bytes), "built");
    world.Step();
    return request.assetBundle();
}

TEST(BundleBuilder, DemoSetGivesBundlesTheVersionListAndTheCatalogueDescribe) {
    TestWorld world;
    const fs::path out = world.PersistentDataPath() / "out";
    std::vector<BundleBuilder::Built> built;
    std::string error;
    ASSERT_TRUE(BundleBuilder::Build(kDemo, DemoConfig(), out, built, error)) << error;
    ASSERT_EQ(built.size(), 3u);

    std::string version;
    const AssetBundleVersionList list = VersionFileReader::Read(Bytes(out / "VersionFile.bytes"), version);
    EXPECT_EQ(version, "1.0.0");
    ASSERT_EQ(list.size(), 3u);
    // Size and digest are worked out again from the file on disk. For the scrambled bundle this
    // means the list describes the scrambled bytes, so a download can be checked before it is
    // unscrambled.
    for (const auto& b : built) {
        const auto* entry = list.Find(b.name);
        ASSERT_TRUE(entry) << b.name;
        const auto bytes = Bytes(out / b.name);
        EXPECT_EQ(entry->Size, bytes.size());
        EXPECT_EQ(entry->MD5, HashText::Md5Upper(bytes));
    }
    EXPECT_TRUE(list.Find("download/ui/icons.assetbundle")->IsFirstData);
    EXPECT_FALSE(list.Find("download/ui/icons.assetbundle")->IsEncrypt);
    EXPECT_TRUE(list.Find("download/data/greeting.assetbundle")->IsEncrypt);
    EXPECT_FALSE(list.Find("download/data/greeting.assetbundle")->IsFirstData);
    // Temporary names must be gone once Build has succeeded, leaving only the finished bundles.
    for (const auto& e : list) EXPECT_FALSE(fs::exists(out / (e.AssetBundleName + ".tmp")));

    AssetInfoMap info = AssetInfoReader::Read(Bytes(out / "AssetInfo.bytes"));
    const AssetEntity& panel = info[AssetCategory::UIPrefab]["Assets/Download/UI/RewardPanel.prefab"];
    EXPECT_EQ(panel.AssetBundleName, "download/ui/rewardpanel.assetbundle");
    // The dependency list is a pointer: the panel has one with a single entry, while the icon
    // sheet, which depends on nothing, has null. The null check must come before the size is read.
    ASSERT_TRUE(panel.DependsAssetList);
    ASSERT_EQ(panel.DependsAssetList->size(), 1u);
    EXPECT_EQ((*panel.DependsAssetList)[0].Category, AssetCategory::UIimage);
    EXPECT_EQ((*panel.DependsAssetList)[0].AssetFullName, "Assets/Download/UI/Icons.png");
    EXPECT_FALSE(info[AssetCategory::UIimage]["Assets/Download/UI/Icons.png"].DependsAssetList);

    // The plain bundle loads as it is; the scrambled one only once unscrambled.
    auto icons = OpenBundle(world, Bytes(out / "download/ui/icons.assetbundle"));
    ASSERT_TRUE(icons);
    // Assets are asked for by their full project path, and the request needs its own frame before
    // asset() can be read.
    auto sheet = icons->LoadAssetAsync("Assets/Download/UI/Icons.png");
    world.Step();
    auto sprites = std::dynamic_pointer_cast<Engine::SpriteArray>(sheet.asset());
    ASSERT_TRUE(sprites);
    EXPECT_EQ(sprites->sprites.size(), 2u);

    auto scrambled = Bytes(out / "download/data/greeting.assetbundle");
    // Passes a copy, so the scrambled bytes are still here for the Xor below.
    EXPECT_FALSE(OpenBundle(world, scrambled));
    // Works in place on the vector; the same bytes that were just refused now open as a bundle.
    SecurityUtil::Xor(scrambled);
    auto greeting = OpenBundle(world, scrambled);
    ASSERT_TRUE(greeting);
    auto text = greeting->LoadAssetAsync("Assets/Download/Data/Greeting.txt");
    world.Step();
    // The checked cast comes first and ends the test on a wrong type, which makes the static cast
    // on the next line valid.
    ASSERT_TRUE(std::dynamic_pointer_cast<Engine::TextAsset>(text.asset()));
    EXPECT_EQ(std::static_pointer_cast<Engine::TextAsset>(text.asset())->text(), "Welcome back, commander.\n");
}

// The content server serves what the builder wrote under a channel's source address, in ranges
// as a resumed download asks for them; the pieces make the bundle again.
TEST(BundleBuilder, ServedUnderTheSourceAddressInRanges) {
    TestWorld world;
    const fs::path server = world.PersistentDataPath() / "server";
    std::vector<BundleBuilder::Built> built;
    std::string error;
    // The output folder repeats the URL path below the server's root, so a file's address is the
    // source prefix plus its bundle name.
    ASSERT_TRUE(BundleBuilder::Build(kDemo, DemoConfig(), server / "bundles/1.0.0/Android", built, error)) << error;
    Tools::ContentServer content(server);
    ASSERT_TRUE(content.Start());
    httplib::Client client("127.0.0.1", content.Port());
    const std::string source = "/bundles/1.0.0/Android/";

    for (const char* file : {"VersionFile.bytes", "AssetInfo.bytes"}) {
        auto res = client.Get(source + file);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 200);
        EXPECT_EQ(res->body, FileBytes::Read(server / "bundles/1.0.0/Android" / file));
    }
    const std::string name = "download/ui/icons.assetbundle";
    const std::string whole = FileBytes::Read(server / "bundles/1.0.0/Android" / name);
    // Range ends are inclusive, so the first piece stops at half - 1. For 101 bytes, half is 50:
    // the head asks for 0-49, the tail for 50-, and the tail's Content-Range reads "bytes
    // 50-100/101".
    const size_t half = whole.size() / 2;
    auto head = client.Get(source + name, {{"Range", "bytes=0-" + std::to_string(half - 1)}});
    auto tail = client.Get(source + name, {{"Range", "bytes=" + std::to_string(half) + "-"}});
    ASSERT_TRUE(head && tail);
    EXPECT_EQ(head->status, 206);
    EXPECT_EQ(tail->status, 206);
    EXPECT_EQ(
        tail->get_header_value("Content-Range"),
        "bytes " + std::to_string(half) + "-" + std::to_string(whole.size() - 1) + "/" + std::to_string(whole.size()));
    EXPECT_EQ(head->body + tail->body, whole);
    // Starts one past the last byte, as a resume of an already complete file would; there is
    // nothing to send, hence 416 and not an empty 206.
    auto past = client.Get(source + name, {{"Range", "bytes=" + std::to_string(whole.size()) + "-"}});
    ASSERT_TRUE(past);
    EXPECT_EQ(past->status, 416);
    EXPECT_TRUE(OpenBundle(world, std::vector<uint8_t>(whole.begin(), whole.end())));
}

TEST(BundleBuilder, RefusedConfigs) {
    struct Case {
        const char* json;
        const char* error;
    };
    // Puts extra members inside the only asset object of an otherwise valid config, so the refusal
    // can only come from them. With ,"index":"x.sheet" the asset ends in
    // "category":"DataTable","index":"x.sheet".
    const auto asset = [](const char* extra) {
        return std::string(
                   R"({"version":"1","bundles":[{"name":"a.bundle","assets":[{"file":"x.txt","type":"text","category":"DataTable")") +
               extra + "}]}]}";
    };
    // Pairs a config with a fragment of the error it must give. A name is taken when another
    // bundle has it or when it is that of a file the builder writes itself, such as
    // VersionFile.bytes. An asset may depend neither on an unlisted file nor on itself.
    const std::vector<std::pair<std::string, const char*>> cases = {
        {"[]", "not a JSON object"},
        {R"({"bundles":[]})", "no \"version\""},
        {R"({"version":"1","bundles":[],"extra":1})", "unknown key \"extra\""},
        {R"({"version":"1","bundles":[{"name":"../a","assets":[]}]})", "unsafe bundle name"},
        {R"({"version":"1","bundles":[{"name":"a?b","assets":[]}]})", "unsafe bundle name"},
        {R"({"version":"1","bundles":[{"name":"a/./b","assets":[]}]})", "unsafe bundle name"},
        {R"({"version":"1","bundles":[{"name":"a","assets":[]},{"name":"a","assets":[]}]})", "is taken"},
        {R"({"version":"1","bundles":[{"name":"VersionFile.bytes","assets":[]}]})", "is taken"},
        {R"({"version":"1","bundles":[{"name":"a","assets":[{"file":"x","type":"mesh","category":"None"}]}]})",
         "unknown type"},
        {R"({"version":"1","bundles":[{"name":"a","assets":[{"file":"x","type":"text","category":"Nope"}]}]})",
         "unknown category"},
        {asset(R"(,"depends":["y"])"), "dependency \"y\""},
        {asset(R"(,"depends":["x.txt"])"), "dependency \"x.txt\""},
        {asset(R"(,"index":"x.sheet")"), "only a sprite or a sheet"},
        {R"({"version":"1","bundles":[{"name":"a","assets":[{"file":"/etc/passwd","type":"text","category":"None"}]}]})",
         "unsafe file"},
    };
    for (const auto& [json, want] : cases) {
        SCOPED_TRACE(json);
        BundleBuilder::Config config;
        std::string error;
        EXPECT_FALSE(BundleBuilder::ParseConfig(json, config, error));
        // Looks for the fragment only, so the wording around it is free to change.
        EXPECT_NE(error.find(want), std::string::npos) << error;
    }
}

// ParseConfig accepts the config because it doesn't look for the asset files; the absence shows up
// in Build. The version list must not exist after a failed build, or a client could take the
// folder for a complete set.
TEST(BundleBuilder, MissingFileFailsAndWritesNoVersionList) {
    TestWorld world;
    BundleBuilder::Config config;
    std::string error;
    ASSERT_TRUE(BundleBuilder::ParseConfig(
        R"({"version":"1","bundles":[{"name":"a","assets":[{"file":"gone.txt","type":"text","category":"None"}]}]})",
        config, error))
        << error;
    std::vector<BundleBuilder::Built> built;
    const fs::path out = world.PersistentDataPath() / "out";
    EXPECT_FALSE(BundleBuilder::Build(kDemo, config, out, built, error));
    EXPECT_NE(error.find("gone.txt"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(out / "VersionFile.bytes"));
}

}  // namespace
