// The UI manager over the content catalog: counted template loads of forms, the counted caches,
// images, UI items from the spawn pools and the scene change's loading form.
#include "engine/content/Catalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRenderer.h"
#include "src/resources/PoolManager.h"
#include "src/resources/QuarnSceneManager.h"
#include "src/ui/ContentTemplateSource.h"
#include "src/ui/SceneLoadingForm.h"
#include "src/ui/UISpriteHolder.h"
#include "tests/src/resources/ResourcesFixture.h"
#include "tests/src/ui/UiWorld.h"
#include "tests/support/CatalogTestRoot.h"
#include "tests/support/PngBytes.h"

#include <gtest/gtest.h>

using namespace Quarn;

namespace {

// Every form a test writes uses this template whatever its address, so forms are told apart by id
// and address, not by object name. RecordingForm is the form component; a template without one is
// refused when opened.
const char* kFormJson = R"({"name": "Form", "components": [{"type": "RectTransform"}, {"type": "Canvas"},
    {"type": "RecordingForm"}]})";
const char* kSkeletonJson = R"({"animations": [{"name": "idle", "duration": 1.5}]})";

// A UI manager whose templates come from a catalog content root, with a pool manager for the
// instance records.
struct CatalogUi {
    // Declared before w, so the content root is built first and destroyed last, after the UI world
    // that loads from it.
    CatalogTestRoot content;
    UiWorld w;
    CatalogUi() {
        Engine::Catalog::InitializeLocal(content.Path());  // the world's reset came after the root
        // The pool manager sits in the global Resources, where preloaded forms record their
        // instances. It must be in place before any form is opened.
        Resources.Pool = std::make_shared<PoolManager>();
        w.ui->SetTemplateSource(ContentTemplateSource());
    }
    // The global would otherwise carry this pool manager and its records into the next test. The
    // body runs before the members are destroyed, so the pool goes before the UI world.
    ~CatalogUi() { Resources.Pool.reset(); }
    // Writes the template at the address the UI world gives this name and returns that address for
    // the reference checks. Call it before the form is opened, or the load finds no file.
    std::string Form(const std::string& name) {
        const std::string address = w.Address(name);
        content.Write(address, kFormJson);
        return address;
    }
    size_t Records() const { return Resources.Pool->m_InstanceResourceDic.size(); }
};

}  // namespace

TEST(UITemplateLoads, EachPlacedFormHoldsOneCatalogReferenceUntilItIsDestroyed) {
    CatalogUi c;
    const std::string bag = c.Form("Bag"), shop = c.Form("Shop");
    c.w.ui->OpenUIForm(20, std::any(), "0", nullptr);
    // A preload places the form and holds a catalog reference just as an open does; the instance
    // record is the one difference checked here.
    c.w.ui->PreLoadUIForm(21, std::any(), nullptr);
    c.w.Settle();
    ASSERT_NE(c.w.Open(20), nullptr);
    ASSERT_NE(c.w.Open(21), nullptr);
    EXPECT_EQ(Engine::Catalog::RefCount(bag), 1);
    EXPECT_EQ(Engine::Catalog::RefCount(shop), 1);
    EXPECT_EQ(c.Records(), 1u);  // only the preload records its instance

    // Hidden and shown again: no second load, no second reference.
    c.w.ui->CloseUIform(20, 1, false);
    c.w.ui->OpenUIForm(20, std::any(), "0", nullptr);
    c.w.Settle();
    EXPECT_EQ(Engine::Catalog::RefCount(bag), 1);
    // One load for each of the two forms. The second open of 20 reused the hidden instance.
    EXPECT_EQ(Engine::Catalog::LoadCount(), 2);

    // Form 20 is shown, so closing with 2 destroys it and its reference goes. Form 21 is hidden
    // first with 1, and closing it with 2 afterwards takes it off the list but leaves the object
    // and its reference.
    c.w.ui->CloseUIform(20, 2, false);
    c.w.ui->CloseUIform(21, 1, false);
    c.w.ui->CloseUIform(21, 2, false);  // hidden: only unlisted, still alive
    c.w.Settle();
    EXPECT_EQ(Engine::Catalog::RefCount(bag), 0);
    EXPECT_EQ(Engine::Catalog::RefCount(shop), 1);
    // The manager no longer lists this form, so it is found through the layer it was placed in.
    // Index 0 is right only because the settle above has already removed form 20. The reference
    // must follow the object itself, not the manager's list.
    Engine::Object::Destroy(c.w.root->transform()->Find("Normal")->GetChild(0)->gameObject());
    c.w.Settle();
    EXPECT_EQ(Engine::Catalog::RefCount(shop), 0);
    EXPECT_EQ(c.Records(), 0u);
    EXPECT_EQ(Engine::Catalog::LiveAssetCount(), 0);
}

