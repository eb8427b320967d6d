/*
 * Spawning finds or makes the PrefabPool of a template, takes an instance from it, puts it under a
 * parent and notes it in _spawned. Despawning and releasing go the other way: they ask the pools
 * in turn which one holds the instance, then drop it from _spawned. The component enters itself in
 * the process-wide name table when it wakes and leaves it when destroyed, so its name has to be
 * settled before that registration.
 */
#include "src/resources/SpawnPool.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Console.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Verrow {

ENGINE_COMPONENT(SpawnPool, ENGINE_FIELD(poolName), ENGINE_FIELD(matchPoolScale), ENGINE_FIELD(matchPoolLayer),
                 ENGINE_FIELD(dontReparent), ENGINE_FIELD(_dontDestroyOnLoad), ENGINE_FIELD(logMessages));

namespace {

// The search restarts at the front after each cut, so text joined by a removal is caught too:
// "PoPoolol" minus "Pool" becomes "Pool", then "". The text to remove must not be empty, or the
// loop would never end.
void RemoveAll(std::string& s, std::string_view what) {
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what)) s.erase(at, what.size());
}

void EraseRef(std::vector<Engine::Ref<Engine::Transform>>& list, Engine::Transform* t) {
    Engine::Ref<Engine::Transform> ref(t);
    auto it = std::find(list.begin(), list.end(), ref);
    if (it != list.end()) list.erase(it);
}

}  // namespace

void SpawnPool::Awake() {
    if (_dontDestroyOnLoad) Engine::Object::DontDestroyOnLoad(gameObject());
    m_Group = transform();
    // A name set beforehand is kept; an empty one comes from the object, so "EffectPool(Clone)"
    // gives "Effect(Clone)" and then "Effect".
    if (poolName.empty()) {
        poolName = gameObject()->name();
        RemoveAll(poolName, "Pool");
        RemoveAll(poolName, "(Clone)");
    }
    if (logMessages) Engine::Console::Log("SpawnPool {}: Initializing..", poolName);
    auto options = _perPrefabPoolOptions;
    for (auto& p : options) {
        if (!p || !p->prefab.Get()) {
            Engine::Console::Warning(
                "Initialization Warning: Pool '{}' contains a PrefabPool with no prefab reference. Skipping.",
                poolName);
            continue;
        }
        CreatePrefabPool(p);
    }
    // Registration comes last, once poolName is final, because the table is keyed by it. The
    // result is kept for OnDestroy.
    m_Registered = SpawnPoolRegistry::Pools.Add(this);
}

void SpawnPool::OnDestroy() {
    if (logMessages) Engine::Console::Log("SpawnPool {}: Destroying...", poolName);
    // A pool refused for a duplicate name never entered the table and must not touch the entry of
    // the one that did.
    if (m_Registered) SpawnPoolRegistry::Pools.Remove(this);
    StopAllRoutines();
    // The loop walks a copy, so a change to _prefabPools during the destruction cannot invalidate
    // it.
    auto pools = _prefabPools;
    for (auto& p : pools) p->DestroyAllInstances();
    _spawned.clear();
}

Engine::Transform* SpawnPool::Spawn(Engine::Transform* prefab, bool& isNewInstance, const std::any& resourceEntity,
                                    int32_t prefabPoolId) {
    Engine::Transform* t = Spawn(prefab, Engine::Vector3::zero(), Engine::Quaternion::identity(), nullptr,
                                 isNewInstance, resourceEntity, prefabPoolId);
    // An instance destroyed while it was being set up is reported as null rather than as a dead
    // pointer.
    return t && !t->IsDestroyed() ? t : nullptr;
}

Engine::Transform* SpawnPool::Spawn(Engine::Transform* prefab, Engine::Vector3 position, Engine::Quaternion rotation,
                                    Engine::Transform* parent, bool& isNewInstance, const std::any& resourceEntity,
                                    int32_t prefabPoolId) {
    // Set before the early returns, so the caller reads a defined value even when nothing is
    // spawned.
    isNewInstance = false;
    if (!prefab) return nullptr;
    const std::string& name = prefab->gameObject()->name();
    std::shared_ptr<PrefabPool> pool;
    // The match is by object name and the first hit wins, so templates that share a name share a
    // pool.
    for (auto& p : _prefabPools)
        if (Engine::GameObject* go = p->prefabGO.Get(); go && go->name() == name) {
            pool = p;
            break;
        }
    if (!pool) {
        // The first spawn of a template makes its pool. The id is used only here; a later spawn
        // with another id leaves the existing pool's id alone.
        pool = std::make_shared<PrefabPool>(prefab, prefabPoolId);
        if (!CreatePrefabPool(pool, resourceEntity)) return nullptr;
    }
    Engine::Transform* inst = pool->SpawnInstance(position, rotation, isNewInstance, resourceEntity);
    if (!inst) return nullptr;
    // Interface rectangles keep their local placement under the new parent, other transforms their
    // world placement.
    const bool keepWorld = dynamic_cast<Engine::RectTransform*>(inst) == nullptr;
    // A parent given by the caller wins even over dontReparent; without one, the instance moves
    // only if it is not already under the group.
    if (parent)
        inst->SetParent(parent, keepWorld);
    else if (!dontReparent && inst->parent() != group())
        inst->SetParent(group(), keepWorld);
    _spawned.emplace_back(inst);
    return inst;
}

