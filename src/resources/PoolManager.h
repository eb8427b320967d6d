#pragma once
// PoolManager (GameEntry::Pool): the owner of the host's pools.
//  - the class-object pool and the value boxes (the only front to them);
//  - the spawn pools of object templates (GameObjectPool), to which spawn and despawn forward;
//  - the bundle pool and one asset pool per asset category, whose entries are released on
//    timers from the settings table ("Pool_Release...Interval", seconds of game time);
//  - the live instances by instance id, and the locked bundle names (never released).
//
//   auto bag = GameEntry::Pool->DequeueClassObject<BaseParams>();
//   GameEntry::Pool->EnqueueClassObject(bag);
//
// Every frame three timers run, each when game time has passed its last run by more than its
// interval: the class-object pool is trimmed; the bundle pool releases; the asset pools release,
// event 1208 (LuaFullGc) is raised, the script environment collects (ScriptFullGc) and the
// catalog sweeps unreferenced assets. A missing interval key reads 0 (a release every frame in
// which time advanced) with a console warning at Init.
//
// The value-box pair takes m_VarObjectLock and then the pool's own lock, always in this order.
// Locked bundle names compare with ASCII case folding.

#include "src/base/BaseAction.h"
#include "src/core/ClassObjectPool.h"
#include "src/core/ManagerBase.h"
#include "src/data/versions/AssetCategory.h"
#include "src/resources/GameObjectPool.h"
#include "src/resources/ResourcePool.h"

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Quarn {

class PoolManager : public ManagerBase {
public:
    PoolManager();

    Quarn::ClassObjectPool ClassObjectPool;
    Quarn::GameObjectPool GameObjectPool{*this};
    ResourcePool AssetBundlePool{"AssetBundlePool"};
    std::map<AssetCategory, std::unique_ptr<ResourcePool>> AssetPool;
    int32_t m_LockedAssetBundleLength = 0;
    int32_t ReleaseClassObjectInterval = 0;
    float ReleaseClassObjectNextRunTime = 0;
    int32_t ReleaseAssetBundleInterval = 0;
    float ReleaseAssetBundleNextRunTime = 0;
    int32_t ReleaseAssetInterval = 0;
    float ReleaseAssetNextRunTime = 0;
    std::unordered_map<std::string, std::shared_ptr<ResourceEntity>> FontDic;
    std::unordered_map<int32_t, std::any> m_InstanceResourceDic;

    // The entry component's editor fields the pools read at Init: the bundle names never released,
    // the spawn-pool groups and the parent of the spawn pools. The entry component sets them
    // before Init.
    std::vector<std::string> LockedAssetBundle;
    std::vector<GameObjectPoolEntity> GameObjectPoolGroups;
    Engine::Ref<Engine::Transform> PoolParent;

    // Resident counts of pooled types that live in libraries above this one (the HTTP routine),
    // which Init sets with its own. The entry component fills it before Init.
    std::vector<std::pair<std::type_index, uint8_t>> UpperResideCounts;

    // The full collection of the script environment, run by the asset release when set (the
    // script host sets it once its environment exists).
    std::function<void()> ScriptFullGc;

    void Init() override;
    void OnUpdate();
    // Drops the class-object pool's queues, then forgets the configured spawn pools.
    virtual void Dispose();

    template <class T>
    std::shared_ptr<T> DequeueClassObject() {
        return ClassObjectPool.Dequeue<T>();
    }
    template <class T>
    void EnqueueClassObject(std::shared_ptr<T> obj) {
        ClassObjectPool.Enqueue(std::move(obj));
    }

    template <class T>
    std::shared_ptr<T> DequeueVarObject() {
        std::lock_guard lock(m_VarObjectLock);
        return ClassObjectPool.Dequeue<T>();
    }
    template <class T>
    void EnqueueVarObject(std::shared_ptr<T> item) {
        std::lock_guard lock(m_VarObjectLock);
        ClassObjectPool.Enqueue(std::move(item));
    }

    template <class T>
    void SetClassObjectResideCount(uint8_t count) {
        ClassObjectPool.SetResideCount<T>(count);
    }
    // One release of that kind now, the timers untouched (the asset form raises no event,
    // collects nothing and sweeps nothing).
    void ReleaseClassObjectPool() { ClassObjectPool.Clear(); }
    void ReleaseAssetBundlePool() { AssetBundlePool.Release(); }
    void ReleaseAssetPool();

    bool CheckAssetBundleIsLock(const std::string& assetBundleName) const;

    // Starts the spawn pools' Init as a routine on the entry component.
    void InitGameObjectPool();
    void GameObjectSpawn(int64_t prefabId, BaseAction<Engine::Transform*, int32_t> onComplete);
    // The same; onFailed runs instead of onComplete when the spawn faults (GameObjectPool.h).
    void GameObjectSpawn(int64_t prefabId, BaseAction<Engine::Transform*, int32_t> onComplete,
                         std::function<void()> onFailed);
    void GameObjectSpawn(const std::string& AssetPath, BaseAction<Engine::Transform*> onComplete,
                         BaseAction<Engine::GameObject*> onLoaded);
    void GameObjectDespawn(uint8_t poolId, Engine::Transform* instance);
    void GameObjectDespawn(Engine::Transform* instance);

    void RegisterInstanceResource(int32_t instanceId, std::any resourceEntity);
    void ReleaseInstanceResource(int32_t instanceId);

private:
    std::mutex m_VarObjectLock;
};

}  // namespace Quarn
