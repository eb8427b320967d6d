/*
 * Tests the spawning of pooled game objects on a launched entry, by prefab id through the table
 * rows and by asset address. A spawn that needs its template waits for the catalog load, which
 * finishes only when the world steps, so the tests queue requests, step and then compare the
 * recorded callbacks. A spawn that finds a despawned instance calls back inside the call itself.
 * Failed loads, emptied template pools, templates released elsewhere and unknown ids are checked
 * for what they must leave unchanged.
 */
#include "src/resources/GameObjectPool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/src/resources/ResourcesFixture.h"

using Quarn::BaseAction;
using Quarn::GameEntry;

namespace {

const std::string kItem = "Assets/Download/Prefab/Item.prefab";
const std::string kFx = "Assets/Download/Prefab/Fx.prefab";

// Record appends to trace and got together, but tests clear only trace, so after a clear the
// indexes no longer match and the newest instance is got.back().
class GameObjectPoolTest : public ::testing::Test {
protected:
    ResourcesFixture f;
    std::vector<std::string> trace;
    std::vector<Engine::Transform*> got;

    void SetUp() override {
        f.WriteTemplate(kItem, "Item");
        f.WriteTemplate(kFx, "Fx");
        // Row 1 turns culling on (above 5, delay 10, 2 per pass), while rows 3 and 4 keep the
        // defaults with culling off. Rows 1 and 3 share one template, and row 9 names pool 7,
        // which the fixture doesn't configure.
        ResourcesFixture::SetPrefabRows({{1, kItem, 1, 1, 5, 10, 2}, {3, kItem, 1}, {4, kFx, 1}, {9, kItem, 7}});
    }
    Quarn::GameObjectPool& Pools() { return f.Pool().GameObjectPool; }
    // Writes entries such as "a:Item001:1": the request's tag, the instance name and the prefab id
    // passed back. The callback holds this, so it must not outlive the fixture.
    BaseAction<Engine::Transform*, int32_t> Record(std::string tag) {
        return BaseAction<Engine::Transform*, int32_t>::From([this, tag](Engine::Transform* t, int32_t id) {
            trace.push_back(tag + ":" + t->name() + ":" + std::to_string(id));
            got.push_back(t);
        });
    }
    // Looked up afresh on each call because InitGameObjectPool replaces the pool object, and a
    // pointer kept across that would go stale.
    Verrow::SpawnPool* Effect() { return Pools().m_SpawnPoolDic.at(1).Pool.Get(); }
};

}  // namespace

TEST_F(GameObjectPoolTest, TheConfiguredPoolsExistUnderThePoolRootOnceInitReturns) {
    ASSERT_NE(Effect(), nullptr);
    EXPECT_EQ(Effect()->transform()->parent(), f.entry->PoolParent.Get());
    EXPECT_EQ(Effect()->poolName, "Effect");
    EXPECT_NE(Verrow::SpawnPoolRegistry::Pools.Get("UI"), nullptr);

    // Made again, an existing pool is destroyed first and its successor comes a frame later.
    GameEntry::Pool->InitGameObjectPool();
    f.World().StepFrames(3);
    ASSERT_NE(Effect(), nullptr);
    EXPECT_EQ(Verrow::SpawnPoolRegistry::Pools.Get("Effect"), Effect());
    // Creating a pool under a name still registered logs this text, so its absence shows that the
    // old pool had unregistered before its successor was made.
    EXPECT_FALSE(f.World().Capture().Contains("already exists"));
}

