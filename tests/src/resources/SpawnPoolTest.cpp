// The spawn-pool classes on their own: no host hooks installed, so instances are plain copies.

#include "engine/content/ComponentRegistry.h"
#include "src/resources/SpawnPool.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "src/resources/InstanceHandler.h"
#include "tests/support/TestWorld.h"

using Verrow::PrefabPool;
using Verrow::SpawnPool;
using Verrow::SpawnPoolRegistry;

namespace {

// Kept at file level because the probe that writes to it sits on a copy of the template, which the
// test holds no pointer to. It outlives a test, so it is cleared before use.
std::vector<std::string> g_Despawned;

struct DespawnProbe : Engine::Component {
    void OnMessage(const std::string& name, const std::any& arg) override {
        // The pointer form of any_cast gives null for an argument of another type, so a wrong
        // message is recorded with "?" instead of throwing.
        auto* const* pool = std::any_cast<SpawnPool*>(&arg);
        g_Despawned.push_back(name + ":" + (pool && *pool ? (*pool)->poolName : std::string("?")));
    }
};
ENGINE_COMPONENT(DespawnProbe);

// The world is declared first because the pool and the template are engine objects created by the
// initialisers after it. The template is held by a shared pointer, since the spawn calls take just
// its raw transform.
class SpawnPoolTest : public ::testing::Test {
protected:
    TestWorld world;
    SpawnPool* pool = SpawnPoolRegistry::Pools.Create("Effect");
    std::shared_ptr<Engine::GameObject> item = Engine::GameObject::CreateDetached("Item");

    // Drops the isNew result, so tests that need it call the pool directly. The id is what
    // GetPrefabPool(int) searches for later.
    Engine::Transform* Spawn(const std::shared_ptr<Engine::GameObject>& t, int id = 7) {
        bool isNew = false;
        return pool->Spawn(t->transform(), isNew, std::any(t.get()), id);
    }
    std::shared_ptr<PrefabPool> ItemPool() { return pool->GetPrefabPool(item->transform()); }
};

}  // namespace

TEST_F(SpawnPoolTest, NewInstancesAreNumberedAfterTheTemplateAndLiveUnderTheGroup) {
    EXPECT_EQ(pool->poolName, "Effect");
    EXPECT_EQ(SpawnPoolRegistry::Pools.Get("Effect"), pool);
    Engine::Transform* a = Spawn(item);
    Engine::Transform* b = Spawn(item);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->name(), "Item001");
    EXPECT_EQ(b->name(), "Item002");
    EXPECT_EQ(a->parent(), pool->group());
    pool->Despawn(a);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_EQ(Spawn(item), a);  // reused, not renamed
    pool->Despawn(a);
    // The template is matched by name and not by identity. The temporary lives until the end of
    // the full expression, long enough for the call.
    EXPECT_EQ(Spawn(Engine::GameObject::CreateDetached("Item")), a);  // another template named Item shares it
}

// Two templates of one name feed a single template pool, so their instances are numbered and
// counted together. TrySpawnInstance hands out a despawned instance or null; with both in use it
// returns null and the total stays 2.
TEST_F(SpawnPoolTest, TemplatesWithOneNameShareATemplatePoolAndTrySpawnNeverCreates) {
    auto twin = Engine::GameObject::CreateDetached("Item");
    Engine::Transform* a = Spawn(item);
    Engine::Transform* b = Spawn(twin);
    EXPECT_EQ(pool->_prefabPools.size(), 1u);
    EXPECT_EQ(ItemPool()->totalCount(), 2);
    EXPECT_EQ(b->name(), "Item002");

    EXPECT_EQ(ItemPool()->TrySpawnInstance(), nullptr);
    EXPECT_EQ(ItemPool()->totalCount(), 2);
    pool->Despawn(a);
    EXPECT_EQ(ItemPool()->TrySpawnInstance(), a);
    EXPECT_TRUE(a->gameObject()->activeSelf());
}

