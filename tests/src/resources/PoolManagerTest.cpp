/*
 * Runs the pool manager inside a launched scene and checks what its timed and manual releases do
 * to assets, bundles, recycled records and instance records. Entries are drawn from the
 * class-object pool that a release returns them to, so tests can compare pointers and idle counts.
 * Tests step the world to move time, after setting the intervals and run times that the releases
 * are measured against. The last test builds a manager of its own and needs no scene.
 */
#include "src/resources/PoolManager.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/content/AssetBundle.h"
#include "engine/core/Time.h"
#include "src/core/EventManager.h"
#include "src/core/SysEventId.h"
#include "src/net/HttpRoutine.h"
#include "src/resources/ResourceLoaderManager.h"
#include "tests/src/resources/ResourcesFixture.h"

using Quarn::GameEntry;
using Quarn::ResourceEntity;

namespace {

// Counts Unload calls, so a test can tell an entry that released its bundle from one that merely
// left the pool. The expectation inside also fails any test whose release asks for the bundle's
// loaded assets to go with it.
struct FakeBundle : Engine::AssetBundle {
    FakeBundle() : Engine::AssetBundle("bundle") {}
    int unloads = 0;
    void Unload(bool unloadAll) override {
        EXPECT_FALSE(unloadAll);
        ++unloads;
    }
};

// Takes the record from GameEntry::Pool, so a scene must be launched before this is called.
// Leaving out the target gives an entry whose load produced no object.
std::shared_ptr<ResourceEntity> Entry(const std::string& name, bool bundle,
                                      std::shared_ptr<Engine::Object> target = {}) {
    auto e = GameEntry::Pool->DequeueClassObject<ResourceEntity>();
    e->ResourceName = name;
    e->IsAssetBundle = bundle;
    e->Target = std::move(target);
    return e;
}

}  // namespace

// The comparison is strict. With interval 10 and one-second frames, ten frames end exactly on the
// limit and sweep nothing, the eleventh gives the first sweep, and 25 frames have room for two.
TEST(PoolManager, ReleaseTimersRunStrictlyAfterTheirIntervals) {
    struct Case {
        float intervalSeconds;
        float stepSeconds;
        int frames;
        int expectedSweeps;
    };
    // The asset release sweeps the catalog once per run; interval 0 runs in every frame time advanced.
    const std::vector<Case> cases = {
        {10, 1.0f, 10, 0},  // t = 10 is not past 0 + 10
        {10, 1.0f, 11, 1}, {10, 1.0f, 25, 2}, {0, 0.5f, 3, 3}, {0, 0.0f, 3, 0},
    };
    for (const auto& c : cases) {
        ResourcesFixture f(false);
        auto& pool = f.Pool();
        pool.ReleaseAssetInterval = static_cast<int32_t>(c.intervalSeconds);
        // Despite its name the field holds the moment the interval counts from: with 10 s the
        // first run comes after now + 10, not after now.
        pool.ReleaseAssetNextRunTime = Engine::Time::time();
        // Taken as a difference, so a sweep made before the stepping does not count.
        const int before = Engine::Catalog::SweepCount();
        f.World().StepFrames(c.frames, c.stepSeconds);
        EXPECT_EQ(Engine::Catalog::SweepCount() - before, c.expectedSweeps)
            << c.intervalSeconds << " " << c.stepSeconds << " " << c.frames;
    }
}

TEST(PoolManager, AssetReleaseRaisesTheEventCollectsAndSweepsOnceAManualReleaseDoesNone) {
    ResourcesFixture f(false);
    auto& pool = f.Pool();
    int events = 0, collections = 0;
    GameEntry::Event->CommonEvent.AddEventListener(
        Quarn::SysEventId::LuaFullGc, Quarn::CommonEvent::OnActionHandler::From([&](const std::any&) { ++events; }));
    pool.ScriptFullGc = [&] { ++collections; };
    pool.ReleaseAssetPool();
    // None of the three counters can go below zero, so a sum of 0 proves that each of them is 0.
    EXPECT_EQ(events + collections + Engine::Catalog::SweepCount(), 0);
    pool.ReleaseAssetInterval = 1;
    pool.ReleaseAssetNextRunTime = Engine::Time::time();
    // The frames end at 0.6, 1.2 and 1.8. The second is past 1 and runs the release, and the time
    // left after it is too short for another interval.
    f.World().StepFrames(3, 0.6f);  // past the interval once, at t = 1.2
    EXPECT_EQ(events, 1);
    EXPECT_EQ(collections, 1);
    EXPECT_EQ(Engine::Catalog::SweepCount(), 1);
}

