// The catalog over a content root with a catalog file: keys and labels, downloads, typed loads of
// images, sprites and templates, scenes by address, and the sweep of unreferenced assets.

#include "engine/content/Catalog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "tests/support/CatalogTestRoot.h"
#include "tests/support/PngBytes.h"
#include "tests/support/TestWorld.h"

using Engine::AsyncOperationStatus;
using Engine::Catalog;
using Engine::CatalogData;
using Engine::CatalogEntry;
using Strings = std::vector<std::string>;

namespace {

// Members are destroyed in reverse order, so the content root goes before the world. Tests call
// Serve first and may then add or overwrite files in the root.
class CatalogKeysTest : public ::testing::Test {
protected:
    TestWorld world;
    CatalogTestRoot content;

    // Writes the files, a catalog listing them, and serves the root again.
    void Serve(const std::vector<CatalogEntry>& entries) {
        CatalogData data;
        // Both units are local with size 0, so nothing needs downloading.
        data.units = {{"common", 0, false}, {"ui", 0, false}};
        for (const auto& e : entries) {
            // The type decides the bytes written: a 64 by 32 image, a template with one child, or
            // plain text. Scene entries get plain text too, so the scene test has to overwrite its
            // files after Serve.
            if (e.type == "Texture")
                content.Write(e.address, PngBytes::Solid(64, 32));
            else if (e.type == "Template")
                content.Write(e.address, R"({"name":"Item","children":[{"name":"Icon"}]})");
            else
                content.Write(e.address, "text of " + e.address);
            data.entries.push_back(e);
        }
        // The catalog is written before the root is served. A file added to the root later is
        // present on disk but not listed.
        content.Write(Engine::CatalogFile::kFileName, Engine::CatalogFile::Write(data));
        Catalog::InitializeLocal(content.Path());
    }
};

// Size, digest and dependencies stay empty, so a test spells out just the parts it is about.
CatalogEntry E(std::string address, std::string type, Strings labels, std::string unit = "common") {
    return CatalogEntry{std::move(address), std::move(type), 0, "", std::move(labels), std::move(unit), {}};
}

}  // namespace

TEST_F(CatalogKeysTest, KeysResolveAddressesAndLabelsByUnion) {
    Serve({E("A/a.txt", "Text", {"Common"}), E("A/b.txt", "Text", {"Common", "UI"}), E("A/c.txt", "Text", {"UI"}),
           E("A/d.txt", "Text", {})});
    EXPECT_EQ(Catalog::EntryCount(), 4);
    struct Case {
        Strings keys;
        Strings addresses;
        Strings unknown;
    };
    // Results follow the order of the keys, then catalog order within a label, and an address
    // appears once. UI then Common gives b and c from UI, then a from Common, whose b is already
    // there. In the third case the trailing A/c.txt adds nothing, as UI brought it in. An unknown
    // key is reported and does not stop the others.
    const std::vector<Case> cases = {
        {{"Common"}, {"A/a.txt", "A/b.txt"}, {}},
        {{"UI", "Common"}, {"A/b.txt", "A/c.txt", "A/a.txt"}, {}},
        {{"A/d.txt", "UI", "A/c.txt"}, {"A/d.txt", "A/b.txt", "A/c.txt"}, {}},
        {{"Nope", "A/a.txt"}, {"A/a.txt"}, {"Nope"}},
        {{}, {}, {}},
    };
    for (const auto& c : cases) {
        Strings unknown;
        EXPECT_EQ(Catalog::ResolveKeys(c.keys, &unknown), c.addresses) << testing::PrintToString(c.keys);
        EXPECT_EQ(unknown, c.unknown);
    }
}