TEST(UITemplateLoads, FailedLoadsAndBrokenTemplatesHoldNothingAndALaterOpenRetries) {
    CatalogUi c;
    const std::string bag = c.Form("Bag");
    // This template loads well but cannot become a form, so the failure comes after the catalog
    // reference was taken. That reference has to be given back, unlike the injected failure, which
    // never yields an asset.
    c.content.Write(c.w.Address("Shop"), R"({"name": "Shop", "components": [{"type": "RectTransform"}]})");
    Engine::Catalog::InjectFailure(bag);
    c.w.ui->OpenUIForm(20, std::any(), "0", nullptr);
    c.w.ui->OpenUIForm(21, std::any(), "0", nullptr);  // no form component
    c.w.Settle();
    EXPECT_EQ(c.w.Open(20), nullptr);
    EXPECT_EQ(c.w.Open(21), nullptr);
    EXPECT_FALSE(c.w.ui->IsLoading(20));
    EXPECT_EQ(Engine::Catalog::RefCount(c.w.Address("Shop")), 0);
    EXPECT_EQ(Engine::Catalog::LiveAssetCount(), 0);

    // The same id is opened again once the address loads. It works only if the failed attempt left
    // neither a loading mark nor a listed form behind.
    Engine::Catalog::InjectFailure(bag, false);
    c.w.ui->OpenUIForm(20, std::any(), "0", nullptr);
    c.w.Settle();
    EXPECT_NE(c.w.Open(20), nullptr);
    EXPECT_EQ(Engine::Catalog::RefCount(bag), 1);
}

TEST(UITemplateLoads, TheAtlasCallsReachTheSpriteSheetCacheTheManagerHolds) {
    CatalogUi c;
    const std::string sheet = "Assets/Download/UI/UIRes/SpriteAtlas/Common/Icons.png";
    c.content.Write(sheet, PngBytes::Solid(8, 8));
    std::vector<size_t> sizes;
    // A missing list is recorded as 0, so sizes shows the outcome of both calls in order: one
    // sprite from the PNG sheet, nothing from the JPG one.
    auto done = TextureTpSheetManager::OnSheet::From(
        [&](std::string, std::shared_ptr<TextureTpSheetManager::SpriteList> l) { sizes.push_back(l ? l->size() : 0); });
    c.w.ui->GetAtals("Common/Icons", "", done);
    c.w.ui->GetAtals2("Common/Icons", "", done);  // the JPG sheet is not there
    c.w.Step();
    EXPECT_EQ(sizes, (std::vector<size_t>{1, 0}));
    EXPECT_EQ(c.w.ui->LoadAtlas().count("Common/Icons"), 1u);
    // A failed load must leave no entry, or a later call would find an empty sheet in the cache.
    EXPECT_TRUE(c.w.ui->LoadAtlas2().empty());
    EXPECT_EQ(Engine::Catalog::RefCount(sheet), 1);
    c.w.ui->ReleaseAtlas("Common/Icons");
    EXPECT_TRUE(c.w.ui->LoadAtlas().empty());
    EXPECT_EQ(Engine::Catalog::RefCount(sheet), 0);
}

// ---- counted caches ----