// Each case has to log exactly one error and leave the pool as it was, with one despawned instance
// and one template pool. The first two cases need the instance to be despawned already, which is
// done up front.
TEST_F(SpawnPoolTest, FaultsAreConsoleErrorsThatChangeNothing) {
    Engine::Transform* a = Spawn(item);
    pool->Despawn(a);
    struct Case {
        const char* what;
        std::function<void()> act;
        const char* text;
    };
    // A live object that no pool spawned, so the despawn fails for being unknown and not for being
    // null.
    auto stranger = Engine::GameObject::Create("Stranger");
    const std::vector<Case> cases = {
        {"double despawn", [&] { pool->Despawn(a); },
         "SpawnPool Effect: Item001 has already been despawned. You cannot despawn something more than once!"},
        {"release of a despawned", [&] { pool->Release(a); }, "has already been despawned"},
        {"unknown instance", [&] { pool->Despawn(stranger->transform()); },
         "SpawnPool Effect: Stranger not found in SpawnPool"},
        {"same template twice",
         [&] { EXPECT_FALSE(pool->CreatePrefabPool(std::make_shared<PrefabPool>(item->transform(), 3))); },
         "Prefab 'Item' is already in  SpawnPool 'Effect'. Prefabs can be in more than 1 SpawnPool but cannot be in "
         "the same SpawnPool twice."},
        {"pool name taken", [&] { SpawnPoolRegistry::Pools.Create("Effect"); },
         "A pool with the name 'Effect' already exists. This should only happen if a SpawnPool with this name is "
         "added to a scene twice."},
    };
    for (const auto& c : cases) {
        // Cleared for each case, or the error count of 1 would include the errors of the cases
        // before it.
        world.Capture().Clear();
        c.act();
        EXPECT_TRUE(world.Capture().Contains(c.text)) << c.what;
        EXPECT_EQ(world.Capture().Count(Engine::LogLevel::Error), 1u) << c.what;
        EXPECT_EQ(ItemPool()->_despawned.size(), 1u) << c.what;
        EXPECT_EQ(pool->_prefabPools.size(), 1u) << c.what;
    }
    // The refused Create must not have replaced the registered pool.
    EXPECT_EQ(SpawnPoolRegistry::Pools.Get("Effect"), pool);
}

// An id of 0 is reported as an error for each template pool the search meets with it, here two,
// and the search still goes on to find id 9.
TEST_F(SpawnPoolTest, GetPrefabPoolByIdLogsEveryPoolWithIdZero) {
    auto other = Engine::GameObject::CreateDetached("Other");
    auto third = Engine::GameObject::CreateDetached("Third");
    Spawn(item, 0);
    Spawn(other, 0);
    Spawn(third, 9);
    world.Capture().Clear();
    auto found = pool->GetPrefabPool(9);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->prefabGO.Get(), third.get());
    EXPECT_EQ(world.Capture().Count(Engine::LogLevel::Error), 2u);
}

TEST_F(SpawnPoolTest, ReleasingTheLastInstanceEmptiesTheTemplatePool) {
    Engine::Transform* a = Spawn(item);
    // Held here because the template pool is inspected after the spawn pool has let go of it.
    auto prefabPool = ItemPool();
    int cleared = 0;
    prefabPool->OnPrefabPoolClear = [&](const std::shared_ptr<PrefabPool>& p) {
        EXPECT_EQ(p, prefabPool);
        ++cleared;
    };
    EXPECT_EQ(pool->prefabs.count("Item"), 1u);
    // The handle turns null once the object is destroyed, which the raw pointer could not show.
    Engine::Ref<Engine::GameObject> instance(a->gameObject());
    pool->Release(a);
    EXPECT_EQ(cleared, 1);
    EXPECT_TRUE(prefabPool->prefabGO.IsNull());
    EXPECT_EQ(pool->prefabs.count("Item"), 0u);
    EXPECT_TRUE(pool->_spawned.empty());
    world.Step();
    EXPECT_TRUE(instance.IsNull());  // destroyed plainly at the end of the frame
}

TEST_F(SpawnPoolTest, LimitsRefuseNewInstancesOrRecycleTheOldest) {
    // Spawned before the limit is set and still counted by it: with the next instance the amount
    // of 2 is used up, and the third request gets null.
    Engine::Transform* first = Spawn(item);
    ItemPool()->limitInstances = true;
    ItemPool()->limitAmount = 2;
    ItemPool()->_logMessages = true;
    Engine::Transform* second = Spawn(item);
    EXPECT_EQ(Spawn(item), nullptr);
    EXPECT_TRUE(world.Capture().Contains(
        "SpawnPool Effect (Item): LIMIT REACHED! Not creating new instances! (Returning null)"));

    ItemPool()->limitFIFO = true;
    // The spawned list goes from first, second to second, first. The recycled instance joins at
    // the back, so the next one to be recycled would be second.
    EXPECT_EQ(Spawn(item), first);  // the oldest is despawned and handed out again
    EXPECT_EQ(ItemPool()->_spawned.back().Get(), first);
    EXPECT_EQ(ItemPool()->_spawned.front().Get(), second);
    EXPECT_EQ(pool->_spawned.size(), 2u);
}

TEST_F(SpawnPoolTest, ADespawnedInstanceDestroyedFromOutsideIsDroppedAndSpawningGoesOn) {
    Engine::Transform* a = Spawn(item);
    Engine::Transform* b = Spawn(item);
    pool->Despawn(a);
    pool->Despawn(b);
    Engine::Object::DestroyImmediate(a->gameObject());
    // The destroyed instance is met first in the despawned list. It is dropped with a message, and
    // the search moves on to the next one instead of failing.
    EXPECT_EQ(Spawn(item), b);
    EXPECT_TRUE(world.Capture().Contains("Make sure you didn't delete a despawned instance directly."));
    Engine::Transform* c = Spawn(item);
    ASSERT_NE(c, nullptr);
    // The number follows the current total, not the count ever created: one instance was left, so
    // the new one is 002. Both living instances now bear that name, so names are no unique key.
    EXPECT_EQ(c->name(), "Item002");
}