TEST_F(CatalogKeysTest, AnAddressTheCatalogDoesNotListFailsToLoad) {
    Serve({E("A/a.txt", "Text", {})});
    // The file does exist on disk, so the failure has to come from the listing and not from a
    // missing file.
    content.Write("A/unlisted.txt", "x");
    auto listed = Catalog::LoadAsset<Engine::TextAsset>("A/a.txt");
    auto unlisted = Catalog::LoadAsset<Engine::TextAsset>("A/unlisted.txt");
    EXPECT_EQ(listed.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(unlisted.Status(), AsyncOperationStatus::Failed);
    EXPECT_NE(unlisted.ErrorText().find("not listed"), std::string::npos);
    // The last of these would lead back to a listed file, yet it is refused for its parent
    // segment. The error says "refused", which sets it apart from an address that is not listed.
    for (const char* address : {"../x", "/etc/passwd", "A/../A/a.txt"}) {
        auto h = Catalog::LoadAsset<Engine::TextAsset>(address);
        EXPECT_EQ(h.Status(), AsyncOperationStatus::Failed) << address;
        EXPECT_NE(h.ErrorText().find("refused"), std::string::npos) << address;
    }
    // The explicit length of 9 keeps the zero byte and the x after it. Read as a C string the
    // address would stop after 7 characters and name the listed A/a.txt.
    auto nul = Catalog::LoadAsset<Engine::TextAsset>(std::string_view("A/a.txt\0x", 9));
    EXPECT_EQ(nul.Status(), AsyncOperationStatus::Failed);
}

TEST_F(CatalogKeysTest, DownloadSizeAndDependencyDownloadOfLocalContent) {
    Serve({E("A/a.txt", "Text", {"Common"}), E("A/b.txt", "Text", {"UI"}, "ui")});
    auto size = Catalog::GetDownloadSizeAsync({"Common", "UI"});
    // The operation is open but not done until the world steps, even with nothing to download.
    EXPECT_FALSE(size.IsDone());
    EXPECT_EQ(Catalog::OpenOperationCount(), 1);
    world.Step();
    EXPECT_EQ(size.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(size.DownloadSize(), 0);
    Catalog::Release(size);
    EXPECT_EQ(Catalog::OpenOperationCount(), 0);

    // Percents come one per frame before the end; an auto-released download leaves nothing open.
    Catalog::SetProgressScript("Common", {0.25f, 0.5f});
    // The last argument releases the handle on completion, so the test never calls Release on it.
    auto dl = Catalog::DownloadDependenciesAsync({"Common"}, Engine::MergeMode::Union, true);
    std::vector<float> seen;
    bool completed = false;
    dl.Completed([&](const auto& h) { completed = h.Status() == AsyncOperationStatus::Succeeded; });
    // The two scripted percents take one frame each and the third frame completes the download.
    // The status read right after that step still gives 1.0, although the handle ends up released.
    for (int frame = 0; frame < 3; ++frame) {
        world.Step();
        seen.push_back(dl.GetDownloadStatus().Percent());
    }
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.5f, 1.0f}));
    EXPECT_TRUE(completed);
    EXPECT_FALSE(dl.IsValid());
    EXPECT_EQ(Catalog::OpenOperationCount(), 0);

    // An unknown key, or a unit whose download fails, fails the operation with a reason.
    auto unknown = Catalog::GetDownloadSizeAsync({"Nope"});
    // The failure is set on an address, and the download asked for by the label UI fails because
    // that label leads to A/b.txt.
    Catalog::InjectFailure("A/b.txt");
    auto failed = Catalog::DownloadDependenciesAsync({"UI"}, Engine::MergeMode::Union, false);
    world.Step();
    EXPECT_EQ(unknown.Status(), AsyncOperationStatus::Failed);
    EXPECT_NE(unknown.ErrorText().find("invalid key 'Nope'"), std::string::npos);
    EXPECT_EQ(failed.Status(), AsyncOperationStatus::Failed);
    EXPECT_NE(failed.ErrorText().find("A/b.txt"), std::string::npos);
    // A failed operation stays open until it is released: the size query and the download made
    // without auto-release are the two counted.
    EXPECT_EQ(Catalog::OpenOperationCount(), 2);
}