TEST_F(GameObjectPoolTest, TwoSpawnsOfOneIdLoadOnceAndCallBackInOrderWithTwoInstances) {
    Pools().Spawn(1, Record("a"));
    Pools().Spawn(1, Record("b"));
    EXPECT_TRUE(trace.empty());
    f.World().Step();
    // The second request joins the load started by the first, so one load answers both, in the
    // order they were made.
    EXPECT_EQ(Engine::Catalog::LoadCount(), 1);
    EXPECT_EQ(trace, (std::vector<std::string>{"a:Item001:1", "b:Item002:1"}));
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0]->parent(), Effect()->group());
    auto prefabPool = Effect()->GetPrefabPool(1);
    ASSERT_TRUE(prefabPool);
    // The cull columns of row 1 must reach the template pool built for it.
    EXPECT_TRUE(prefabPool->cullDespawned);
    EXPECT_EQ(prefabPool->cullMaxPerPass, 2);
    EXPECT_TRUE(Pools().m_LoadingPrefabPoolDic.empty());
    EXPECT_EQ(f.Pool().m_InstanceResourceDic.count(got[0]->GetInstanceID()), 1u);

    // Despawned, the instance comes back inside the next call, where it was, under the pool.
    got[0]->SetLocalPosition({4, 5, 6});
    GameEntry::Pool->GameObjectDespawn(got[0]);
    EXPECT_TRUE(f.World().Capture().Contains("对象回池"));
    // got still holds the instances of a and b, so the next entry lands behind them.
    trace.clear();
    Pools().Spawn(1, Record("c"));
    EXPECT_EQ(trace, (std::vector<std::string>{"c:Item001:1"}));
    EXPECT_EQ(got.back(), got[0]);
    EXPECT_EQ(got[0]->localPosition(), Engine::Vector3(4, 5, 6));

    // All in use: the next spawn loads again and joins the same template pool.
    Pools().Spawn(1, Record("d"));
    f.World().Step();
    // Item001 went to c and Item002 is still with b, so the new copy is the third of the same
    // template pool.
    EXPECT_EQ(trace.back(), "d:Item003:1");
    EXPECT_EQ(prefabPool->totalCount(), 3);
}

TEST_F(GameObjectPoolTest, AFailedTemplateLoadCallsNothingAndTheNextSpawnLoadsAgain) {
    Engine::Catalog::InjectFailure(kItem);
    Pools().Spawn(1, Record("a"));
    // Joins the load that is about to fail, so one failure has to drop both waiting requests.
    Pools().Spawn(1, Record("b"));
    f.World().Step();
    EXPECT_TRUE(trace.empty());
    // No pending entry stays behind, which lets request c below start a load of its own.
    EXPECT_TRUE(Pools().m_LoadingPrefabPoolDic.empty());
    EXPECT_TRUE(f.World().Capture().Contains("spawn of prefab 1: cannot load the template " + kItem));
    // Passing false lifts the injected failure. The new instance is Item001 because the failed
    // requests made no copies.
    Engine::Catalog::InjectFailure(kItem, false);
    Pools().Spawn(1, Record("c"));
    f.World().Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"c:Item001:1"}));
}

TEST_F(GameObjectPoolTest, RowsSharingATemplateShareItsTemplatePool) {
    Pools().Spawn(1, Record("a"));
    f.World().Step();
    // Row 3 has the same address as row 1, so its copy continues the numbering as Item002, while
    // the callback still gets id 3.
    Pools().Spawn(3, Record("b"));
    f.World().Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"a:Item001:1", "b:Item002:3"}));
    EXPECT_EQ(Effect()->_prefabPools.size(), 1u);
    EXPECT_FALSE(f.World().Capture().Contains("is already in  SpawnPool"));
}

TEST_F(GameObjectPoolTest, AnEmptiedTemplatePoolIsQueuedAndTakenByTheNextNewTemplate) {
    Pools().Spawn(1, Record("a"));
    f.World().Step();
    // Holding the shared pointer keeps the template pool alive after it leaves the spawn pool, so
    // its identity can be compared below.
    auto first = Effect()->GetPrefabPool(1);
    GameEntry::Pool->GameObjectPool.Release(got[0]);
    // Releasing the only instance empties the template pool: it leaves _prefabPools, its id goes
    // back to 0 and it waits in the queue for another template.
    ASSERT_EQ(Pools().m_PrefabPoolQueue.size(), 1u);
    EXPECT_EQ(first->PrefabPoolId, 0);
    EXPECT_TRUE(Effect()->_prefabPools.empty());
    Pools().Spawn(4, Record("b"));
    f.World().Step();
    EXPECT_EQ(Effect()->GetPrefabPool(4), first);
    EXPECT_TRUE(f.World().Capture().Contains("先去队列里找 空闲的池=Fx"));
    EXPECT_EQ(trace.back(), "b:Fx001:4");
}

