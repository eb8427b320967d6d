/*
 * Checks bundles from the archive on disk to the objects loaded from them. A bundle is a zip whose
 * manifest.json gives each asset a name, a type and the entry holding its payload, with an index
 * entry for sprite sheets. Sound bundles come from BundleFile::Write, malformed ones from
 * WriteZip, which lets a test set each entry itself. Opening and loading are requests that finish
 * at a step of the TestWorld, which the Open and Load helpers take and check. A failed request
 * still finishes, with null as its result, and its reason goes to the world's console capture;
 * BundleFile hands its reason back in a string instead.
 */
#include "engine/content/AssetBundle.h"

#include "engine/content/Sprite.h"
#include "engine/content/TextAsset.h"
#include "engine/core/GameObject.h"
#include "tests/engine/platform/ZipBuilder.h"
#include "tests/support/FileBytes.h"
#include "tests/support/PngBytes.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <map>

using namespace Engine;
namespace fs = std::filesystem;

namespace {

// Given a std::string, the view keeps zero bytes, so whole archives pass through unharmed; a plain
// literal would end at its first zero.
std::vector<uint8_t> Bytes(std::string_view s) {
    return {s.begin(), s.end()};
}

// Two 4x4 sprites side by side, which together fill the 8x4 image stored as 2.png.
const char* kSheetIndex =
    R"({"sprites":[{"name":"coin","x":0,"y":0,"width":4,"height":4},{"name":"gem","x":4,"y":0,"width":4,"height":4}]})";

// A bundle with one asset of most kinds.
fs::path WriteSample(const fs::path& folder) {
    const fs::path file = folder / "sample.bundle";
    // Fields are name, type, payload entry and index entry. Icons.png and Coin.png share one image
    // and one index: type "sheet" yields both sprites, type "sprite" a single one.
    std::vector<BundleAsset> assets = {
        {"Assets/Data/Items.bytes", "bytes", "0", ""},        {"Assets/Text/Hello.txt", "text", "1", ""},
        {"Assets/UI/Icons.png", "sheet", "2.png", "2.sheet"}, {"Assets/UI/Coin.png", "sprite", "2.png", "2.sheet"},
        {"Assets/UI/Back.png", "texture", "3.png", ""},       {"Assets/UI/Panel.prefab", "template", "4", ""},
    };
    // The first payload holds a 0 and a 255, which would show if binary data were handled as text.
    std::map<std::string, std::vector<uint8_t>> entries = {
        {"0", {0, 1, 2, 255}},
        {"1", Bytes("hello")},
        {"2.png", PngBytes::Solid(8, 4)},
        {"2.sheet", Bytes(kSheetIndex)},
        {"3.png", PngBytes::Solid(2, 2)},
        {"4", Bytes(R"({"name":"Panel","children":[{"name":"Icon"}]})")},
    };
    std::string error;
    EXPECT_TRUE(BundleFile::Write(file, assets, entries, error)) << error;
    return file;
}

// Takes a request that has just been made, as it must not be done before the step here. Refused
// bundles pass the same checks: they also finish with progress 1 and then give null. The step
// delivers other pending requests too.
std::shared_ptr<AssetBundle> Open(TestWorld& world, AssetBundleCreateRequest request) {
    EXPECT_FALSE(request.IsDone());
    EXPECT_EQ(request.progress(), 0.0f);
    world.Step();
    EXPECT_TRUE(request.IsDone());
    EXPECT_EQ(request.progress(), 1.0f);
    return request.assetBundle();
}

// Like Open, for one asset. Null means that the asset is unknown, cannot be decoded or belongs to
// an unloaded bundle; the tests tell these apart by the console text.
std::shared_ptr<Object> Load(TestWorld& world, AssetBundle& bundle, std::string_view name) {
    auto request = bundle.LoadAssetAsync(name);
    EXPECT_FALSE(request.IsDone());
    world.Step();
    EXPECT_TRUE(request.IsDone());
    return request.asset();
}

TEST(AssetBundle, LoadsEveryKindFromAFileAndFromMemory) {
    TestWorld world;
    const fs::path file = WriteSample(world.PersistentDataPath());
    const std::string raw = FileBytes::Read(file);
    // Both sources run through the same checks, the second on the very bytes of the file, so they
    // cannot drift apart unnoticed.
    for (bool memory : {false, true}) {
        SCOPED_TRACE(memory ? "memory" : "file");
        auto bundle = Open(world, memory ? AssetBundle::LoadFromMemoryAsync(Bytes(raw), "sample")
                                         : AssetBundle::LoadFromFileAsync(file));
        ASSERT_TRUE(bundle);
        EXPECT_EQ(bundle->GetAllAssetNames().size(), 6u);
        EXPECT_TRUE(bundle->Contains("Assets/UI/Icons.png"));

        auto bytes = std::dynamic_pointer_cast<TextAsset>(Load(world, *bundle, "Assets/Data/Items.bytes"));
        ASSERT_TRUE(bytes);
        EXPECT_EQ(std::vector<uint8_t>(bytes->bytes().begin(), bytes->bytes().end()),
                  (std::vector<uint8_t>{0, 1, 2, 255}));
        auto text = std::dynamic_pointer_cast<TextAsset>(Load(world, *bundle, "Assets/Text/Hello.txt"));
        ASSERT_TRUE(text);
        EXPECT_EQ(text->text(), "hello");
        // The name is the file's, without folder and extension.
        EXPECT_EQ(text->name(), "Hello");

        auto sheet = std::dynamic_pointer_cast<SpriteArray>(Load(world, *bundle, "Assets/UI/Icons.png"));
        ASSERT_TRUE(sheet);
        ASSERT_EQ(sheet->sprites.size(), 2u);
        EXPECT_EQ(sheet->sprites[1]->name(), "gem");
        // gem begins at x = 4 in the index, which shows that the second sprite keeps its own place
        // in the shared image.
        EXPECT_EQ(sheet->sprites[1]->rect().x, 4.0f);
        auto sprite = std::dynamic_pointer_cast<Sprite>(Load(world, *bundle, "Assets/UI/Coin.png"));
        ASSERT_TRUE(sprite);
        // A sprite takes its name from the index, "coin", not from the asset's file name, "Coin".
        EXPECT_EQ(sprite->name(), "coin");
        auto texture = std::dynamic_pointer_cast<Texture2D>(Load(world, *bundle, "Assets/UI/Back.png"));
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->width(), 2);
        auto panel = std::dynamic_pointer_cast<GameObject>(Load(world, *bundle, "Assets/UI/Panel.prefab"));
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->name(), "Panel");
        // The template lists one child, Icon, which has to be built along with its parent.
        EXPECT_EQ(panel->transform()->childCount(), 1);
        bundle->Unload(true);
    }
    // Checked once after both rounds, so an error logged while loading or unloading in either one
    // fails the test.
    EXPECT_EQ(world.Capture().Count(LogLevel::Error), 0u);
}

