#pragma once
// GameObjectPool: the host's spawn pools of object templates, owned by the pool manager. The
// pools named on the entry component (GameObjectPoolGroups) are made by Init under the pool root;
// templates are found by their row of the prefab table (address, pool id, culling values) or by
// content address (always pool 2). A template loads once for every spawn by id waiting on it;
// the address form loads on every call. Template pools keep their templates.
//
//   GameEntry::Pool->GameObjectSpawn(prefabId, BaseAction<Engine::Transform*, int32_t>::From(...));
//   GameEntry::Pool->GameObjectDespawn(instance);
//
// Faults are console errors and call nothing back: a failed template load (the next spawn loads
// again), a pool id with no configured pool, a despawn or release of an instance not spawned
// here. A spawn by id may pass an onFailed, which its faults call instead (the preload counts
// its start-up templates with it). Two prefab rows of one spawn pool that share a template share its template pool; a
// template released elsewhere is loaded again instead of copying a dead one.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "src/base/BaseAction.h"
#include "src/resources/GameObjectPoolEntity.h"
#include "src/resources/SpawnPool.h"

#include <any>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Quarn {

class PoolManager;
class Sys_PrefabEntity;

class GameObjectPool {
public:
    // A spawn waiting for its template: (spawn pool, template transform, template object).
    using SpawnCallback = std::function<void(Verrow::SpawnPool*, Engine::Transform*, Engine::GameObject*)>;
    using CallbackSet = std::vector<SpawnCallback>;

    struct ConfiguredPool {
        GameObjectPoolEntity Entity;
        Engine::Ref<Verrow::SpawnPool> Pool;
    };

    // Installs its instantiate and destroy hooks beside those already there.
    explicit GameObjectPool(PoolManager& owner);
    ~GameObjectPool();
    GameObjectPool(const GameObjectPool&) = delete;
    GameObjectPool& operator=(const GameObjectPool&) = delete;

    // Makes the configured spawn pools (a routine: a pool that exists already is destroyed
    // first and its successor made once it is gone, at the end of a frame).
    Engine::Routine Init(std::vector<GameObjectPoolEntity> arr, Engine::Ref<Engine::Transform> parent);

    void Spawn(int32_t prefabId, BaseAction<Engine::Transform*, int32_t> onComplete);
    // The same; onFailed runs (once) instead of onComplete when the spawn faults.
    void Spawn(int32_t prefabId, BaseAction<Engine::Transform*, int32_t> onComplete, std::function<void()> onFailed);
    void Spawn(const std::string& AssetPath, BaseAction<Engine::Transform*> onComplete,
               BaseAction<Engine::GameObject*> onLoaded);
    void Despawn(uint8_t poolId, Engine::Transform* instance);
    void Despawn(Engine::Transform* instance);
    void Release(Engine::Transform* instance);
    void Dispose();

    Engine::GameObject* InstantiateDelegate(Engine::GameObject& prefab, Engine::Vector3 position,
                                            Engine::Quaternion rotation, const std::any& userData);
    void DestroyDelegate(Engine::GameObject& instance);

    std::unordered_map<int32_t, ConfiguredPool> m_SpawnPoolDic;
    std::unordered_map<int32_t, uint8_t> m_InstanceIdPoolIdDic;
    std::deque<std::shared_ptr<Verrow::PrefabPool>> m_PrefabPoolQueue;
    std::unordered_map<int32_t, std::shared_ptr<CallbackSet>> m_LoadingPrefabPoolDic;

    // The spawn pool of a configured pool id, or null (console error naming what).
    Verrow::SpawnPool* PoolOf(int32_t poolId, std::string_view what);

private:
    void OnTemplateLoaded(int32_t prefabId, const std::shared_ptr<Sys_PrefabEntity>& row,
                          const std::shared_ptr<Engine::GameObject>& loaded, const std::string& error);
    // An emptied template pool made or taken from the queue for template p in pool with id.
    std::shared_ptr<Verrow::PrefabPool> NewPrefabPool(Verrow::SpawnPool& pool, Engine::Transform* p,
                                                      Engine::GameObject* t, int32_t id, bool logReuse);
    void Recycle(Verrow::SpawnPool& pool, const std::shared_ptr<Verrow::PrefabPool>& prefabPool);
    void Record(Engine::Transform* instance, uint8_t poolId);
    // The pool id recorded for the instance, removed; -1 (console error) when it has none.
    int TakeRecord(Engine::Transform* instance, std::string_view what);

    PoolManager& m_Owner;
    int m_HooksId = 0;
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace Quarn