TEST_F(SpawnPoolTest, DespawnTellsTheWholeTreeAndReparentingKeepsWorldPositionOfWorldTransforms) {
    auto tree = Engine::GameObject::CreateDetached("Tree");
    auto child = Engine::GameObject::CreateDetached("Child");
    child->transform()->SetParent(tree->transform());
    auto grandchild = Engine::GameObject::CreateDetached("Grand");
    grandchild->transform()->SetParent(child->transform());
    // The probe sits two levels below the root, so a message sent just to the root or its direct
    // children would not be recorded.
    grandchild->AddComponent<DespawnProbe>();
    // The group is moved so that parenting shows: keeping the local position would put the
    // instance at (11, 2, 3) instead of the (1, 2, 3) asked for.
    pool->group()->SetPosition({10, 0, 0});
    bool isNew = false;
    Engine::Transform* t = pool->Spawn(tree->transform(), {1, 2, 3}, Engine::Quaternion::identity(), nullptr, isNew,
                                       std::any(tree.get()), 1);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(isNew);
    EXPECT_EQ(t->position(), Engine::Vector3(1, 2, 3));
    EXPECT_EQ(t->parent(), pool->group());
    g_Despawned.clear();
    pool->Despawn(t);
    EXPECT_EQ(g_Despawned, (std::vector<std::string>{"OnDespawned:Effect"}));
}

// With seven despawned, nothing to keep and at most five per pass, the passes leave 2 and then 0,
// with 60 s between them.
TEST_F(SpawnPoolTest, CullingDestroysSurplusDespawnedInstancesPassByPass) {
    std::vector<Engine::Transform*> spawned;
    for (int i = 0; i < 7; ++i) spawned.push_back(Spawn(item));
    auto prefabPool = ItemPool();
    prefabPool->cullAbove = 0;
    prefabPool->cullMaxPerPass = 5;
    prefabPool->cullDelay = 60;
    int cleared = 0;
    prefabPool->OnPrefabPoolClear = [&](const std::shared_ptr<PrefabPool>&) { ++cleared; };
    // Culling is still off during these six despawns, so they pile up and the seventh starts it
    // with a full list.
    for (int i = 0; i < 6; ++i) pool->Despawn(spawned[static_cast<size_t>(i)]);
    prefabPool->cullDespawned = true;
    pool->Despawn(spawned[6]);  // starts culling; the first pass runs at once
    EXPECT_TRUE(prefabPool->cullingActive);
    EXPECT_EQ(prefabPool->totalCount(), 2);
    world.StepSeconds(59.5f, 0.5f);
    EXPECT_EQ(prefabPool->totalCount(), 2);
    // This carries the time from 59.5 s to 60.5 s, past the delay, so the second pass takes the
    // last two and the clear callback fires.
    world.StepSeconds(1.0f, 0.5f);
    EXPECT_EQ(prefabPool->totalCount(), 0);
    EXPECT_EQ(cleared, 1);
    // The pass that empties the pool does not end the culling. It waits one more delay, finds
    // nothing to do and then stops.
    EXPECT_TRUE(prefabPool->cullingActive);
    world.StepSeconds(60.0f, 0.5f);
    EXPECT_FALSE(prefabPool->cullingActive);
}

TEST_F(SpawnPoolTest, DestroyingTheSpawnPoolDestroysEveryInstanceAndUnregisters) {
    Engine::Transform* a = Spawn(item);
    Spawn(item);
    pool->Despawn(a);
    std::vector<std::string> destroyed;
    // The hook notes the name and then destroys the object itself. Its null partner leaves the
    // creation of instances alone.
    int hooks = Verrow::InstanceHandler::Add(nullptr, [&](Engine::GameObject& go) {
        destroyed.push_back(go.name());
        Engine::Object::Destroy(&go);
    });
    Engine::Object::DestroyImmediate(pool->gameObject());
    // The hook refers to a local of this test and the handler list outlives the test, so it must
    // be taken out before the function returns.
    Verrow::InstanceHandler::Remove(hooks);
    // Both the despawned and the spawned instance pass through the hook, in that order.
    EXPECT_EQ(destroyed, (std::vector<std::string>{"Item001", "Item002"}));
    EXPECT_EQ(SpawnPoolRegistry::Pools.Get("Effect"), nullptr);
    EXPECT_NE(SpawnPoolRegistry::Pools.Create("Effect"), nullptr);
    EXPECT_EQ(world.Capture().Count(Engine::LogLevel::Error), 0u);
}