TEST(AssetBundle, LiveAssetIsSharedAndUnloadFalseKeepsItWhileTrueDestroysIt) {
    TestWorld world;
    const fs::path file = WriteSample(world.PersistentDataPath());
    auto bundle = Open(world, AssetBundle::LoadFromFileAsync(file));
    ASSERT_TRUE(bundle);
    auto first = Load(world, *bundle, "Assets/UI/Coin.png");
    auto again = Load(world, *bundle, "Assets/UI/Coin.png");
    // Compares pointers: while the first sprite is alive, a second load hands out the same object.
    EXPECT_EQ(first, again);

    // Destroys the bundle and leaves its assets to their holders. The sprite's texture has to
    // survive as well, since the sprite still refers to it.
    bundle->Unload(false);
    EXPECT_TRUE(bundle->IsDestroyed());
    EXPECT_FALSE(first->IsDestroyed());
    EXPECT_FALSE(std::static_pointer_cast<Sprite>(first)->texture()->IsDestroyed());
    EXPECT_FALSE(bundle->Contains("Assets/UI/Coin.png"));
    // The shared pointer keeps the unloaded bundle callable. A load from it still returns a
    // request, which finishes with null and a console line.
    EXPECT_FALSE(Load(world, *bundle, "Assets/UI/Coin.png"));
    EXPECT_TRUE(world.Capture().Contains("was unloaded"));

    // Opening the same file again makes a separate bundle with its own objects, so destroying
    // those must leave first alone.
    auto other = Open(world, AssetBundle::LoadFromFileAsync(file));
    ASSERT_TRUE(other);
    auto sprite = std::static_pointer_cast<Sprite>(Load(world, *other, "Assets/UI/Coin.png"));
    // Started but not stepped, so the unload below comes between the request and its delivery. The
    // request still has to finish, with no asset, or whoever waits on it would wait forever.
    auto pending = other->LoadAssetAsync("Assets/Text/Hello.txt");
    other->Unload(true);
    EXPECT_TRUE(sprite->IsDestroyed());
    EXPECT_TRUE(sprite->texture()->IsDestroyed());
    EXPECT_FALSE(first->IsDestroyed());  // loaded from the first bundle
    world.Step();
    EXPECT_TRUE(pending.IsDone());
    EXPECT_FALSE(pending.asset());
}