TEST_F(CatalogKeysTest, ImagesSpritesAndSheetsDecodeAndUnloadTogether) {
    Serve({E("UI/Icons.png", "Texture", {}), E("UI/Plain.png", "Texture", {})});
    // The sheet index sits beside its image under the same name plus .sheet. It has no catalog
    // entry, and it is written before the first load of the image.
    content.Write("UI/Icons.png.sheet",
                  R"({"sprites":[{"name":"coin","x":0,"y":0,"width":32,"height":32},
                                 {"name":"gem","x":32,"y":0,"width":32,"height":32,"pivotX":0}]})");
    auto texture = Catalog::LoadAsset<Engine::Texture2D>("UI/Icons.png");
    ASSERT_TRUE(texture.Result());
    EXPECT_EQ(texture.Result()->width(), 64);
    EXPECT_EQ(texture.Result()->height(), 32);
    // Four bytes per pixel, so 64 * 32 * 4 = 8192.
    EXPECT_EQ(texture.Result()->pixels().size(), 64u * 32u * 4u);
    EXPECT_EQ(texture.Result()->pixels()[0], 200);

    auto sheet = Catalog::LoadAssetAsync<Engine::SpriteArray>("UI/Icons.png");
    auto single = Catalog::LoadAssetAsync<Engine::Sprite>("UI/Plain.png");
    world.Step();
    ASSERT_TRUE(sheet.Result());
    ASSERT_EQ(sheet.Result()->sprites.size(), 2u);
    auto gem = sheet.Result()->Find("gem");
    ASSERT_TRUE(gem);
    EXPECT_EQ(gem->rect().x, 32);
    EXPECT_EQ(gem->pivot().x, 0);
    EXPECT_EQ(gem->texture()->width(), 64);
    ASSERT_TRUE(single.Result());
    // An image without a sheet gives one sprite that covers all of it, 64 wide here, and takes the
    // file's name.
    EXPECT_EQ(single.Result()->name(), "Plain");
    EXPECT_EQ(single.Result()->rect().width, 64);

    // Released to zero, the sheet and its sprites are unloaded; the sweep then takes the
    // textures nothing holds any more, and keeps one a caller still holds.
    Engine::Ref<Engine::Sprite> coin(sheet.Result()->Find("coin"));
    auto keptTexture = single.Result()->texture();
    // gem shares ownership of a sprite from the sheet, so it is dropped before the handles are
    // released.
    gem.reset();
    Catalog::Release(sheet);
    Catalog::Release(single);
    EXPECT_TRUE(coin.IsNull());
    // The texture behind Plain survives this sweep because keptTexture holds it. After the reset
    // the second sweep takes it, which makes two sweeps and two assets in the totals.
    EXPECT_EQ(Catalog::UnloadUnreferencedAssets(), 1);
    EXPECT_FALSE(keptTexture->IsDestroyed());
    keptTexture.reset();
    EXPECT_EQ(Catalog::UnloadUnreferencedAssets(), 1);
    EXPECT_EQ(Catalog::SweepCount(), 2);
    EXPECT_EQ(Catalog::SweptAssetCount(), 2);

    content.Write("UI/Bad.png", "not a png");
    // The catalog file is not rewritten, so serving the root again does not make the new image
    // known.
    Catalog::InitializeLocal(content.Path());
    auto bad = Catalog::LoadAsset<Engine::Texture2D>("UI/Bad.png");
    EXPECT_EQ(bad.Status(), AsyncOperationStatus::Failed);  // not listed
}