TEST(CountedCaches, SequencesOfLoadsAndReleasesKeepOneHandleAndHonestCounts) {
    // L load and settle, C two loads in one frame, F a load that fails, N a look-up without a
    // count, R a release (its result in releases).
    struct Case {
        const char* ops;
        bool cached;
        int count;
        // The cache takes one catalog handle per path and counts its holders itself. Case C
        // therefore ends with a count of 2 but a single catalog reference.
        int catalogRefs;
        std::string results;   // per completed request: + with the asset, - with nothing
        std::string releases;  // per release: t or f
    };
    // In LLLRR three loads count to 3 and two releases leave 1, so the asset stays cached. In LNRR
    // the count is only 1, so the first release empties the entry and the second finds none and
    // returns false. In FLR the failure leaves no entry, and the load after it starts afresh.
    const Case cases[] = {
        {"LLLRR", true, 1, 1, "+++", "tt"}, {"LLLRRR", false, 0, 0, "+++", "ttt"}, {"C", true, 2, 1, "++", ""},
        {"R", false, 0, 0, "", "f"},        {"F", false, 0, 0, "-", ""},           {"FLR", false, 0, 0, "-+", "t"},
        {"LNRR", false, 0, 0, "+", "tf"},  // a look-up without a count is not a holder
    };
    const std::string path = "Assets/Download/Json/Rules.json";
    for (const auto& k : cases) {
        SCOPED_TRACE(k.ops);
        // Each case gets its own world and catalog, so no count carries over from the case before.
        CatalogUi c;
        c.content.Write(path, "{}");
        UIManager& back = *c.w.ui->m_UIManager;
        std::string results, releases;
        std::vector<const Engine::Object*> seen;
        // Only requests the asset; the callback adds to results and seen when the load completes.
        // Both are captured by reference and outlive every step of the case.
        auto load = [&] {
            back.LoadAssets(path,
                            BaseAction<std::shared_ptr<Engine::Object>>::From([&](std::shared_ptr<Engine::Object> a) {
                                results += a ? '+' : '-';
                                if (a) seen.push_back(a.get());
                            }));
        };
        for (const char* op = k.ops; *op; ++op) {
            switch (*op) {
                case 'L':
                    load();
                    break;
                case 'C':
                    // No step comes between the two, so the second request meets a load still
                    // under way. Both must be answered, and both must count.
                    load();
                    load();
                    break;
                case 'F':
                    Engine::Catalog::InjectFailure(path);
                    load();
                    // The step lets the load end while the failure is still switched on.
                    c.w.Step();
                    Engine::Catalog::InjectFailure(path, false);
                    break;
                case 'N':
                    // The false asks for a look without becoming a holder, so a later release has
                    // nothing extra to give back.
                    EXPECT_NE(back.ObjDic.TryGet(path, false), nullptr);
                    break;
                case 'R':
                    releases += back.ReleaseLoadAssetsDataAssetByPath(path) ? 't' : 'f';
                    break;
            }
            c.w.Step();
        }
        EXPECT_EQ(results, k.results);
        EXPECT_EQ(releases, k.releases);
        EXPECT_EQ(back.ObjDic.Contains(path), k.cached);
        EXPECT_EQ(back.ObjDic.Count(path), k.count);
        // Handles and counts are separate maps that must gain and lose a path together; a leftover
        // in either shows up here.
        EXPECT_EQ(back.ObjDic.Handles.size(), back.ObjDic.Counts.size());
        EXPECT_EQ(Engine::Catalog::RefCount(path), k.catalogRefs);
        // Every load of a path must give the same object. The pointers are only compared, never
        // followed, since some cases have released the asset by now.
        for (const auto* a : seen) EXPECT_EQ(a, seen.front());
    }
}

