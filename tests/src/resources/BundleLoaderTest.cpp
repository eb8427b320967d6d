// The loaders of versioned bundles over bundles built by the bundle builder: where a bundle's
// bytes come from, one load per name, dependencies before the main bundle, and the failures that
// must answer every waiting request.
#include <gtest/gtest.h>

#include "engine/content/TextAsset.h"
#include "engine/script/LuaEnv.h"
#include "src/data/versions/VersionFileReader.h"
#include "src/resources/PoolManager.h"
#include "src/script/ScriptBindings.h"
#include "tests/src/resources/BundleRoadFixture.h"
#include "tests/support/LuaRun.h"
#include "tools/bundlebuilder/BundleBuilder.h"

using Quarn::ResourceEntity;
using Strings = std::vector<std::string>;
namespace fs = std::filesystem;

namespace {

const char* const kIcons = "dep/icons.bundle";
const char* const kShared = "dep/shared.bundle";
const char* const kPanel = "main/panel.bundle";
const char* const kSecret = "enc/secret.bundle";

// A test makes its own instance as a local variable instead of using TEST_F, so a loop over cases
// can start each case with a new scene, a new build and a zeroed downloader.
class Loaders : public BundleRoadFixture {
public:
    fs::path built;  // the builder's output: the server folder

    // The base constructor has already launched the scene and created serverDir, so the builder
    // writes straight into the folder the fake downloader copies from. Sources go to a sibling of
    // the persistent folder, where the loaders do not find them by accident.
    Loaders() {
        const fs::path src = Persistent().parent_path() / "src";
        for (const char* name : {"Icons", "Frame", "Shared", "Panel", "Secret"})
            WriteFile(src / (std::string(name) + ".txt"), std::string("text of ") + name);
        // One name gives both the source file and the asset name: asset("Icons", 13) reads
        // "Icons.txt" and is loaded as "Assets/Icons.txt". The category must match the one a test
        // asks with: 12 is found as UIPrefab and 13 as UIimage.
        auto asset = [](const char* name, uint8_t category, Strings depends = {}) {
            return BundleBuilder::AssetConfig{
                std::string(name) + ".txt", std::string("Assets/") + name + ".txt", "text", category, "",
                std::move(depends)};
        };
        // Panel depends on three assets that lie in two bundles, which lets a test tell loading
        // per bundle from loading per asset. kSecret alone sets the third field, the one that
        // scrambles the bundle.
        BundleBuilder::Config config{
            "1.0",
            {{kIcons, true, false, {asset("Icons", 13), asset("Frame", 13)}},
             {kShared, false, false, {asset("Shared", 14)}},
             {kPanel,
              false,
              false,
              {asset("Panel", 12, {"Assets/Icons.txt", "Assets/Frame.txt", "Assets/Shared.txt"})}},
             {kSecret, false, true, {asset("Secret", 4)}}}};
        std::vector<BundleBuilder::Built> out;
        std::string error;
        // A constructor cannot use the ASSERT macros, because they return a value-less result from
        // the function; a failed build is reported here and the constructor goes on.
        EXPECT_TRUE(BundleBuilder::Build(src, config, serverDir, out, error)) << error;
        built = serverDir;
        // Hands the server list to the resource manager directly, so the loaders know the bundles
        // without a run of the version check. BuiltList reads through built, which therefore has
        // to be set first.
        Road().SetCDNVersionList(BuiltList(), "1.0");
    }

    // Decodes the list anew at each call and returns it by value, so a test can change its copy.
    // The version stored in the file is read and dropped.
    AssetBundleVersionList BuiltList() {
        std::string version;
        const std::string list = ReadFile(built / "VersionFile.bytes");
        return VersionFileReader::Read(Bytes(list.begin(), list.end()), version);
    }

    Quarn::ResourceLoaderManager& Loader() { return Quarn::GameEntry::Resource->ResourceLoaderManager; }