TEST_F(CatalogKeysTest, TemplatesLoadDetachedAndDieWithTheirLastRelease) {
    Serve({E("P/Item.prefab", "Template", {})});
    auto a = Catalog::LoadAsset<Engine::GameObject>("P/Item.prefab");
    auto b = Catalog::LoadAsset<Engine::GameObject>("P/Item.prefab");
    ASSERT_TRUE(a.Result());
    // Two loads of one address share the same template, and it lives until both handles are
    // released.
    EXPECT_EQ(a.Result(), b.Result());
    EXPECT_EQ(a.Result()->scene(), nullptr);
    EXPECT_EQ(a.Result()->transform()->childCount(), 1);
    // A Ref does not keep its object alive, so it can show when the template is destroyed.
    Engine::Ref<Engine::GameObject> ref(a.Result());
    Catalog::Release(a);
    EXPECT_FALSE(ref.IsNull());
    Catalog::Release(b);
    EXPECT_TRUE(ref.IsNull());
    Catalog::Release(b);  // harmless
    EXPECT_EQ(Catalog::LiveAssetCount(), 0);
}

TEST_F(CatalogKeysTest, ScenesLoadByAddressReplacingAllButPersistentObjects) {
    Serve({E("S/One.scene", "Scene", {}), E("S/Two.scene", "Scene", {})});
    // These replace the plain text that Serve wrote. The second scene gives no name, so it is
    // called Two after its file.
    content.Write("S/One.scene", R"({"name":"One","roots":[{"name":"A"},{"name":"Keep"}]})");
    content.Write("S/Two.scene", R"({"roots":[{"name":"B"}]})");
    // One scripted percent makes this load take two frames: 0.5 after the first, done after the
    // second.
    Catalog::SetProgressScript("S/One.scene", {0.5f});
    auto one = Catalog::LoadSceneAsync("S/One.scene", Engine::LoadSceneMode::Single);
    world.Step();
    EXPECT_FALSE(one.IsDone());
    EXPECT_EQ(one.Percent(), 0.5f);
    world.Step();
    ASSERT_EQ(one.Status(), AsyncOperationStatus::Succeeded);
    ASSERT_NE(one.Result()->scene(), nullptr);
    EXPECT_EQ(one.Result()->scene()->name(), "One");
    // Marked as persistent before the next Single load, which removes A along with its scene but
    // must leave Keep.
    Engine::Object::DontDestroyOnLoad(Engine::GameObject::Find("/Keep"));

    auto two = Catalog::LoadSceneAsync("S/Two.scene", Engine::LoadSceneMode::Single);
    world.Step();
    EXPECT_EQ(two.Result()->scene()->name(), "Two");
    // The old handle can still be asked for its result, but the scene behind it is gone.
    EXPECT_EQ(one.Result()->scene(), nullptr);
    EXPECT_EQ(Engine::GameObject::Find("/A"), nullptr);
    EXPECT_NE(Engine::GameObject::Find("/Keep"), nullptr);

    // Additive, then unload by handle; a scene already closed completes with a note.
    auto three = Catalog::LoadSceneAsync("S/One.scene", Engine::LoadSceneMode::Additive);
    // Two frames, because the progress set for this address earlier still applies.
    world.StepFrames(2);
    EXPECT_EQ(Engine::SceneManager::sceneCount(), 2);
    auto unload = Catalog::UnloadSceneAsync(three);
    // The scene of this handle was closed when Two replaced it, so there is nothing left to
    // unload; that counts as success and is noted in the log.
    auto again = Catalog::UnloadSceneAsync(one);
    world.Step();
    EXPECT_EQ(unload.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(again.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_FALSE(three.IsValid());
    EXPECT_EQ(Engine::SceneManager::sceneCount(), 1);
    EXPECT_TRUE(world.Capture().Contains("already closed"));

    Catalog::InjectFailure("S/Two.scene");
    auto failed = Catalog::LoadSceneAsync("S/Two.scene", Engine::LoadSceneMode::Single);
    world.Step();
    EXPECT_EQ(failed.Status(), AsyncOperationStatus::Failed);
    // A Single load that fails must leave the current scene in place, so Two is still active.
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().name(), "Two");
}