TEST(AssetBundle, UnknownAssetAndUndecodablePayloadFinishWithNothing) {
    TestWorld world;
    const fs::path file = world.PersistentDataPath() / "bad-payload.bundle";
    std::string error;
    // Write accepts a payload that is no image: it is the load that decodes, so the damage shows
    // up there and not when the bundle is written or opened.
    ASSERT_TRUE(
        BundleFile::Write(file, {{"Assets/UI/Broken.png", "texture", "0", ""}}, {{"0", Bytes("not an image")}}, error))
        << error;
    auto bundle = Open(world, AssetBundle::LoadFromFileAsync(file));
    ASSERT_TRUE(bundle);
    EXPECT_FALSE(Load(world, *bundle, "Assets/UI/Missing.png"));
    EXPECT_TRUE(world.Capture().Contains("'Assets/UI/Missing.png' is not in bundle"));
    EXPECT_FALSE(Load(world, *bundle, "Assets/UI/Broken.png"));
    EXPECT_TRUE(world.Capture().Contains("'Assets/UI/Broken.png' of bundle"));
    // A bundle dropped before its load is delivered.
    auto request = bundle->LoadAssetAsync("Assets/UI/Broken.png");
    // Lets go of the test's only pointer to the bundle while the request is pending; the next step
    // still has to finish the request.
    bundle.reset();
    world.Step();
    EXPECT_TRUE(request.IsDone());
    EXPECT_FALSE(request.asset());
}

// entries are the raw zip entries, manifest included; error is a fragment expected in the one
// console line.
struct Refused {
    const char* what;
    std::vector<ZipEntrySpec> entries;
    const char* error;
};