bool SpawnPool::CreatePrefabPool(const std::shared_ptr<PrefabPool>& prefabPool, const std::any&) {
    if (!prefabPool) return false;
    // Duplicates are judged by the template object itself, unlike the name match in Spawn.
    if (GetPrefabPool(prefabPool->prefab.Get())) {
        Engine::Console::Error(
            "Prefab '{}' is already in  SpawnPool '{}'. Prefabs can be in more than 1 SpawnPool but cannot be in the "
            "same SpawnPool twice.",
            prefabPool->prefab.Get() ? prefabPool->prefab->name() : std::string(), poolName);
        return false;
    }
    prefabPool->spawnPool = this;
    _prefabPools.push_back(prefabPool);
    if (Engine::Transform* p = prefabPool->prefab.Get()) prefabs[p->name()] = p;
    return true;
}

// Only appends: the duplicate check, the back link to this component and the entry in prefabs
// belong to CreatePrefabPool.
void SpawnPool::AddPrefabPool(const std::shared_ptr<PrefabPool>& prefabPool) {
    if (prefabPool) _prefabPools.push_back(prefabPool);
}

void SpawnPool::RemovePrefabPool(const std::shared_ptr<PrefabPool>& prefabPool) {
    auto it = std::find(_prefabPools.begin(), _prefabPools.end(), prefabPool);
    if (it != _prefabPools.end()) _prefabPools.erase(it);
}

std::shared_ptr<PrefabPool> SpawnPool::GetPrefabPool(int32_t prefabPoolId) {
    std::shared_ptr<PrefabPool> found;
    for (auto& p : _prefabPools) {
        // The loop runs on after a match so that every pool with id 0 is reported; the first match
        // is still the one returned.
        if (p->PrefabPoolId == 0) Engine::Console::Error("SpawnPool {}: PrefabPool PrefabPoolId is 0", poolName);
        if (!found && p->PrefabPoolId == prefabPoolId) found = p;
    }
    return found;
}

std::shared_ptr<PrefabPool> SpawnPool::GetPrefabPool(Engine::Transform* prefab) {
    const Engine::GameObject* wanted = prefab ? prefab->gameObject() : nullptr;
    std::shared_ptr<PrefabPool> found;
    for (auto& p : _prefabPools) {
        Engine::GameObject* go = p->prefabGO.Get();
        if (!go) Engine::Console::Error("SpawnPool {}: PrefabPool.prefabGO is null", poolName);
        // A null template matches nothing, since a pool without an object is excluded before the
        // comparison.
        if (!found && go && go == wanted) found = p;
    }
    return found;
}

void SpawnPool::Despawn(Engine::Transform* instance) {
    if (!instance) return;
    for (auto& p : _prefabPools) {
        // Only the pool that has the instance in use can take it back; the same pool finding it
        // among its idle ones means a second despawn, which changes nothing.
        if (p->HoldsSpawned(instance)) {
            p->DespawnInstance(instance, true);
            EraseRef(_spawned, instance);
            return;
        }
        if (p->HoldsDespawned(instance)) {
            Engine::Console::Error(
                "SpawnPool {}: {} has already been despawned. You cannot despawn something more than once!", poolName,
                instance->name());
            return;
        }
    }
    Engine::Console::Error("SpawnPool {}: {} not found in SpawnPool", poolName, instance->name());
}

void SpawnPool::Release(Engine::Transform* instance) {
    if (!instance) return;
    for (auto& p : _prefabPools) {
        if (p->HoldsSpawned(instance)) {
            // This extra reference keeps the pool alive through the call, even if releasing the
            // instance removes the pool from _prefabPools.
            auto keep = p;
            keep->Release(instance);
            break;
        }
        if (p->HoldsDespawned(instance)) {
            Engine::Console::Error(
                "SpawnPool {}: {} has already been despawned. You cannot despawn something more than once!", poolName,
                instance->name());
            return;
        }
    }
    // Also reached when no pool knows the instance: unlike Despawn, that case logs nothing and
    // just clears a leftover entry.
    EraseRef(_spawned, instance);
}

// Registration happens in the component's Awake, which strips the suffix again: "Effect" makes the
// object "EffectPool" and the pool registers as "Effect".
SpawnPool* SpawnPoolsDict::Create(const std::string& poolName) {
    Engine::GameObject* owner = Engine::GameObject::Create(poolName + "Pool");
    return owner->AddComponent<SpawnPool>();
}

SpawnPool* SpawnPoolsDict::Get(const std::string& poolName) const {
    auto it = m_Pools.find(poolName);
    return it == m_Pools.end() ? nullptr : it->second.Get();
}

bool SpawnPoolsDict::Add(SpawnPool* pool) {
    // An entry whose pool has been destroyed reads as null here, so its name is free and the
    // assignment below overwrites it.
    if (Get(pool->poolName)) {
        Engine::Console::Error(
            "A pool with the name '{}' already exists. This should only happen if a SpawnPool with this name is added "
            "to a scene twice.",
            pool->poolName);
        return false;
    }
    m_Pools[pool->poolName] = pool;
    return true;
}

// The lookup uses the current poolName, so the name must not change between Add and Remove.
void SpawnPoolsDict::Remove(SpawnPool* pool) {
    auto it = m_Pools.find(pool->poolName);
    // The pool is being destroyed: compare identities, its Ref already reads null.
    if (it != m_Pools.end() && it->second == Engine::Ref<SpawnPool>(pool)) m_Pools.erase(it);
}

}  // namespace Verrow
