#pragma once
// SpawnPool: a component on its own object keeping reusable instances of object templates, one
// PrefabPool per template. Created by SpawnPoolRegistry::Pools.Create(name); registered by name
// at its creation and unregistered at its destruction, which destroys every instance it holds.
// Spawned instances go under `group` (the pool object's transform) unless dontReparent; a world
// transform keeps its world position when re-parented, a UI rectangle transform its local one.
//
//   auto* pool = Verrow::SpawnPoolRegistry::Pools.Create("Effect");
//   bool isNew = false;
//   Engine::Transform* t = pool->Spawn(templateTransform, isNew, templateObject, 7);
//   pool->Despawn(t);
//
// Faults are console errors and change nothing: despawning twice, an instance it does not know,
// a second template pool for the same template, a second pool of the same name.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"
#include "src/resources/PrefabPool.h"

#include <any>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Verrow {

using PrefabsDict = std::unordered_map<std::string, Engine::Ref<Engine::Transform>>;

class SpawnPool : public Engine::Component {
public:
    std::string poolName;
    bool matchPoolScale = false;
    bool matchPoolLayer = false;
    bool dontReparent = false;
    bool _dontDestroyOnLoad = false;
    bool logMessages = false;
    std::vector<std::shared_ptr<PrefabPool>> _perPrefabPoolOptions;
    PrefabsDict prefabs;
    std::vector<std::shared_ptr<PrefabPool>> _prefabPools;
    std::vector<Engine::Ref<Engine::Transform>> _spawned;

    Engine::Transform* group() const { return m_Group.Get(); }

    // Spawns at position zero, identity rotation, without a parent; null when the template pool
    // gives nothing (instance cap) or the instance died.
    Engine::Transform* Spawn(Engine::Transform* prefab, bool& isNewInstance, const std::any& resourceEntity,
                             int32_t prefabPoolId);
    Engine::Transform* Spawn(Engine::Transform* prefab, Engine::Vector3 position, Engine::Quaternion rotation,
                             Engine::Transform* parent, bool& isNewInstance, const std::any& resourceEntity,
                             int32_t prefabPoolId);

    // Adds a template pool for its template; false (console error) when the template has one.
    bool CreatePrefabPool(const std::shared_ptr<PrefabPool>& prefabPool, const std::any& resourceEntity = {});
    void AddPrefabPool(const std::shared_ptr<PrefabPool>& prefabPool);
    void RemovePrefabPool(const std::shared_ptr<PrefabPool>& prefabPool);
    std::shared_ptr<PrefabPool> GetPrefabPool(int32_t prefabPoolId);
    std::shared_ptr<PrefabPool> GetPrefabPool(Engine::Transform* prefab);

    void Despawn(Engine::Transform* instance);
    void Release(Engine::Transform* instance);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Ref<Engine::Transform> m_Group;
    bool m_Registered = false;
};

ENGINE_DECLARE_COMPONENT(SpawnPool);

// The spawn pools by name.
class SpawnPoolsDict {
public:
    // A new object named poolName + "Pool" with a new spawn pool on it (registered at creation).
    SpawnPool* Create(const std::string& poolName);
    SpawnPool* Get(const std::string& poolName) const;
    bool ContainsKey(const std::string& poolName) const { return Get(poolName) != nullptr; }
    int Count() const { return static_cast<int>(m_Pools.size()); }

    bool Add(SpawnPool* pool);  // false (console error) when the name is taken
    void Remove(SpawnPool* pool);
    void Clear() { m_Pools.clear(); }

private:
    std::unordered_map<std::string, Engine::Ref<SpawnPool>> m_Pools;
};

class SpawnPoolRegistry {
public:
    static inline SpawnPoolsDict Pools;
};

}  // namespace Verrow