TEST(CountedCaches, SkeletonDataLoadsPathPlusNameAndIsSharedByRacingRequests) {
    CatalogUi c;
    const std::string path = "Assets/Download/Spine/Hero";
    c.content.Write(path + ".asset", kSkeletonJson);
    std::vector<std::shared_ptr<Engine::SkeletonData>> got;
    auto done = UIManager::OnSkeleton::From([&](std::string p, std::shared_ptr<Engine::SkeletonData> d) {
        // The file is path plus ".asset", but the callback and the cache both use the path without
        // the name. Counting and releasing below go by that shorter key, while the catalog is
        // asked for the full address.
        EXPECT_EQ(p, path);
        got.push_back(d);
    });
    c.w.ui->LoadDataAssets(path, ".asset", done);
    c.w.ui->LoadDataAssets(path, ".asset", done);
    c.w.Step();
    ASSERT_EQ(got.size(), 2u);
    ASSERT_NE(got[0], nullptr);
    EXPECT_EQ(got[0], got[1]);
    UIManager& back = *c.w.ui->m_UIManager;
    EXPECT_EQ(back.skeleDic.Count(path), 2);
    EXPECT_EQ(Engine::Catalog::RefCount(path + ".asset"), 1);
    EXPECT_EQ(back.TryGetSpineAssets(path), got[0]);  // a third holder
    EXPECT_EQ(back.TryGetSpineAssets("Assets/Download/Spine/Other"), nullptr);
    // Two loads and one successful look-up make three holders, so three releases succeed and the
    // fourth returns false. The failed look-up of the other path added nothing.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(c.w.ui->ReleaseSpine(path));
    EXPECT_FALSE(c.w.ui->ReleaseSpine(path));
    EXPECT_EQ(Engine::Catalog::RefCount(path + ".asset"), 0);

    // The diagnostic speaks at most once per 10 s of game time.
    back.timer = Engine::Time::time();
    back.DebugskeleDicHandleCount();
    EXPECT_FALSE(c.w.world.Capture().Contains("skeleDicHandleCount数量=="));
    back.timer -= 10;
    back.DebugskeleDicHandleCount();
    EXPECT_TRUE(c.w.world.Capture().Contains("skeleDicHandleCount数量==0"));
}

// ---- images ----

TEST(UIImages, ATargetHoldsOnlyItsLatestSpriteAndGivesItBackWhenItGoes) {
    CatalogUi c;
    const std::string a = "Assets/Download/UI/UIRes/Icon/A.png", b = "Assets/Download/UI/UIRes/Icon/B.png";
    c.content.Write(a, PngBytes::Solid(8, 4));
    c.content.Write(b, PngBytes::Solid(16, 8));
    auto* go = Engine::GameObject::CreateWith<Engine::RectTransform>("Icon", c.w.root->transform());
    auto* image = go->AddComponent<Engine::UI::Image>();

    // "UIRes/Icon/A" and "Icon/A" reach the same file, so the next request is for the sprite
    // already shown. The last argument asks for the image to take the sprite's size, which the 16
    // wide sprite proves further down.
    c.w.ui->SetImage(image, "UIRes/Icon/A", true);
    c.w.Step();
    EXPECT_EQ(Engine::Catalog::RefCount(a), 1);
    c.w.ui->SetImage(image, "Icon/A", true);  // the same sprite again: still one reference
    c.w.Step();
    EXPECT_EQ(Engine::Catalog::RefCount(a), 1);
    // Two requests racing: the later one is shown, the earlier one given back.
    c.w.ui->SetImage(image, "Icon/B", true);
    c.w.ui->SetImage(image, "Icon/A", false);
    c.w.Step();
    EXPECT_EQ(Engine::Catalog::RefCount(b), 0);
    EXPECT_EQ(Engine::Catalog::RefCount(a), 1);
    // Showing B must release A. The image holds one reference, to what it shows, and changing the
    // sprite moves it.
    c.w.ui->SetImage(image, "Icon/B", true);
    c.w.Step();
    EXPECT_EQ(Engine::Catalog::RefCount(a), 0);
    EXPECT_EQ(Engine::Catalog::RefCount(b), 1);
    ASSERT_NE(image->sprite(), nullptr);
    EXPECT_EQ(image->sprite()->rect().width, 16);
    EXPECT_EQ(static_cast<Engine::RectTransform*>(go->transform())->sizeDelta().x, 16);
    // A sprite that fails leaves the one shown.
    c.w.ui->SetImage(image, "Icon/Missing", true);
    c.w.Step();
    EXPECT_EQ(Engine::Catalog::RefCount(b), 1);
    EXPECT_EQ(image->sprite()->rect().width, 16);

    // A load still under way when the image goes is given back on arrival.
    c.w.ui->SetImage(image, "Icon/A", false);
    // Destroyed with B shown and A still loading, so two references have to come back: one from
    // the image, one from the late arrival.
    Engine::Object::Destroy(go);
    c.w.Settle();
    EXPECT_EQ(Engine::Catalog::RefCount(a), 0);
    EXPECT_EQ(Engine::Catalog::RefCount(b), 0);
}