TEST(AssetBundle, RefusedBundlesFinishWithNoBundleAndOneError) {
    // For the row "index missing": payload 'a' is in the archive, index 'i' is not.
    const std::string sheet = R"({"assets":[{"name":"A","type":"sheet","payload":"a","index":"i"}]})";
    // The fragment in each row tells which check refused the bundle, so a refusal for another
    // reason fails. In the rows with unsafe names and the link the manifest lists no assets: such
    // entries are refused even when nothing refers to them. manifest.json exists in its archive
    // and still does not count as a payload.
    const std::vector<Refused> cases = {
        {"no manifest", {{"a", "x"}}, "no manifest"},
        {"manifest not JSON", {{"manifest.json", "{"}}, "not a JSON object"},
        {"no asset list", {{"manifest.json", R"({"assets":3})"}}, "no asset list"},
        {"asset without payload",
         {{"manifest.json", R"({"assets":[{"name":"A","type":"text"}]})"}},
         "not a name, type and payload"},
        {"empty name",
         {{"manifest.json", R"({"assets":[{"name":"","type":"text","payload":"a"}]})"}, {"a", "x"}},
         "has no name"},
        {"name twice",
         {{"manifest.json",
           R"({"assets":[{"name":"A","type":"text","payload":"a"},{"name":"A","type":"text","payload":"a"}]})"},
          {"a", "x"}},
         "named twice"},
        {"unknown type",
         {{"manifest.json", R"({"assets":[{"name":"A","type":"mesh","payload":"a"}]})"}, {"a", "x"}},
         "unknown type"},
        {"index on a text",
         {{"manifest.json", R"({"assets":[{"name":"A","type":"text","payload":"a","index":"a"}]})"}, {"a", "x"}},
         "cannot have a sheet index"},
        {"payload missing",
         {{"manifest.json", R"({"assets":[{"name":"A","type":"text","payload":"b"}]})"}, {"a", "x"}},
         "no payload 'b'"},
        {"manifest as payload",
         {{"manifest.json", R"({"assets":[{"name":"A","type":"text","payload":"manifest.json"}]})"}},
         "no payload"},
        {"index missing", {{"manifest.json", sheet}, {"a", "x"}}, "no sheet index 'i'"},
        {"entry climbing out", {{"manifest.json", R"({"assets":[]})"}, {"../a", "x"}}, "unsafe name"},
        {"entry with a backslash", {{"manifest.json", R"({"assets":[]})"}, {"a\\b", "x"}}, "unsafe name"},
        {"symbolic link", {{"manifest.json", R"({"assets":[]})"}, {"a", "target", S_IFLNK | 0777}}, "link or a device"},
    };
    TestWorld world;
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = world.PersistentDataPath() / ("refused" + std::to_string(n++) + ".bundle");
        WriteZip(file, c.entries);
        // Without this the errors of earlier rows would add to the count of one expected below.
        world.Capture().Clear();
        auto bundle = Open(world, AssetBundle::LoadFromFileAsync(file));
        EXPECT_FALSE(bundle);
        // ASSERT, because the first text is read right after.
        ASSERT_EQ(world.Capture().Count(LogLevel::Error), 1u);
        EXPECT_NE(world.Capture().Texts(LogLevel::Error)[0].find(c.error), std::string::npos)
            << world.Capture().Texts(LogLevel::Error)[0];
    }
}

TEST(AssetBundle, MissingDamagedOrScrambledBytesFinishWithNoBundle) {
    TestWorld world;
    const fs::path file = WriteSample(world.PersistentDataPath());
    std::string raw = FileBytes::Read(file);

    EXPECT_FALSE(Open(world, AssetBundle::LoadFromFileAsync(world.PersistentDataPath() / "none.bundle")));
    EXPECT_TRUE(world.Capture().Contains("none.bundle cannot be loaded: no bundle file there"));

    std::string scrambled = raw;
    // The key runs from 0x5A to 0x6F and starts over every 22 bytes. It is never zero, so each
    // byte changes: the leading 'P' of a zip, 0x50, becomes 0x0A, and the archive can no longer be
    // recognised.
    for (size_t i = 0; i < scrambled.size(); ++i) scrambled[i] = static_cast<char>(scrambled[i] ^ (0x5A + i % 22));
    EXPECT_FALSE(Open(world, AssetBundle::LoadFromMemoryAsync(Bytes(scrambled), "scrambled")));
    EXPECT_TRUE(world.Capture().Contains("scrambled cannot be loaded: not a readable archive"));

    // A zip keeps its directory at the end, so the first half has entries but no list of them.
    EXPECT_FALSE(Open(world, AssetBundle::LoadFromMemoryAsync(Bytes(raw.substr(0, raw.size() / 2)), "cut")));
    EXPECT_TRUE(world.Capture().Contains("cut cannot be loaded"));

    // A stored payload with one byte changed fails its checksum.
    const fs::path stored = world.PersistentDataPath() / "stored.bundle";
    // The last argument stores the entries uncompressed, so the payload's text can be found in the
    // file's bytes below.
    WriteZip(stored,
             {{"manifest.json", R"({"assets":[{"name":"A","type":"text","payload":"a"}]})"}, {"a", "payload-bytes"}},
             true);
    std::string bytes = FileBytes::Read(stored);
    const auto at = bytes.find("payload-bytes");
    ASSERT_NE(at, std::string::npos);
    // Changes one byte and no length, so sizes and offsets still agree and the checksum alone can
    // reveal it.
    bytes[at] = 'P';
    EXPECT_FALSE(Open(world, AssetBundle::LoadFromMemoryAsync(Bytes(bytes), "flipped")));
    EXPECT_TRUE(world.Capture().Contains("fails its checksum"));
}