TEST_F(GameObjectPoolTest, SpawnByAddressCallsOnLoadedFirstAndReportsAFailedLoad) {
    auto onComplete =
        BaseAction<Engine::Transform*>::From([&](Engine::Transform* t) { trace.push_back("done " + t->name()); });
    auto onLoaded =
        BaseAction<Engine::GameObject*>::From([&](Engine::GameObject* t) { trace.push_back("loaded " + t->name()); });
    GameEntry::Pool->GameObjectSpawn(kFx, onComplete, onLoaded);
    GameEntry::Pool->GameObjectSpawn(kFx, nullptr, onLoaded);  // no instance without onComplete
    f.World().Step();
    // onLoaded receives the template itself, named Fx, while onComplete receives its first copy,
    // Fx001.
    EXPECT_EQ(trace, (std::vector<std::string>{"loaded Fx", "done Fx001", "loaded Fx"}));
    // An address has no table row to name a pool, so these spawns end up in spawn pool 2 under id
    // 2, with the cull settings checked below.
    auto prefabPool = Pools().m_SpawnPoolDic.at(2).Pool->GetPrefabPool(2);
    ASSERT_TRUE(prefabPool);
    EXPECT_EQ(prefabPool->totalCount(), 1);
    EXPECT_EQ(prefabPool->cullAbove, 10);
    EXPECT_EQ(prefabPool->cullDelay, 300);

    trace.clear();
    GameEntry::Pool->GameObjectSpawn("Assets/Download/Prefab/Missing.prefab", onComplete, onLoaded);
    f.World().Step();
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(f.World().Capture().Contains("加载失败"));
}

TEST_F(GameObjectPoolTest, ATemplateReleasedElsewhereIsLoadedAgainNotCopiedDead) {
    auto onComplete = BaseAction<Engine::Transform*>::From([&](Engine::Transform* t) { got.push_back(t); });
    GameEntry::Pool->GameObjectSpawn(kFx, onComplete, nullptr);
    f.World().Step();
    ASSERT_EQ(got.size(), 1u);
    // The battle-resource release gives the address-form load back to the catalog.
    while (Engine::Catalog::RefCount(kFx) > 0) {
        // Each round takes one reference and gives back two, one through the result object and one
        // through the handle, so the count falls by one a round: 1 becomes 2, then 1, then 0.
        auto h = Engine::Catalog::LoadAsset<Engine::GameObject>(kFx);
        Engine::Catalog::Release(h.Result().get());
        Engine::Catalog::Release(h);
    }
    GameEntry::Pool->GameObjectSpawn(kFx, onComplete, nullptr);
    f.World().Step();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_NE(got[1], nullptr);
    // The template's one child is present, so the copy came from a live template.
    EXPECT_EQ(got[1]->gameObject()->transform()->childCount(), 1);
    EXPECT_EQ(Engine::Catalog::LoadCount(), 2);
}

TEST_F(GameObjectPoolTest, UnknownRowsPoolsAndInstancesChangeNothing) {
    Pools().Spawn(99, Record("no row"));
    // Row 9 exists, but its pool 7 doesn't, so the request is logged and dropped without a
    // callback.
    Pools().Spawn(9, Record("pool 7 not configured"));
    f.World().Step();
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(f.World().Capture().Contains("pool 7 is not configured"));
    auto* stranger = Engine::GameObject::Create("Stranger");
    // Cleared so that the count of 3 covers just the next three calls, one error for each way of
    // returning an instance.
    f.World().Capture().Clear();
    GameEntry::Pool->GameObjectDespawn(stranger->transform());
    Pools().Release(stranger->transform());
    GameEntry::Pool->GameObjectDespawn(5, stranger->transform());
    EXPECT_EQ(f.World().Capture().Count(Engine::LogLevel::Error), 3u);
    EXPECT_FALSE(stranger->IsDestroyed());
    EXPECT_EQ(stranger->transform()->parent(), nullptr);
}