TEST(UIImages, SpriteRenderersLoadCallBackAndReleaseWhatTheyHold) {
    CatalogUi c;
    const std::string a = "Assets/Download/UI/UIRes/Map/A.png";
    c.content.Write(a, PngBytes::Solid(8, 8));
    auto* bare = Engine::GameObject::Create("Bare");
    int called = 0;
    auto done = BaseAction<>::From([&] { ++called; });
    // The callback must not run either: called ends at 1, from the object that has a renderer.
    c.w.ui->SetSpriteRenderer(bare, "Map/A", done);  // no renderer: nothing
    auto* go = Engine::GameObject::Create("Tile");
    auto* renderer = go->AddComponent<Engine::SpriteRenderer>();
    c.w.ui->SetSpriteRenderer(go, "Map/A", done);
    c.w.Step();
    EXPECT_EQ(called, 1);
    EXPECT_NE(renderer->sprite(), nullptr);
    EXPECT_EQ(Engine::Catalog::RefCount(a), 1);
    // Takes effect at once, with no step: the renderer loses its sprite and the catalog gets the
    // reference back.
    c.w.ui->ReleaseSpriteRenderer(go);
    EXPECT_EQ(renderer->sprite(), nullptr);
    EXPECT_EQ(Engine::Catalog::RefCount(a), 0);
    c.w.ui->ReleaseSpriteRenderer(go);  // nothing shown: nothing to do
    // The second call never reached the catalog, which would otherwise count another release.
    EXPECT_EQ(Engine::Catalog::ReleaseCount(), 1);
}

// ---- UI items ----

namespace {
constexpr const char* kHpBar = "Assets/Download/Prefab/HpBar.prefab";

// A resource world with one pooled prefab, known both by its address and as id 7 in the prefab
// table. The template and the row must be there before the step that makes the pools, and the
// pools before any spawn.
struct ItemsFixture {
    ResourcesFixture f;
    ItemsFixture() {
        f.WriteTemplate(kHpBar, "HpBar");
        ResourcesFixture::SetPrefabRows({{7, kHpBar, 2}});
        f.World().Step();  // the spawn pools are made
    }
    // GameEntry::UI is the component that callers use; the tables of items are on the manager
    // behind it.
    UIManager& Back() { return *GameEntry::UI->m_UIManager; }
};
}  // namespace

TEST(UIItems, ItemsByNameAreTrackedEvenWhenTheNameIsTakenAndAllAreReleased) {
    ItemsFixture x;
    std::vector<Engine::GameObject*> got;
    auto done = BaseAction<Engine::GameObject*, std::string>::From([&](Engine::GameObject* go, std::string name) {
        EXPECT_EQ(name, "hp");
        got.push_back(go);
    });
    // Two requests before the first spawn arrives: both spawn, the first is stored.
    GameEntry::UI->CreateUIItemString(kHpBar, "hp", done);
    // The name is stored when a spawn arrives, not when it is requested, so this call finds
    // nothing stored and spawns too.
    GameEntry::UI->CreateUIItemString(kHpBar, "hp", done);
    x.f.World().Step();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_NE(got[0], got[1]);
    EXPECT_EQ(x.Back().BattleResDic.at("hp").Get(), got[0]);
    // Answered before the call returns, which is why the size is checked without a step.
    GameEntry::UI->CreateUIItemString(kHpBar, "hp", done);  // stored: no spawn
    EXPECT_EQ(got.size(), 3u);
    EXPECT_EQ(got[2], got[0]);
    // Instances are counted apart from names. The second one lost the name to the first, but it
    // must still be tracked or nothing would release it.
    EXPECT_EQ(x.Back().BattleResInstanceCount(), 2u);
    EXPECT_EQ(Engine::Catalog::RefCount(kHpBar), 2);

    // One of them went back to its pool: the pool keeps it; the other is destroyed.
    Engine::Ref<Engine::GameObject> first(got[0]), second(got[1]);
    // The second item is back in its pool when the release comes. Destroying it would take away an
    // object the pool still keeps, so the release may destroy only the first.
    GameEntry::Pool->GameObjectDespawn(got[1]->transform());
    x.Back().ReleaseBattleResDic();
    x.f.World().Step();
    EXPECT_TRUE(first.IsNull());
    EXPECT_FALSE(second.IsNull());
    EXPECT_TRUE(x.Back().BattleResDic.empty());
    EXPECT_TRUE(x.Back().releaseBattleResDic.empty());
    EXPECT_EQ(x.Back().BattleResInstanceCount(), 0u);
    // The pooled object is still alive, yet it holds no catalog reference once the manager has let
    // go.
    EXPECT_EQ(Engine::Catalog::RefCount(kHpBar), 0);
}

