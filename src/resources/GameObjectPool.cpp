/*
 * Spawns and returns instances of templates through configured spawn pools, loading a template
 * when no template pool can serve the request. A spawn by id first tries a ready instance,
 * otherwise it queues a callback in m_LoadingPrefabPoolDic; OnTemplateLoaded then finds or makes
 * the template pool and runs the queue. Each instance handed out is recorded by its transform's
 * id, and that record leads a later despawn or release back to the right spawn pool. Init must
 * have made the pools first. Asynchronous work holds a weak reference to m_Alive and stops once
 * the owner is gone.
 */
#include "src/resources/GameObjectPool.h"

#include "engine/content/Catalog.h"
#include "engine/core/Console.h"
#include "src/core/FrameworkSlots.h"
#include "src/data/TableSlots.h"
#include "src/data/tables/DataTableManager.h"
#include "src/data/tables/sys/Sys_PrefabDBModel.h"
#include "src/data/tables/sys/Sys_PrefabEntity.h"
#include "src/resources/InstanceHandler.h"
#include "src/resources/PoolManager.h"
#include "src/resources/ResourceLoaderManager.h"
#include "src/resources/ResourceSlots.h"

namespace Quarn {

namespace {

// Has to be among the pools given to Init, or spawns by address end in PoolOf's error.
constexpr int32_t kAddressPoolId = 2;

// Null also while the tables are not there yet, so an early spawn takes the same path as an
// unknown id.
std::shared_ptr<Sys_PrefabEntity> PrefabRow(int32_t id) {
    const auto& tables = Tables.DataTable;
    if (!tables || !tables->sys_PrefabDBModel()) return nullptr;
    return tables->sys_PrefabDBModel()->Get(id);
}

}  // namespace

GameObjectPool::GameObjectPool(PoolManager& owner) : m_Owner(owner) {
    m_HooksId = Verrow::InstanceHandler::Add(
        [this](Engine::GameObject& prefab, Engine::Vector3 position, Engine::Quaternion rotation,
               const std::any& userData) { return InstantiateDelegate(prefab, position, rotation, userData); },
        [this](Engine::GameObject& instance) { DestroyDelegate(instance); });
}

// The hooks capture this without an alive check, so they must not outlive the object.
GameObjectPool::~GameObjectPool() {
    Verrow::InstanceHandler::Remove(m_HooksId);
}

Engine::Routine GameObjectPool::Init(std::vector<GameObjectPoolEntity> arr, Engine::Ref<Engine::Transform> parent) {
    std::weak_ptr<bool> alive = m_Alive;
    for (const auto& entry : arr) {
        if (auto it = m_SpawnPoolDic.find(entry.PoolID); it != m_SpawnPoolDic.end()) {
            if (Verrow::SpawnPool* old = it->second.Pool.Get()) {
                Engine::Object::Destroy(old->gameObject());
                // It leaves the registry at its destruction, at the end of a frame.
                Engine::Ref<Verrow::SpawnPool> dying(old);
                // The wait tests a Ref, not the raw pointer, because the pool dies during it.
                auto gone = [dying] { return dying.IsNull(); };
                co_await Engine::WaitUntil(gone);
                // The object may have been destroyed during the wait; no member may be touched
                // before this check.
                if (alive.expired()) co_return;
                // Looked up again because the map may have changed during the wait, which would
                // leave the old iterator invalid.
                it = m_SpawnPoolDic.find(entry.PoolID);
                if (it != m_SpawnPoolDic.end()) it->second.Pool = nullptr;
            }
        }
        Verrow::SpawnPool* pool = Verrow::SpawnPoolRegistry::Pools.Create(entry.PoolName);
        if (Engine::Transform* root = parent.Get()) pool->group()->SetParent(root);
        pool->group()->SetLocalPosition(Engine::Vector3::zero());
        m_SpawnPoolDic[entry.PoolID] = ConfiguredPool{entry, Engine::Ref<Verrow::SpawnPool>(pool)};
    }
}

Verrow::SpawnPool* GameObjectPool::PoolOf(int32_t poolId, std::string_view what) {
    auto it = m_SpawnPoolDic.find(poolId);
    Verrow::SpawnPool* pool = it == m_SpawnPoolDic.end() ? nullptr : it->second.Pool.Get();
    if (!pool) Engine::Console::Error("spawn pools: {}: pool {} is not configured; nothing done", what, poolId);
    return pool;
}

void GameObjectPool::Record(Engine::Transform* instance, uint8_t poolId) {
    m_InstanceIdPoolIdDic[instance->GetInstanceID()] = poolId;
}

// Taking the record out makes a second despawn or release of the same instance a console error
// instead of returning it twice. A null instance gives -1 silently.
int GameObjectPool::TakeRecord(Engine::Transform* instance, std::string_view what) {
    if (!instance) return -1;
    auto it = m_InstanceIdPoolIdDic.find(instance->GetInstanceID());
    if (it == m_InstanceIdPoolIdDic.end()) {
        Engine::Console::Error("spawn pools: {} of \"{}\", which was not spawned here; nothing done", what,
                               instance->name());
        return -1;
    }
    const int poolId = it->second;
    m_InstanceIdPoolIdDic.erase(it);
    return poolId;
}

void GameObjectPool::Spawn(int32_t prefabId, BaseAction<Engine::Transform*, int32_t> onComplete) {
    Spawn(prefabId, std::move(onComplete), nullptr);
}

// With a ready instance onComplete runs before this call returns; otherwise it runs after the
// load. Callers must cope with both orders.
void GameObjectPool::Spawn(int32_t prefabId, BaseAction<Engine::Transform*, int32_t> onComplete,
                           std::function<void()> onFailed) {
    auto row = PrefabRow(prefabId);
    if (!row) {
        // framework log (silent): Item预设数据表Sys_Prefab不存在 prefabId={}
        if (onFailed) onFailed();
        return;
    }
    Verrow::SpawnPool* pool = PoolOf(row->PoolId, fmt::format("spawn of prefab {}", prefabId));
    if (!pool) {
        if (onFailed) onFailed();
        return;
    }
    // A null from TrySpawnInstance is no fault: the spawn goes on to the load path below, where
    // the pool can make a new copy.
    if (auto prefabPool = pool->GetPrefabPool(row->Id))
        if (Engine::Transform* instance = prefabPool->TrySpawnInstance()) {
            Record(instance, row->PoolId);
            onComplete(instance, prefabId);
            return;
        }

    const uint8_t poolId = row->PoolId;
    std::weak_ptr<bool> alive = m_Alive;
    // Called with no pool when the template's load failed.
    SpawnCallback spawn = [this, alive, prefabId, poolId, onComplete, onFailed](
                              Verrow::SpawnPool* sp, Engine::Transform* p, Engine::GameObject* t) {
        if (alive.expired()) return;
        if (!sp) {
            if (onFailed) onFailed();
            return;
        }
        bool isNew = false;
        // The template travels as std::any and must be stored as exactly Engine::GameObject*, the
        // type InstantiateDelegate casts to.
        Engine::Transform* instance = sp->Spawn(p, isNew, std::any(t), poolId);
        if (!instance) {
            Engine::Console::Error("spawn of prefab {}: the pool gave no instance of {}", prefabId, t->name());
            if (onFailed) onFailed();
            return;
        }
        Record(instance, poolId);
        onComplete(instance, prefabId);
    };
    // Three spawns of prefab 7 during one load: the first starts the load, the other two only
    // append here, and all three callbacks run in request order when it ends.
    if (auto it = m_LoadingPrefabPoolDic.find(prefabId); it != m_LoadingPrefabPoolDic.end()) {
        it->second->push_back(std::move(spawn));
        return;
    }
    auto set = m_Owner.DequeueClassObject<CallbackSet>();
    set->push_back(std::move(spawn));
    // Registered before the load starts, so the completion finds the set however soon it comes.
    m_LoadingPrefabPoolDic[prefabId] = set;
    auto handle = Engine::Catalog::LoadAssetAsync<Engine::GameObject>(row->AssetPath);
    handle.Completed([this, alive, prefabId, row](const Engine::AsyncOperationHandle<Engine::GameObject>& done) {
        if (alive.expired()) return;
        auto loaded = done.Result();
        // Result and error text are read before the failed handle is released. A successful handle
        // is not released here, as the template pool goes on copying from its object.
        const std::string error = done.ErrorText();
        if (!loaded) {
            auto failed = done;
            Engine::Catalog::Release(failed);
        }
        OnTemplateLoaded(prefabId, row, loaded, error);
    });
}

// Reuses the front of the queue of emptied template pools before making a new one. The caller sets
// the culling values, since a reused pool still carries those of its earlier template.
std::shared_ptr<Verrow::PrefabPool> GameObjectPool::NewPrefabPool(Verrow::SpawnPool& pool, Engine::Transform* p,
                                                                  Engine::GameObject* t, int32_t id, bool logReuse) {
    std::shared_ptr<Verrow::PrefabPool> prefabPool;
    if (m_PrefabPoolQueue.empty()) {
        prefabPool = std::make_shared<Verrow::PrefabPool>(p, id);
        pool.CreatePrefabPool(prefabPool, std::any(t));
    } else {
        prefabPool = m_PrefabPoolQueue.front();
        m_PrefabPoolQueue.pop_front();
        prefabPool->PrefabPoolId = id;
        pool.AddPrefabPool(prefabPool);
        if (logReuse) Engine::Console::Error("先去队列里找 空闲的池={}", t->name());
        // A recycled pool still refers to its former template, so transform, object and name entry
        // are all replaced before it can spawn.
        prefabPool->prefab = p;
        prefabPool->prefabGO = t;
        prefabPool->AddPrefabToDic(p->name(), p);
    }
    Engine::Ref<Verrow::SpawnPool> owner(&pool);
    std::weak_ptr<bool> alive = m_Alive;
    // Set anew on each use, so an emptied pool leaves the spawn pool it belongs to now and not an
    // earlier one. The Ref turns this into a no-op once that spawn pool is destroyed.
    prefabPool->OnPrefabPoolClear = [this, alive, owner](const std::shared_ptr<Verrow::PrefabPool>& emptied) {
        if (alive.expired()) return;
        if (Verrow::SpawnPool* sp = owner.Get()) Recycle(*sp, emptied);
    };
    return prefabPool;
}

void GameObjectPool::Recycle(Verrow::SpawnPool& pool, const std::shared_ptr<Verrow::PrefabPool>& prefabPool) {
    prefabPool->PrefabPoolId = 0;
    pool.RemovePrefabPool(prefabPool);
    m_PrefabPoolQueue.push_back(prefabPool);
}

void GameObjectPool::OnTemplateLoaded(int32_t prefabId, const std::shared_ptr<Sys_PrefabEntity>& row,
                                      const std::shared_ptr<Engine::GameObject>& loaded, const std::string& error) {
    std::shared_ptr<CallbackSet> set;
    if (auto it = m_LoadingPrefabPoolDic.find(prefabId); it != m_LoadingPrefabPoolDic.end()) {
        // Out of the map before any callback runs: a callback that spawns the same prefab again
        // then cannot append to the set being worked through.
        set = std::move(it->second);
        m_LoadingPrefabPoolDic.erase(it);
    }
    // The set goes back to the pool manager for reuse, so it must be empty; clearing also drops
    // what the callbacks captured.
    auto giveBack = [&] {
        if (!set) return;
        set->clear();
        m_Owner.EnqueueClassObject(set);
    };
    // The waiting spawns hear of a failure (those that asked to) with no pool.
    auto fail = [&] {
        if (set) {
            auto callbacks = *set;
            for (auto& cb : callbacks) cb(nullptr, nullptr, nullptr);
        }
        giveBack();
    };
    if (!loaded) {
        Engine::Console::Error("spawn of prefab {}: cannot load the template {}: {}", prefabId, row->AssetPath, error);
        return fail();
    }
    // Resolved again, as the spawn pool may have gone while the template loaded.
    Verrow::SpawnPool* pool = PoolOf(row->PoolId, fmt::format("spawn of prefab {}", prefabId));
    if (!pool) return fail();
    Engine::GameObject* t = loaded.get();
    Engine::Transform* p = t->transform();
    auto prefabPool = pool->GetPrefabPool(row->Id);
    if (!prefabPool) {
        // The culling values stay those of the row that made the pool. If rows 11 and 12 share a
        // template and 11 loads first, the values of 12 are not applied.
        if (auto shared = pool->GetPrefabPool(p)) {
            // Another row of this spawn pool has the same template: its template pool serves both.
            prefabPool = shared;
        } else {
            prefabPool = NewPrefabPool(*pool, p, t, row->Id, true);
            // Only the value 1 turns culling on; any other number leaves it off.
            prefabPool->cullDespawned = row->CullDespawned == 1;
            prefabPool->cullAbove = row->CullAbove;
            prefabPool->cullDelay = row->CullDelay;
            prefabPool->cullMaxPerPass = row->CullMaxPerPass;
        }
    } else if (!prefabPool->prefabGO.Get()) {
        // Its template was released elsewhere: copies come from the one just loaded.
        prefabPool->prefab = p;
        prefabPool->prefabGO = t;
        prefabPool->AddPrefabToDic(p->name(), p);
    }
    if (set) {
        auto callbacks = *set;
        for (auto& cb : callbacks) cb(pool, p, t);
    }
    giveBack();
}

// A failed load or an unconfigured pool calls neither callback. Without onComplete the call just
// prepares the template pool and creates no instance.
void GameObjectPool::Spawn(const std::string& AssetPath, BaseAction<Engine::Transform*> onComplete,
                           BaseAction<Engine::GameObject*> onLoaded) {
    std::weak_ptr<bool> alive = m_Alive;
    auto handle = Engine::Catalog::LoadAssetAsync<Engine::GameObject>(AssetPath);
    handle.Completed([this, alive, onComplete, onLoaded](const Engine::AsyncOperationHandle<Engine::GameObject>& done) {
        if (alive.expired()) return;
        auto loaded = done.Result();
        if (!loaded) {
            Engine::Console::Error("加载失败");
            return;
        }
        Verrow::SpawnPool* pool = PoolOf(kAddressPoolId, "spawn of " + done.Address());
        if (!pool) return;
        Engine::GameObject* t = loaded.get();
        Engine::Transform* p = t->transform();
        // Found by template transform, as there is no table row; the fixed culling values below
        // stand in for a row's.
        if (!pool->GetPrefabPool(p)) {
            auto prefabPool = NewPrefabPool(*pool, p, t, kAddressPoolId, false);
            prefabPool->cullDespawned = true;
            prefabPool->cullAbove = 10;
            prefabPool->cullDelay = 300;
            prefabPool->cullMaxPerPass = 5;
        }
        // Runs before the instance is made, so onLoaded comes ahead of onComplete.
        if (onLoaded) onLoaded(t);
        if (!onComplete) return;
        bool isNew = false;
        Engine::Transform* instance = pool->Spawn(p, isNew, std::any(t), 0);
        if (!instance) {
            Engine::Console::Error("{}", t->name());
            return;
        }
        Record(instance, kAddressPoolId);
        onComplete(instance);
    });
}

// The caller names the pool here, so no record is read or removed; the one-argument form takes the
// record first and then comes here.
void GameObjectPool::Despawn(uint8_t poolId, Engine::Transform* instance) {
    if (!instance) return;
    Verrow::SpawnPool* pool = PoolOf(poolId, "despawn of " + instance->name());
    if (!pool) return;
    instance->SetParent(pool->transform(), true);
    Engine::Console::Error("对象回池");
    pool->Despawn(instance);
}

void GameObjectPool::Despawn(Engine::Transform* instance) {
    const int poolId = TakeRecord(instance, "despawn");
    if (poolId >= 0) Despawn(static_cast<uint8_t>(poolId), instance);
}

// Takes the record as a despawn does, but hands the instance to the pool's Release instead of its
// Despawn.
void GameObjectPool::Release(Engine::Transform* instance) {
    const int poolId = TakeRecord(instance, "release");
    if (poolId < 0) return;
    Verrow::SpawnPool* pool = PoolOf(poolId, "release of " + instance->name());
    if (!pool) return;
    instance->SetParent(pool->transform(), true);
    pool->Release(instance);
}

// Forgets the pools without destroying them. From then on PoolOf reports each id as not
// configured, and loads still running end as failed spawns.
void GameObjectPool::Dispose() {
    m_SpawnPoolDic.clear();
}

// Copies the template carried in userData and ignores the prefab argument. The pointer form of
// any_cast gives null for an empty or differently typed any instead of throwing.
Engine::GameObject* GameObjectPool::InstantiateDelegate(Engine::GameObject&, Engine::Vector3 position,
                                                        Engine::Quaternion rotation, const std::any& userData) {
    auto* const* templateObject = std::any_cast<Engine::GameObject*>(&userData);
    if (!templateObject || !*templateObject) {
        Engine::Console::Error("资源信息不存在 resourceEntity=");
        return nullptr;
    }
    Engine::GameObject* copy = Verrow::InstanceHandler::PlainCopy(**templateObject, position, rotation);
    // Keyed by the GameObject's id, the one DestroyDelegate later unloads by, not by the
    // transform's id that Record uses.
    if (copy) m_Owner.RegisterInstanceResource(copy->GetInstanceID(), std::any(Engine::Ref<Engine::GameObject>(copy)));
    return copy;
}

void GameObjectPool::DestroyDelegate(Engine::GameObject& instance) {
    const int id = instance.GetInstanceID();
    Engine::Object::Destroy(&instance);
    ResourceLoaderManager::UnLoadGameObject(id);
}

}  // namespace Quarn