TEST(BundleFile, LimitsRefuseOversizedContent) {
    std::string error;
    TestWorld world;
    const fs::path file = world.PersistentDataPath() / "big.bundle";
    // Two entries, the manifest and a payload of 4096 bytes, sized to fall just past the limits
    // tried below.
    WriteZip(file, {{"manifest.json", R"({"assets":[{"name":"A","type":"text","payload":"a"}]})"},
                    {"a", std::string(4096, 'x')}});
    const std::string raw = FileBytes::Read(file);
    const std::vector<uint8_t> bytes(raw.begin(), raw.end());
    BundleContents out;
    // With the default limits the same bytes are accepted, so the refusals that follow come from
    // the limits alone.
    EXPECT_TRUE(BundleFile::Read(bytes, out, error)) << error;
    EXPECT_EQ(out.entries.at("a").size(), 4096u);
    // The manifest counts as an entry too, which makes two against the one allowed. Each of these
    // calls sets one limit and leaves the others at their defaults.
    EXPECT_FALSE(BundleFile::Read(bytes, out, error, {.maxEntries = 1}));
    EXPECT_NE(error.find("more than the 1 allowed"), std::string::npos);
    // 4096 bytes exceed 4000; the limit applies to the unpacked size, however small the archive
    // is.
    EXPECT_FALSE(BundleFile::Read(bytes, out, error, {.maxTotalBytes = 4000}));
    EXPECT_NE(error.find("bytes uncompressed"), std::string::npos);
    EXPECT_FALSE(BundleFile::Read(bytes, out, error, {.maxManifestBytes = 10}));
    EXPECT_NE(error.find("manifest is larger"), std::string::npos);
    // out was filled by the first read. A refused read has to leave it empty, or a caller could
    // take the old assets for those of the refused bundle.
    EXPECT_TRUE(out.assets.empty());
}

// The calls try an entry name that climbs out, an entry that takes the manifest's name, an unknown
// type and a payload with no entry.
TEST(BundleFile, WriteRefusesWhatReadWouldRefuse) {
    TestWorld world;
    const fs::path file = world.PersistentDataPath() / "w.bundle";
    std::string error;
    EXPECT_FALSE(BundleFile::Write(file, {{"A", "text", "a", ""}}, {{"../a", {}}}, error));
    EXPECT_FALSE(BundleFile::Write(file, {{"A", "text", "a", ""}}, {{"manifest.json", {}}}, error));
    EXPECT_FALSE(BundleFile::Write(file, {{"A", "mesh", "a", ""}}, {{"a", {}}}, error));
    EXPECT_FALSE(BundleFile::Write(file, {{"A", "text", "b", ""}}, {{"a", {}}}, error));
    // All four calls name the same path, so one check at the end shows that no refused write left
    // a file behind.
    EXPECT_FALSE(fs::exists(file));
}

}  // namespace