TEST(UIItems, ItemsByIdComeFromTheTemplateTableOrTheSpawnPools) {
    ItemsFixture x;
    auto* kept = Engine::GameObject::Create("Kept");
    // Entered straight into the template table, so id 5 is answered with this very object and
    // nothing is spawned.
    x.Back().PrefabDic[5] = Engine::Ref<Engine::GameObject>(kept);
    std::vector<Engine::GameObject*> got;
    auto done = BaseAction<Engine::GameObject*>::From([&](Engine::GameObject* go) { got.push_back(go); });
    GameEntry::UI->CreateUIItem(5, done);
    EXPECT_EQ(got, std::vector<Engine::GameObject*>{kept});
    EXPECT_EQ(GameEntry::UI->CreateUIItem(5), kept);
    // Without a callback only the template table is asked, so id 7 gives null although it has a
    // prefab row. With a callback the same id is spawned and arrives after a step.
    EXPECT_EQ(GameEntry::UI->CreateUIItem(7), nullptr);
    GameEntry::UI->CreateUIItem(7, done);
    x.f.World().Step();
    ASSERT_EQ(got.size(), 2u);
    // The instance carries the template's name with a number added, which shows it came from the
    // pools.
    EXPECT_EQ(got[1]->name(), "HpBar001");
    // Clears the template table, so id 5 is no longer found.
    x.Back().Destory();
    EXPECT_EQ(GameEntry::UI->CreateUIItem(5), nullptr);
}

TEST(UIItems, ClearChildAllDespawnsThePooledChildrenAndLeavesTheOthers) {
    ItemsFixture x;
    auto* list = Engine::GameObject::Create("List");
    std::vector<Engine::Transform*> spawned;
    auto done = BaseAction<Engine::Transform*, int32_t>::From([&](Engine::Transform* t, int32_t) {
        // Moves each spawned item under the list. ClearChildAll must therefore recognise pooled
        // objects wherever they are parented.
        t->SetParent(list->transform());
        spawned.push_back(t);
    });
    for (int i = 0; i < 3; ++i) GameEntry::Pool->GameObjectSpawn(7, done);
    x.f.World().Step();
    ASSERT_EQ(spawned.size(), 3u);
    Engine::GameObject::Create("Header", list->transform());
    GameEntry::UI->ClearChildAll(list->transform());
    // Four children become one: the despawned items leave the list while it is being cleared, and
    // none may be skipped because of that.
    ASSERT_EQ(list->transform()->childCount(), 1);
    EXPECT_EQ(list->transform()->GetChild(0)->name(), "Header");
    // Reading them is valid because a despawn only switches them off and leaves them alive.
    for (auto* t : spawned) EXPECT_FALSE(t->gameObject()->activeSelf());
    EXPECT_TRUE(x.f.World().Capture().Contains("ClearChildAll: \"Header\" was not spawned from the pools"));
    EXPECT_FALSE(x.f.World().Capture().Contains("which was not spawned here"));
}

// ---- the scene change's loading form ----

namespace {
// A scene manager joined to a UI world, with form events and the end of the change written to one
// trace so their order can be compared. The scene manager is declared last and so destroyed first,
// before the UI it is connected to.
struct SceneFixture {
    UiWorld w;
    QuarnSceneManager scene;
    explicit SceneFixture(bool withTable = true) : w(withTable) {
        ConnectSceneLoadingForm(scene, w.ui);
        ResourcesFixture::SetScenes({1, 2}, {});  // no details: a change ends in its next frame
    }
    // The callback captures this fixture, so the fixture must stay in place until the change has
    // ended.
    void Change(int sceneId) {
        scene.LoadScene(sceneId, true, BaseAction<>::From([this] { w.trace.push_back("done"); }));
    }
    // The UI world steps before the scene manager updates, so a form that arrives in a frame is
    // seen by the change in that same frame.
    void Frames(int n = 4) {
        for (int i = 0; i < n; ++i) {
            w.Step();
            scene.OnUpdate();
        }
    }
};
}  // namespace

