#pragma once
// PrefabPool: the instances of one object template inside a spawn pool. Spawned instances are
// in use; despawned ones are inactive and ready for reuse. Spawning reuses the first despawned
// instance or makes a new one through the spawn pool's instantiate hook (named after the
// template and numbered "#000": Item001, Item002, ... counting every instance it holds);
// despawning sends "OnDespawned" to the instance's tree and deactivates it; releasing destroys it.
// When its last instance is destroyed it forgets its template and reports itself through
// OnPrefabPoolClear. With cullDespawned, surplus despawned instances are destroyed over time,
// cullMaxPerPass per pass, cullDelay seconds apart, until totalCount is down to cullAbove.
//
// The preload fields are kept for the editor but unused: nothing is preloaded.

#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Verrow {

class SpawnPool;

class PrefabPool : public std::enable_shared_from_this<PrefabPool> {
public:
    PrefabPool(Engine::Transform* prefab, int32_t prefabPoolId);

    int32_t PrefabPoolId = 0;
    std::function<void(const std::shared_ptr<PrefabPool>&)> OnPrefabPoolClear;
    Engine::Ref<Engine::Transform> prefab;
    Engine::Ref<Engine::GameObject> prefabGO;
    int32_t preloadAmount = 1;
    bool preloadTime = false;
    int32_t preloadFrames = 2;
    float preloadDelay = 0;
    bool limitInstances = false;
    int32_t limitAmount = 100;
    bool limitFIFO = false;
    bool cullDespawned = false;
    int32_t cullAbove = 50;
    int32_t cullDelay = 60;
    int32_t cullMaxPerPass = 5;
    bool _logMessages = false;
    bool forceLoggingSilent = false;
    Engine::Ref<SpawnPool> spawnPool;
    bool cullingActive = false;
    std::vector<Engine::Ref<Engine::Transform>> _spawned;
    std::vector<Engine::Ref<Engine::Transform>> _despawned;

    int32_t totalCount() const { return static_cast<int32_t>(_spawned.size() + _despawned.size()); }
    bool logMessages() const;

    // The first despawned instance, activated where it was left, or null when none is despawned
    // (never a new one). Not recorded in the spawn pool's spawned list.
    Engine::Transform* TrySpawnInstance();
    // Records the template under name in the spawn pool's templates.
    void AddPrefabToDic(const std::string& prefabName, Engine::Transform* template_);

    // Used by the spawn pool.
    Engine::Transform* SpawnInstance(Engine::Vector3 position, Engine::Quaternion rotation, bool& isNewInstance,
                                     const std::any& userData);
    Engine::Transform* SpawnNew(Engine::Vector3 position, Engine::Quaternion rotation, const std::any& userData);
    void DespawnInstance(Engine::Transform* instance, bool sendEventMessage);
    void Release(Engine::Transform* instance);
    // The spawn pool's destruction: every instance destroyed (despawned first), the lists empty.
    void DestroyAllInstances();

    bool HoldsSpawned(const Engine::Transform* instance) const;
    bool HoldsDespawned(const Engine::Transform* instance) const;

private:
    // The cap of a FIFO pool: the oldest spawned instance is despawned to make room.
    void ApplyFifoCap();
    // Moves the first live despawned instance to the spawned list; dead ones are dropped.
    Engine::Transform* TakeDespawned();
    void DestroyThroughHook(Engine::Transform* instance);
    void AfterInstanceDestroyed();
    std::string PoolName() const;
    static Engine::Routine Cull(std::shared_ptr<PrefabPool> self);
};

}  // namespace Verrow