    // The catalogue the builder wrote, read from the persistent-data folder.
    void ReadCatalogue() {
        // copy_file without options throws when the target exists, so this can run once per
        // fixture.
        fs::copy_file(built / "AssetInfo.bytes", Persistent() / "AssetInfo.bytes");
        bool done = false;
        Loader().InitAssetInfo(Quarn::BaseAction<>::From([&] { done = true; }));
        // No frame is stepped before this check: with the file in the persistent folder the
        // callback has to come inside InitAssetInfo. A failed ASSERT leaves only this method, not
        // the test that called it.
        ASSERT_TRUE(done);
    }
    // Keeps the bundle's relative name below the target, so "dep/icons.bundle" needs its "dep"
    // folder made first.
    void Copy(const char* name, const fs::path& to) {
        fs::create_directories((to / name).parent_path());
        fs::copy_file(built / name, to / name, fs::copy_options::overwrite_existing);
    }
    // Steps a fixed number of frames with no end condition, which also suits checks that something
    // did not happen. RunUntil is for waits that end on a result.
    void Frames(int n = 12) { fx.World().StepFrames(n); }

    using Loaded = std::vector<std::shared_ptr<Engine::AssetBundle>>;
    // Appends null answers too, so the size of out counts callbacks and its elements tell success
    // from failure. The callback holds a reference: out has to outlive the load.
    Quarn::ResourceLoaderManager::OnBundle Into(Loaded& out) {
        return Quarn::ResourceLoaderManager::OnBundle::From(
            [&out](std::shared_ptr<Engine::AssetBundle> b) { out.push_back(std::move(b)); });
    }
};

// The cast gives null both for a null asset and for an asset of another type, so either shows up
// as "(none)" in a failed comparison instead of a crash.
std::string TextOf(const std::shared_ptr<Engine::Object>& asset) {
    auto text = std::dynamic_pointer_cast<Engine::TextAsset>(asset);
    return text ? std::string(text->text()) : "(none)";
}

TEST(BundleLoader, BytesComeFromThePersistentFolderThePackageOrADownload) {
    struct Case {
        const char* what;
        const char* bundle;
        const char* asset;
        const char* text;
        // Where the bundle is placed before the load. With both false it exists only in the server
        // folder, and the loader has to ask the downloader for it.
        bool persistent, packaged;
        int downloads;
    };
    // The three rows with kSecret expect the same plain text, so unscrambling has to work for a
    // persistent, a packaged and a downloaded file alike.
    const std::vector<Case> cases = {
        {"persistent file, plain", kIcons, "Assets/Icons.txt", "text of Icons", true, false, 0},
        {"persistent file, scrambled: read and unscrambled", kSecret, "Assets/Secret.txt", "text of Secret", true,
         false, 0},
        {"packaged, scrambled", kSecret, "Assets/Secret.txt", "text of Secret", false, true, 0},
        {"nowhere: downloaded, then read", kSecret, "Assets/Secret.txt", "text of Secret", false, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Loaders l;
        if (c.persistent) l.Copy(c.bundle, l.Persistent());
        if (c.packaged) l.Copy(c.bundle, l.fx.World().DataPath());
        Loaders::Loaded got;
        l.Loader().LoadAssetBundle(c.bundle, {}, l.Into(got));
        l.Frames();
        // Stops here if no answer or a second one came, since the lines below index got[0].
        ASSERT_EQ(got.size(), 1u);
        ASSERT_TRUE(got[0]);
        std::shared_ptr<Engine::Object> asset;
        l.Loader().LoadAsset(
            c.asset, got[0], {},
            Quarn::ResourceLoaderManager::OnAsset::From([&](std::shared_ptr<Engine::Object> a) { asset = a; }));
        l.Frames();
        EXPECT_EQ(TextOf(asset), c.text);
        EXPECT_EQ(l.downloader->singleCalls, c.downloads);
    }
}

TEST(BundleLoader, ManyRequestsForOneNameShareOneLoad) {
    Loaders l;
    Loaders::Loaded got;
    std::vector<int> order;
    // The callbacks run after the loop, so i is captured by value; by reference they would read a
    // variable that is gone.
    for (int i = 0; i < 3; ++i)
        l.Loader().LoadAssetBundle(
            kShared, {}, Quarn::ResourceLoaderManager::OnBundle::From([&, i](std::shared_ptr<Engine::AssetBundle> b) {
                order.push_back(i);
                got.push_back(b);
            }));
    // Checked before any frame runs: three requests are waiting, but there is one load in
    // progress.
    EXPECT_EQ(l.Loader().LoadingAssetBundleCount(), 1u);
    l.Frames();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    ASSERT_TRUE(got[0]);
    EXPECT_EQ(got[1], got[0]);
    EXPECT_EQ(got[2], got[0]);
    // kShared was placed in neither local folder, so its bytes need a download; three requests
    // must still cost a single one.
    EXPECT_EQ(l.downloader->singleCalls, 1);
    EXPECT_EQ(Quarn::GameEntry::Pool->AssetBundlePool.Count(), 1u);

    // Pooled now: answered inside the call.
    l.Loader().LoadAssetBundle(kShared, {}, l.Into(got));
    // No frame was stepped since the call, so a fourth answer here can only have come from inside
    // it.
    EXPECT_EQ(got.size(), 4u);
    EXPECT_EQ(got[3], got[0]);
}

TEST(BundleLoader, ABundleThatCannotLoadAnswersEveryWaitingRequestWithNothing) {
    struct Case {
        const char* what;
        std::string name;
        // Runs after the fixture has built the bundles and set the version list, so a case can
        // damage a file, replace the list or make a download fail.
        std::function<void(Loaders&)> setUp;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"a damaged file", kIcons,
         [](Loaders& l) { WriteFile(l.Persistent() / kIcons, std::string("PK not a bundle")); }, "did not load"},
        {"scrambled bytes read as they are", kSecret,
         [](Loaders& l) {
             // The server list says plain: the scrambled file is loaded as it stands.
             l.Copy(kSecret, l.Persistent());
             // Rebuilds the list with the flag cleared on a copy of each entry. The file on disk
             // stays scrambled, so list and bytes disagree.
             AssetBundleVersionList plain;
             for (auto e : l.BuiltList()) {
                 e.IsEncrypt = false;
                 plain.Set(e);
             }
             l.Road().SetCDNVersionList(plain, "1.0");
         },
         "did not load"},
        {"no version entry and no file", "nowhere/x.bundle", [](Loaders&) {}, "no version entry"},
        {"download given up", kShared, [](Loaders& l) { l.downloader->Fail(kShared); }, "given up"},
        {"a name leaving the persistent folder", "../x.bundle", [](Loaders&) {}, "not a bundle name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Loaders l;
        c.setUp(l);
        Loaders::Loaded got;
        // Two requests before the first frame: the failure has to answer both, with null, and not
        // just the one that started the load.
        l.Loader().LoadAssetBundle(c.name, {}, l.Into(got));
        l.Loader().LoadAssetBundle(c.name, {}, l.Into(got));
        l.Frames();
        ASSERT_EQ(got.size(), 2u);
        EXPECT_FALSE(got[0]);
        EXPECT_FALSE(got[1]);
        // The callback receives null in all the cases, so the console text is what tells one cause
        // from another.
        EXPECT_TRUE(l.Capture().Contains(c.logged));
        // A failed load must also leave the loading table; an entry left behind would make later
        // requests for that name wait on a load that has ended.
        EXPECT_EQ(l.Loader().LoadingAssetBundleCount(), 0u);
    }
}

TEST(BundleLoader, MainAssetLoadsItsDependenciesFirstEachBundleOnce) {
    Loaders l;
    l.ReadCatalogue();
    std::vector<std::shared_ptr<ResourceEntity>> entries;
    auto into =
        Quarn::ResourceLoaderManager::OnEntity::From([&](std::shared_ptr<ResourceEntity> e) { entries.push_back(e); });
    // Icons and Frame lead to kIcons and Shared to kShared, so with kPanel last the downloader
    // sees three requests for four assets, and three bundles end up in the pool.
    l.Loader().LoadMainAsset(AssetCategory::UIPrefab, "Assets/Panel.txt", into);
    l.RunUntil([&] { return !entries.empty(); });

    // Icons and Frame share a bundle: fetched once, before the main bundle.
    EXPECT_EQ(l.downloader->requested, (Strings{kIcons, kShared, kPanel}));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(TextOf(entries[0]->Target), "text of Panel");
    EXPECT_EQ(entries[0]->ReferenceCount, 1);
    EXPECT_EQ(Quarn::GameEntry::Pool->AssetBundlePool.Count(), 3u);

    // In its asset pool now: inside the call, one user more.
    l.Loader().LoadMainAsset(AssetCategory::UIPrefab, "Assets/Panel.txt", into);
    ASSERT_EQ(entries.size(), 2u);
    // Both answers are the same entity, so the count of 2 below is read from one shared object: 1
    // from the first load plus 1 from the pooled answer.
    EXPECT_EQ(entries[1], entries[0]);
    EXPECT_EQ(entries[0]->ReferenceCount, 2);

    // Not in the catalogue: no callback.
    l.Loader().LoadMainAsset(AssetCategory::UIPrefab, "Assets/Missing.txt", into);
    // Frames run so that a late callback would be seen. Waiting with RunUntil for an answer that
    // does not come would take its full ten seconds.
    l.Frames();
    EXPECT_EQ(entries.size(), 2u);
    EXPECT_TRUE(l.Capture().Contains("assetFullName=>Assets/Missing.txt不存在"));
}

// Writes a catalogue by hand for cases the builder's own does not cover: a record count, then for
// each record its category, name, bundle and dependency count, followed by the dependencies.
Bytes CatalogueBytes(const std::vector<std::tuple<uint8_t, std::string, std::string, Strings>>& records) {
    MMO_MemoryStream ms;
    ms.WriteInt(static_cast<int32_t>(records.size()));
    for (const auto& [category, name, bundle, depends] : records) {
        ms.WriteByte(category);
        ms.WriteUTF8String(name);
        ms.WriteUTF8String(bundle);
        ms.WriteInt(static_cast<int32_t>(depends.size()));
        for (const auto& d : depends) {
            // A dependency is written with the category of the record that names it, so records
            // that refer to each other must share a category, as the two of the cycle test do with
            // 13.
            ms.WriteByte(category);
            ms.WriteUTF8String(d);
        }
    }
    return ZlibHelper::CompressBytes(ms.ToArray(), 9);
}

// Icons needs Shared and Shared needs Icons, so following dependencies without remembering visited
// ones would not end. Shared also names an asset without a record, which is logged and does not
// stop the load.
TEST(BundleLoader, ADependencyCycleLoadsEachBundleOnce) {
    Loaders l;
    WriteFile(l.Persistent() / "AssetInfo.bytes",
              CatalogueBytes({{13, "Assets/Icons.txt", kIcons, {"Assets/Shared.txt"}},
                              {13, "Assets/Shared.txt", kShared, {"Assets/Icons.txt", "Assets/Gone.txt"}}}));
    bool read = false;
    l.Loader().InitAssetInfo(Quarn::BaseAction<>::From([&] { read = true; }));
    ASSERT_TRUE(read);
    std::shared_ptr<ResourceEntity> entry;
    l.Loader().LoadMainAsset(
        AssetCategory::UIimage, "Assets/Icons.txt",
        Quarn::ResourceLoaderManager::OnEntity::From([&](std::shared_ptr<ResourceEntity> e) { entry = e; }));
    l.RunUntil([&] { return entry != nullptr; });
    ASSERT_TRUE(entry);
    EXPECT_EQ(TextOf(entry->Target), "text of Icons");
    // Shared comes first as the dependency. Its way back to Icons adds no request, so kIcons
    // appears once, as the main bundle.
    EXPECT_EQ(l.downloader->requested, (Strings{kShared, kIcons}));
    EXPECT_TRUE(l.Capture().Contains("which the catalogue does not have"));
}

TEST(BundleLoader, CatalogueComesFromThePersistentFolderThePackageOrTheServer) {
    struct Case {
        const char* what;
        std::function<void(Loaders&, const Bytes&)> place;
        // Says both whether the callback is expected and whether the record can be looked up
        // afterwards.
        bool read;
    };
    const std::vector<Case> cases = {
        {"persistent", [](Loaders& l, const Bytes& b) { WriteFile(l.Persistent() / "AssetInfo.bytes", b); }, true},
        {"packaged", [](Loaders& l, const Bytes& b) { WriteFile(l.fx.World().DataPath() / "AssetInfo.bytes", b); },
         true},
        {"server",
         [](Loaders& l, const Bytes& b) {
             // The path follows from the fixture's channel: source version "1.0.0", then the
             // platform folder. This copy is served over HTTP and not by the fake downloader.
             l.server.SetRule("/1.0.0/Android/AssetInfo.bytes", HttpRule().Body(std::string(b.begin(), b.end())));
         },
         true},
        {"nowhere",
         [](Loaders& l, const Bytes&) { l.server.SetRule("/1.0.0/Android/AssetInfo.bytes", HttpRule().Status(404)); },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Loaders l;
        c.place(l, CatalogueBytes({{12, "Assets/Panel.txt", kPanel, {}}}));
        bool done = false;
        l.Loader().InitAssetInfo(Quarn::BaseAction<>::From([&] { done = true; }));
        // The case without a catalogue gets no callback, so the console line is its second way
        // out; without it the wait would last ten seconds.
        l.RunUntil([&] { return done || l.Capture().Contains("the catalogue is not read"); });
        EXPECT_EQ(done, c.read);
        EXPECT_EQ(l.Loader().GetAssetEntity(AssetCategory::UIPrefab, "Assets/Panel.txt") != nullptr, c.read);
    }
}

}  // namespace

namespace {

TEST(BundleLoader, ScriptsLoadBundlesAssetsAndMainAssets) {
    Loaders l;
    fs::copy_file(l.built / "AssetInfo.bytes", l.Persistent() / "AssetInfo.bytes");
    // Declared after the fixture, so it is destroyed first, while the scene its callbacks refer to
    // still stands.
    Engine::LuaEnv env{&Quarn::HostScriptRegistry()};
    // The pieces join into one line of Lua, so the space at the end of a piece separates
    // statements. The first callback for the shared bundle raises an error, and the second,
    // waiting on the same load, must still be called. Results are kept in Lua globals for the
    // later runs in this environment.
    LuaRun(
        env,
        "local L = CS.Quarn.GameEntry.Resource.ResourceLoaderManager "
        "L:InitAssetInfo(function() catalogue = L:GetAssetEntity(CS.AssetCategory.UIPrefab, 'Assets/Panel.txt') end) "
        "L:LoadAssetBundle('dep/shared.bundle', nil, function(b) error('the first waiting script fails') end) "
        "L:LoadAssetBundle('dep/shared.bundle', function(p) end, function(b) "
        "  shared = b "
        "  L:LoadAsset('Assets/Shared.txt', b, nil, function(a) sharedText = a.text end) "
        "end) "
        "L:LoadMainAsset(CS.AssetCategory.UIPrefab, 'Assets/Panel.txt', function(e) "
        "  panel = e.Target.text .. ' ' .. e.ReferenceCount end)");
    // The panel and the shared text arrive through separate loads in no promised order, so the
    // wait needs both.
    l.RunUntil([&] { return LuaRun(env, "return panel ~= nil and sharedText ~= nil") == "true"; });
    EXPECT_EQ(LuaRun(env,
                     "return catalogue.AssetBundleName .. ' ' .. tostring(shared:Contains('Assets/Shared.txt')) "
                     ".. ' ' .. sharedText .. ' ' .. panel"),
              "main/panel.bundle true text of Shared text of Panel 1");
    EXPECT_TRUE(l.Capture().Contains("a callback of the bundle \"dep/shared.bundle\" raised"));
}

}  // namespace