TEST(PoolManager, EntriesCountUsersAndBundlesReleaseWhenIdleUnlessLocked) {
    ResourcesFixture f(false);
    auto& pool = f.Pool();
    pool.ReleaseAssetInterval = 5;
    pool.ReleaseAssetBundleInterval = 10;
    // Both timers count from far in the future, so the stepping below cannot release anything
    // behind the test's back.
    pool.ReleaseAssetNextRunTime = pool.ReleaseAssetBundleNextRunTime = 1e9f;  // released by hand here
    pool.LockedAssetBundle = {"Common/UI"};
    // The length is kept in a field apart from the list, so the two have to be set together.
    pool.m_LockedAssetBundleLength = 1;
    // The lock check ignores case but compares whole names: the prefix "common/u" is not locked.
    EXPECT_TRUE(pool.CheckAssetBundleIsLock("common/ui"));
    EXPECT_FALSE(pool.CheckAssetBundleIsLock("common/u"));

    auto& assets = *pool.AssetPool.at(AssetCategory::UIPrefab);
    // Registering an asset entry already counts as one user: Register gives 1, Spawn 2, Unspawn 1.
    // That user keeps it through the release below, although 6 s is past the 5 s interval.
    assets.Register(Entry("a", false));
    assets.Spawn("a");
    assets.Unspawn("a");
    assets.Unspawn("zzz");  // unknown: nothing
    f.World().StepSeconds(6.0f, 0.5f);
    assets.Release();
    EXPECT_EQ(assets.Count(), 1u);  // still one user
    assets.Unspawn("a");
    // No user is left to take away here, and the count stays at 0 instead of going negative.
    assets.Unspawn("a");
    EXPECT_EQ(assets.Find("a")->ReferenceCount, 0);
    assets.Release();
    EXPECT_EQ(assets.Count(), 1u);  // idle for less than 5 s
    // Now idle for 5.5 s with no users, the entry meets both conditions and goes.
    f.World().StepSeconds(5.5f, 0.5f);
    assets.Release();
    EXPECT_EQ(assets.Count(), 0u);

    auto locked = std::make_shared<FakeBundle>();
    auto open = std::make_shared<FakeBundle>();
    pool.AssetBundlePool.Register(Entry("Common/UI", true, locked));
    pool.AssetBundlePool.Register(Entry("scenes", true, open));
    pool.AssetBundlePool.Register(Entry("failed", true));  // its load failed: no bundle
    // A bundle on the locked list starts with one user, which no release takes away, while other
    // bundles start at 0 and can go as soon as they have been idle long enough.
    EXPECT_EQ(pool.AssetBundlePool.Find("Common/UI")->ReferenceCount, 1);
    EXPECT_EQ(pool.AssetBundlePool.Find("scenes")->ReferenceCount, 0);

    f.World().StepSeconds(10.0f, 0.5f);
    pool.ReleaseAssetBundlePool();
    EXPECT_EQ(pool.AssetBundlePool.Count(), 3u);  // idle for 10 s, not more
    f.World().StepSeconds(0.5f, 0.5f);
    pool.ReleaseAssetBundlePool();
    EXPECT_EQ(open->unloads, 1);
    EXPECT_EQ(locked->unloads, 0);
    // The entry without a bundle is released as well, with nothing to unload, so just the locked
    // one is left of three.
    ASSERT_EQ(pool.AssetBundlePool.Count(), 1u);
    EXPECT_TRUE(pool.AssetBundlePool.Find("Common/UI"));
    // Released entries went back to the class-object pool, cleared.
    auto reused = pool.DequeueClassObject<ResourceEntity>();
    EXPECT_TRUE(reused->ResourceName.empty());
    // A target left in an idle record would keep its bundle alive through the shared pointer.
    EXPECT_EQ(reused->Target, nullptr);
}