// The change opens the loading form and leaves it open: the scripts close it.
TEST(SceneLoadingForm, AChangeOpensTheLoadingFormFirstAndLeavesItOpen) {
    SceneFixture s;
    s.Change(1);
    // LoadScene returns with the change waiting for the form, and no frame has run yet.
    EXPECT_EQ(s.scene.CurrentPhase(), QuarnSceneManager::Phase::OpeningLoadingForm);
    EXPECT_TRUE(s.w.ui->IsLoading(100));
    s.Frames();
    EXPECT_EQ(s.w.trace, (std::vector<std::string>{"100:init(-)", "100:open(-)", "done"}));
    EXPECT_EQ(s.scene.CurrentPhase(), QuarnSceneManager::Phase::Idle);
    EXPECT_TRUE(s.w.ui->CheckFormBaseActive(100));
    EXPECT_EQ(s.w.loads[s.w.Address("LogonBG")], 1);

    // Closed by the scripts, the next change shows the same form again.
    s.w.ui->CloseUIform(100, 1, false);
    s.w.trace.clear();
    s.Change(2);
    s.Frames();
    EXPECT_EQ(s.w.trace, (std::vector<std::string>{"100:open(-)", "done"}));
    EXPECT_TRUE(s.w.ui->CheckFormBaseActive(100));
}

TEST(SceneLoadingForm, AChangeGoesOnWhenTheLoadingFormCannotOpenOrIsAlreadyLoading) {
    {
        SCOPED_TRACE("the template fails");
        SceneFixture s;
        s.w.failing.insert(s.w.Address("LogonBG"));
        s.Change(1);
        s.Frames();
        // The change still finishes, and the trace holds no form event since no form was created.
        EXPECT_EQ(s.w.trace, std::vector<std::string>{"done"});
        EXPECT_TRUE(s.w.world.Capture().Contains("the loading form 100 did not load"));
        // A later change tries again and works.
        s.w.failing.clear();
        s.w.trace.clear();
        s.Change(2);
        s.Frames();
        EXPECT_EQ(s.w.trace, (std::vector<std::string>{"100:init(-)", "100:open(-)", "done"}));
    }
    {
        SCOPED_TRACE("no row");
        SceneFixture s(/*withTable*/ false);
        s.Change(1);
        // With no row for the form there is nothing to wait for, so the change is past the opening
        // phase before LoadScene returns.
        EXPECT_EQ(s.scene.CurrentPhase(), QuarnSceneManager::Phase::Loading);
        s.Frames();
        EXPECT_EQ(s.w.trace, std::vector<std::string>{"done"});
        EXPECT_TRUE(s.w.world.Capture().Contains("the loading form 100 does not open"));
    }
    {
        SCOPED_TRACE("already loading");
        SceneFixture s;
        // The form is on its way with the argument 7 when the change asks for it. The trace shows
        // one init and one open, both with 7, so the change neither opens it twice nor replaces
        // its argument, and it still ends after the form is open.
        s.w.ui->OpenUIForm(100, std::any(int32_t{7}), "0", nullptr);  // the scripts opened it first
        s.Change(1);
        s.Frames();
        EXPECT_EQ(s.w.trace, (std::vector<std::string>{"100:init(7)", "100:open(7)", "done"}));
    }
}

TEST(SceneLoadingForm, TheEntryComponentConnectsTheSceneManagerToTheUIManager) {
    ResourcesFixture f(false);
    // An assertion that stops the test, because the next line goes through the pointer.
    ASSERT_TRUE(GameEntry::Scene);
    // Checks only that the hook is set by the entry component's own start-up; what it does is
    // covered by the tests above, which connect it by hand.
    EXPECT_TRUE(GameEntry::Scene->OpenLoadingForm);
}
