/*
 * Manages the instances of one template, moving each between a spawned and a despawned list. A
 * spawn reuses the instance that has been despawned longest and makes a new one through
 * InstanceHandler only when none is left. A despawn deactivates the instance for reuse and may
 * start Cull, a routine on the owning SpawnPool that destroys surplus despawned instances in
 * passes. When a release or a cull removes the last instance, the template is forgotten and
 * OnPrefabPoolClear hands the emptied pool over.
 */
#include "src/resources/PrefabPool.h"

#include "engine/core/Console.h"
#include "engine/ui/RectTransform.h"
#include "src/resources/InstanceHandler.h"
#include "src/resources/SpawnPool.h"

#include <algorithm>

namespace Verrow {

namespace {

using TransformList = std::vector<Engine::Ref<Engine::Transform>>;

bool Contains(const TransformList& list, const Engine::Transform* t) {
    if (!t) return false;
    Engine::Ref<Engine::Transform> ref(const_cast<Engine::Transform*>(t));
    return std::find(list.begin(), list.end(), ref) != list.end();
}

// Removes the first match and keeps the order of the rest, which ApplyFifoCap relies on to find
// the oldest instance at the front.
bool Erase(TransformList& list, const Engine::Transform* t) {
    if (!t) return false;
    Engine::Ref<Engine::Transform> ref(const_cast<Engine::Transform*>(t));
    auto it = std::find(list.begin(), list.end(), ref);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

void EraseFromPoolSpawned(SpawnPool* pool, const Engine::Transform* t) {
    if (pool) Erase(pool->_spawned, t);
}

}  // namespace

PrefabPool::PrefabPool(Engine::Transform* prefab_, int32_t prefabPoolId) : PrefabPoolId(prefabPoolId) {
    prefab = prefab_;
    if (prefab_) prefabGO = prefab_->gameObject();
}

// forceLoggingSilent wins over both switches; otherwise either the spawn pool's or this pool's own
// switch is enough.
bool PrefabPool::logMessages() const {
    if (forceLoggingSilent) return false;
    const SpawnPool* pool = spawnPool.Get();
    return (pool && pool->logMessages) || _logMessages;
}

std::string PrefabPool::PoolName() const {
    const SpawnPool* pool = spawnPool.Get();
    return pool ? pool->poolName : std::string();
}

bool PrefabPool::HoldsSpawned(const Engine::Transform* instance) const {
    return Contains(_spawned, instance);
}

bool PrefabPool::HoldsDespawned(const Engine::Transform* instance) const {
    return Contains(_despawned, instance);
}

void PrefabPool::AddPrefabToDic(const std::string& prefabName, Engine::Transform* template_) {
    // AfterInstanceDestroyed erases by the template's own name, so an entry registered under a
    // different name would stay behind.
    if (SpawnPool* pool = spawnPool.Get()) pool->prefabs[prefabName] = template_;
}

// Makes room before a spawn by despawning the oldest spawned instance. With limitAmount 3 and 3
// spawned, the first goes to the end of the despawned list, from which TakeDespawned can reuse it.
// The empty check guards front() when limitAmount is 0 or less.
void PrefabPool::ApplyFifoCap() {
    if (!limitInstances || !limitFIFO || static_cast<int32_t>(_spawned.size()) < limitAmount || _spawned.empty())
        return;
    Engine::Transform* oldest = _spawned.front().Get();
    if (!oldest) {
        _spawned.erase(_spawned.begin());
        return;
    }
    DespawnInstance(oldest, true);
    // DespawnInstance updates only this pool's lists, so the spawn pool's own list needs its own
    // removal.
    EraseFromPoolSpawned(spawnPool.Get(), oldest);
}

Engine::Transform* PrefabPool::TakeDespawned() {
    while (!_despawned.empty()) {
        Engine::Ref<Engine::Transform> first = _despawned.front();
        _despawned.erase(_despawned.begin());
        if (Engine::Transform* t = first.Get()) {
            _spawned.push_back(first);
            return t;
        }
        // Destroyed from outside: dropped, so the spawns after it go on.
        Engine::Console::Error("Make sure you didn't delete a despawned instance directly.");
    }
    return nullptr;
}

Engine::Transform* PrefabPool::SpawnInstance(Engine::Vector3 position, Engine::Quaternion rotation, bool& isNewInstance,
                                             const std::any& userData) {
    isNewInstance = false;
    ApplyFifoCap();
    if (Engine::Transform* t = TakeDespawned()) {
        // Placed before it is activated, so that code run on activation sees the new position and
        // rotation.
        t->SetPosition(position);
        t->SetRotation(rotation);
        t->gameObject()->SetActive(true);
        return t;
    }
    // Stays true even if SpawnNew returns null at the limit or on failure, so the pointer must be
    // checked first.
    isNewInstance = true;
    return SpawnNew(position, rotation, userData);
}

// Reuses a despawned instance where it stands, or returns null; it does not make a new one.
Engine::Transform* PrefabPool::TrySpawnInstance() {
    ApplyFifoCap();
    Engine::Transform* t = TakeDespawned();
    if (t) t->gameObject()->SetActive(true);
    return t;
}

Engine::Transform* PrefabPool::SpawnNew(Engine::Vector3 position, Engine::Quaternion rotation,
                                        const std::any& userData) {
    SpawnPool* pool = spawnPool.Get();
    Engine::GameObject* templateObject = prefabGO.Get();
    if (limitInstances && totalCount() >= limitAmount) {
        if (logMessages())
            Engine::Console::Log("SpawnPool {} ({}): LIMIT REACHED! Not creating new instances! (Returning null)",
                                 PoolName(), templateObject ? templateObject->name() : std::string());
        return nullptr;
    }
    if (!templateObject) {
        Engine::Console::Error("SpawnPool {}: a template pool without a live template cannot make an instance",
                               PoolName());
        return nullptr;
    }
    Engine::Transform* group = pool ? pool->group() : nullptr;
    // A zero position or identity rotation counts as not given and takes the group's value, so a
    // caller cannot ask for exactly the world origin while a group exists.
    if (group && position == Engine::Vector3::zero()) position = group->position();
    if (group && rotation == Engine::Quaternion::identity()) rotation = group->rotation();

    Engine::GameObject* made = InstanceHandler::InstantiatePrefab(*templateObject, position, rotation, userData);
    if (!made) return nullptr;
    Engine::Transform* inst = made->transform();
    // Numbered from the count before this instance is listed: with 4 present, "Item" becomes
    // "Item005". The number follows the current count, so it can recur after instances are
    // destroyed.
    made->SetName(fmt::format("{}{:03d}", made->name(), totalCount() + 1));
    if (pool && group && !pool->dontReparent) {
        const bool isRect = dynamic_cast<Engine::RectTransform*>(inst) != nullptr;
        inst->SetParent(group, !isRect);
        if (pool->matchPoolScale) inst->SetLocalScale(Engine::Vector3::one());
        if (pool->matchPoolLayer) {
            const int layer = pool->gameObject()->layer();
            std::function<void(Engine::GameObject&)> setLayer = [&](Engine::GameObject& go) {
                go.SetLayer(layer);
                for (auto& child : go.transform()->children()) setLayer(*child);
            };
            setLayer(*made);
        }
    }
    _spawned.emplace_back(inst);
    if (logMessages())
        Engine::Console::Log("SpawnPool {} ({}): Spawned new instance '{}'.", PoolName(), templateObject->name(),
                             made->name());
    return inst;
}

// Expects a live instance that is currently spawned: it is appended to the despawned list without
// a check for duplicates. OnDespawned is sent while the object is still active.
void PrefabPool::DespawnInstance(Engine::Transform* instance, bool sendEventMessage) {
    SpawnPool* pool = spawnPool.Get();
    if (logMessages())
        Engine::Console::Log("SpawnPool {} ({}): Despawning '{}'", PoolName(),
                             prefabGO.Get() ? prefabGO->name() : std::string(), instance->name());
    Erase(_spawned, instance);
    _despawned.emplace_back(instance);
    if (sendEventMessage) instance->gameObject()->BroadcastMessage("OnDespawned", pool);
    instance->gameObject()->SetActive(false);
    // cullingActive keeps a single Cull running per pool. With cullAbove 5, a despawn that finds 6
    // instances starts it. shared_from_this requires this pool to be owned by a shared_ptr.
    if (!cullingActive && cullDespawned && totalCount() > cullAbove && pool) {
        cullingActive = true;
        pool->StartRoutine(Cull(shared_from_this()));
    }
}

void PrefabPool::DestroyThroughHook(Engine::Transform* instance) {
    if (instance) InstanceHandler::DestroyInstance(*instance->gameObject());
}

void PrefabPool::AfterInstanceDestroyed() {
    if (totalCount() != 0) return;
    // The name is read for the erase before the template reference is cleared below.
    if (SpawnPool* pool = spawnPool.Get(); pool && prefab.Get()) pool->prefabs.erase(prefab->name());
    prefab = nullptr;
    prefabGO = nullptr;
    if (OnPrefabPoolClear) OnPrefabPoolClear(shared_from_this());
}

void PrefabPool::Release(Engine::Transform* instance) {
    // Deactivated at once, because the plain destroy takes effect only at the end of the frame.
    instance->gameObject()->SetActive(false);
    Erase(_spawned, instance);
    DestroyThroughHook(instance);
    AfterInstanceDestroyed();
}

void PrefabPool::DestroyAllInstances() {
    // The lists are emptied before any hook runs, so a hook that calls back into this pool cannot
    // disturb the loops. The template and OnPrefabPoolClear are left alone here.
    auto despawned = std::move(_despawned);
    auto spawned = std::move(_spawned);
    _despawned.clear();
    _spawned.clear();
    for (auto& t : despawned) DestroyThroughHook(t.Get());
    for (auto& t : spawned) DestroyThroughHook(t.Get());
}

// Holds the pool by shared_ptr, so it stays alive across the waits. With cullAbove 5,
// cullMaxPerPass 10 and 18 instances, enough of them despawned, one pass leaves 8, the next leaves
// 5, and the following check ends the routine.
Engine::Routine PrefabPool::Cull(std::shared_ptr<PrefabPool> self) {
    auto name = [&] { return self->prefabGO.Get() ? self->prefabGO->name() : std::string(); };
    if (self->logMessages())
        Engine::Console::Log("SpawnPool {} ({}): CULLING TRIGGERED! Waiting {}sec to begin checking for despawns...",
                             self->PoolName(), name(), self->cullDelay);
    for (;;) {
        if (self->totalCount() <= self->cullAbove) {
            if (self->logMessages())
                Engine::Console::Log("SpawnPool {} ({}): CULLING FINISHED! Stopping", self->PoolName(), name());
            self->cullingActive = false;
            co_return;
        }
        for (int32_t i = 0; i < self->cullMaxPerPass && self->totalCount() > self->cullAbove; ++i) {
            if (self->_despawned.empty()) {
                if (self->logMessages())
                    Engine::Console::Log("SpawnPool {} ({}): CULLING waiting for despawn. Checking again in {}sec",
                                         self->PoolName(), name(), self->cullDelay);
                break;
            }
            Engine::Ref<Engine::Transform> first = self->_despawned.front();
            // Taken off the list before it is destroyed, so AfterInstanceDestroyed already sees
            // the lower count.
            self->_despawned.erase(self->_despawned.begin());
            const std::string templateName = name();
            self->DestroyThroughHook(first.Get());
            if (self->logMessages())
                Engine::Console::Log("SpawnPool {} ({}): CULLING to {} instances. Now at {}.", self->PoolName(),
                                     templateName, self->cullAbove, self->totalCount());
            self->AfterInstanceDestroyed();
        }
        co_await Engine::WaitForSeconds{static_cast<float>(self->cullDelay)};
    }
}

}  // namespace Verrow