// The second Release must do nothing. Otherwise one record would lie in the pool twice and be
// handed to two owners, which is what the two dequeues below would show.
TEST(PoolManager, AnEntryReleasedTwiceGoesBackToThePoolOnce) {
    ResourcesFixture f(false);
    auto& pool = f.Pool();
    auto bundle = std::make_shared<FakeBundle>();
    auto entry = Entry("scenes", true, bundle);
    entry->Release();
    entry->Release();  // scripts can
    EXPECT_EQ(bundle->unloads, 1);
    EXPECT_EQ(pool.ClassObjectPool.IdleCount<ResourceEntity>(), 1u);
    auto first = pool.DequeueClassObject<ResourceEntity>();
    auto second = pool.DequeueClassObject<ResourceEntity>();
    EXPECT_EQ(first, entry);
    EXPECT_NE(second, first);

    // Taken again and registered, the entry can be released once more.
    first->ResourceName = "a";
    pool.AssetPool.at(AssetCategory::UIPrefab)->Register(first);
    first->Release();
    // The idle count went from 1 to 0 with the first dequeue, the second dequeue had to create a
    // record, and this release brings the count back to 1.
    EXPECT_EQ(pool.ClassObjectPool.IdleCount<ResourceEntity>(), 1u);
}

TEST(PoolManager, InitSetsTheResidentCountsOfThePooledRoutinesAndRecords) {
    ResourcesFixture f(false);
    const auto counts = f.Pool().ClassObjectPool.ClassObjectCount();
    const std::vector<std::pair<std::type_index, int>> expected = {
        {typeid(HttpRoutine), 3},
        {typeid(std::unordered_map<std::string, std::any>), 3},
        {typeid(Quarn::AssetBundleLoaderRoutine), 10},
        {typeid(Quarn::AssetLoaderRoutine), 10},
        {typeid(ResourceEntity), 10},
        {typeid(Quarn::MainAssetLoaderRoutine), 30},
    };
    // The lookup goes from the expected list to the pool, so a further type with a resident count
    // would not fail the test. The assertion on the iterator guards the dereference after it.
    for (const auto& [type, count] : expected) {
        SCOPED_TRACE(type.name());
        auto it = counts.find(type);
        ASSERT_NE(it, counts.end());
        EXPECT_EQ(it->second, count);
    }
}

// An id holds one object, and a second registration replaces the first. Releasing the unknown id 6
// is accepted silently and leaves id 5 in place.
TEST(PoolManager, InstanceRecordsKeepTheLaterObjectAndForgetQuietly) {
    ResourcesFixture f(false);
    auto& pool = f.Pool();
    pool.RegisterInstanceResource(5, std::any(std::string("first")));
    pool.RegisterInstanceResource(5, std::any(std::string("second")));
    EXPECT_EQ(std::any_cast<std::string>(pool.m_InstanceResourceDic.at(5)), "second");
    pool.ReleaseInstanceResource(6);
    pool.ReleaseInstanceResource(5);
    EXPECT_TRUE(pool.m_InstanceResourceDic.empty());
}

TEST(PoolManager, MissingIntervalKeysAreWarnedAtInitAndReadZero) {
    EntryFixture fx;
    LaunchSceneOptions options;
    // The interval row is written in lower case and still found. Of its three values the middle
    // one, 8, is the one read.
    options.rows = {{"targetFrameRate", 30, 60, 60}, {"pool_releaseassetinterval", 7, 8, 9}};
    ASSERT_NE(fx.Launch(options), nullptr);
    EXPECT_EQ(GameEntry::Pool->ReleaseAssetInterval, 8);
    EXPECT_EQ(GameEntry::Pool->ReleaseClassObjectInterval, 0);
    EXPECT_TRUE(fx.World().Capture().Contains("no \"Pool_ReleaseClassObjectInterval\""));
    EXPECT_TRUE(fx.World().Capture().Contains("no \"Pool_ReleaseAssetBundleInterval\""));
    EXPECT_FALSE(fx.World().Capture().Contains("no \"Pool_ReleaseAssetInterval\""));
}

namespace {

struct Plain {
    int tag = 0;
};

// The queue belongs to the type and not to the way in: an object put back as a value box comes out
// again as a class object, at the same address.
TEST(PoolManager, ClassObjectsAndValueBoxesShareTheOnePool) {
    Quarn::PoolManager pm;
    auto a = pm.DequeueVarObject<Plain>();
    pm.EnqueueVarObject(a);
    EXPECT_EQ(pm.DequeueClassObject<Plain>(), a);
    pm.EnqueueClassObject(a);
    EXPECT_EQ(pm.ClassObjectPool.IdleCount<Plain>(), 1u);
    // The resident count is how many idle objects a release leaves behind. At 0 the release may
    // take the last one too.
    pm.SetClassObjectResideCount<Plain>(0);
    pm.ReleaseClassObjectPool();
    EXPECT_EQ(pm.ClassObjectPool.IdleCount<Plain>(), 0u);
    pm.Dispose();
    EXPECT_FALSE(pm.ClassObjectPool.HasQueue<Plain>());
}

}  // namespace
