/*
 * Turns requests for bundles and assets into frame-driven loads and hands the results out through
 * callbacks. LoadMainAsset sits on top: it gathers the dependency bundles in a routine, runs one
 * task per bundle through LoadAssetBundle, then goes on to OnMainBundlesLoaded, LoadAsset and
 * OnMainAssetLoaded. Both lower loaders keep a map of waiting callbacks by key and a list of
 * running routines; OnUpdate ticks the routines, and a completion takes its load out of both.
 * LoadMainAsset finds nothing until InitAssetInfo has filled the catalogue. Callbacks that arrive
 * later test m_Alive before they touch the manager.
 */
#include "src/resources/ResourceLoaderManager.h"

#include "engine/core/Console.h"
#include "engine/core/ScriptErrorLog.h"
#include "src/base/codec/CodecExceptions.h"
#include "src/core/ClassObjectPool.h"
#include "src/core/FrameworkSlots.h"
#include "src/core/TaskGroup.h"
#include "src/core/TaskManager.h"
#include "src/core/TaskRoutine.h"
#include "src/data/TableSlots.h"
#include "src/resources/AddressableManager.h"
#include "src/resources/PoolManager.h"
#include "src/resources/ResourceSlots.h"

#include <vector>

namespace Quarn {

namespace {

// The main asset is at depth 0. An asset 64 levels below it still gets its own bundle listed, but
// its dependencies are no longer followed, which bounds the recursion in CollectDepends.
constexpr int kMaxDependDepth = 64;

// Falls back to a fresh object when there is no class-object pool. A pooled object may have been
// used before, so callers clear it or set its fields before relying on them.
template <class T>
std::shared_ptr<T> Take() {
    auto obj = Framework.ClassObjects ? Framework.ClassObjects->Dequeue<T>() : std::make_shared<T>();
    return obj;
}

// Without a class-object pool the reference is simply dropped, which matches the make_shared
// fallback of Take.
template <class T>
void GiveBackObject(std::shared_ptr<T> obj) {
    if (Framework.ClassObjects) Framework.ClassObjects->Enqueue(std::move(obj));
}

ResourceManager* Versions() {
    return Resources.Resource ? &Resources.Resource->ResourceManager : nullptr;
}

// Calls every waiting callback in order; one that raises is logged and the others still run.
template <class List, class Value>
void CallWaiting(const List& waiting, const Value& value, const char* what, const std::string& name) {
    for (const auto& callback : waiting) {
        if (!callback) continue;
        Engine::GuardScript(
            [&] { return fmt::format("ResourceLoaderManager: a callback of the {} \"{}\"", what, name); },
            [&] { callback(value); });
    }
}

// Adds onComplete to the requests waiting for key. True when a load of key is already under way
// (the request joins it); false when this request opened the list and the caller starts the load.
template <class Callback>
bool JoinOrOpen(std::unordered_map<std::string, std::shared_ptr<std::list<Callback>>>& loading, const std::string& key,
                Callback onComplete) {
    // The map entry itself marks a load as under way, so the completion has to erase it; otherwise
    // later requests for the key would join a load that has already ended.
    if (auto it = loading.find(key); it != loading.end()) {
        it->second->push_back(std::move(onComplete));
        return true;
    }
    auto waiting = Take<std::list<Callback>>();
    // The list may come from the pool, and callbacks left in it would be called with this result.
    waiting->clear();
    waiting->push_back(std::move(onComplete));
    loading[key] = std::move(waiting);
    return false;
}

}  // namespace

void ResourceLoaderManager::Init() {
    Engine::Console::Log("ResourceLoaderManager  init");
    m_AssetInfoDic.clear();
    // Gives each defined category an empty table. The loop stops at the first undefined value, so
    // the category numbers must run from 0 without a gap.
    for (int c = 0; IsDefinedAssetCategory(c); ++c) m_AssetInfoDic[static_cast<AssetCategory>(c)];
}

void ResourceLoaderManager::Dispose() {
    m_AssetInfoDic.clear();
    m_AssetBundleLoaderList.clear();
}

void ResourceLoaderManager::UnLoadGameObject(int32_t instanceId) {
    if (Resources.Pool) Resources.Pool->ReleaseInstanceResource(instanceId);
}

// ---- catalogue ----

void ResourceLoaderManager::InitAssetInfo(BaseAction<> initAssetInfoComplete) {
    // Kept in a member because the bytes may arrive in a later callback; ReadAssetInfo calls it,
    // whichever source answered.
    m_InitAssetInfoComplete = std::move(initAssetInfoComplete);
    ResourceManager* versions = Versions();
    if (!versions) {
        Engine::Console::Error("ResourceLoaderManager: no resource manager to read {} with", AssetInfoReader::FileName);
        return;
    }
    Engine::Console::Log("InitAssetInfo初始化资源信息");
    if (auto bytes = versions->LocalAssetsManager.GetFileBuffer(AssetInfoReader::FileName))
        return ReadAssetInfo(*bytes, "the persistent-data folder");
    // m_Alive is owned by the manager alone and expires with it, so a callback that arrives
    // afterwards returns before using the captured this.
    std::weak_ptr<bool> alive = m_Alive;
    versions->ReadStreamingAssetsBundle(
        AssetInfoReader::FileName,
        StreamingAssetsManager::OnBytes::From([this, alive](std::shared_ptr<std::vector<uint8_t>> bytes) {
            if (alive.expired()) return;
            // Null bytes mean that the packaged folder has no such file, and the search goes on to
            // the source address.
            if (bytes) return ReadAssetInfo(*bytes, "the packaged folder");
            Engine::Console::Log("只读区也没有,从CDN读取");
            ResourceManager* v = Versions();
            if (!v || !v->Links.GetBytes) {
                Engine::Console::Error("ResourceLoaderManager: no HTTP manager to fetch {}", AssetInfoReader::FileName);
                return;
            }
            // The file name is appended as it is, so the source address has to end with its own
            // separator.
            const std::string url =
                (v->Links.RealSourceUrl ? v->Links.RealSourceUrl() : std::string()) + AssetInfoReader::FileName;
            v->Links.GetBytes(url, [this, alive, url](bool hasError, std::vector<uint8_t> data,
                                                      const std::string& error) {
                if (alive.expired()) return;
                if (hasError) {
                    Engine::Console::Error(
                        "ResourceLoaderManager: {} could not be fetched ({}); the catalogue is not read", url, error);
                    return;
                }
                ReadAssetInfo(data, url);
            });
        }));
}

void ResourceLoaderManager::ReadAssetInfo(std::span<const uint8_t> bytes, const std::string& from) {
    // Parsed into a local map first, so bytes that cannot be read leave the present catalogue
    // unchanged.
    AssetInfoMap read;
    try {
        read = AssetInfoReader::Read(bytes);
    } catch (const std::exception& e) {
        Engine::Console::Error("ResourceLoaderManager: {} from {} cannot be read: {}", AssetInfoReader::FileName, from,
                               e.what());
        return;
    }
    // Merges instead of replacing: a record with the same category and name is overwritten, and
    // records missing from the new data stay.
    for (auto& [category, records] : read)
        for (auto& [name, entity] : records) m_AssetInfoDic[category][name] = std::move(entity);
    if (!m_InitAssetInfoComplete) return;
    // Called through a copy, because the callback may call InitAssetInfo again and so replace the
    // member while it is running.
    auto done = m_InitAssetInfoComplete;
    Engine::GuardScript("ResourceLoaderManager: the completion of InitAssetInfo", [&] { done(); });
}

const AssetEntity* ResourceLoaderManager::GetAssetEntity(AssetCategory assetCategory,
                                                         const std::string& assetFullName) const {
    // The returned pointer refers into the catalogue and ends when Init or Dispose clears it. Code
    // that needs the record across frames must copy it, as LoadMainAsset does.
    if (auto c = m_AssetInfoDic.find(assetCategory); c != m_AssetInfoDic.end())
        if (auto it = c->second.find(assetFullName); it != c->second.end()) return &it->second;
    Engine::Console::Log("assetFullName=>{0}不存在", assetFullName);
    return nullptr;
}

// ---- bundles ----

void ResourceLoaderManager::LoadAssetBundle(const std::string& assetbundlePath, OnProgress onUpdate,
                                            OnBundle onComplete) {
    if (Resources.Pool)
        if (auto entry = Resources.Pool->AssetBundlePool.Spawn(assetbundlePath)) {
            // The entry of a failed load has no target, so the cast gives null and the caller is
            // answered with null at once, without a new load.
            auto bundle = std::dynamic_pointer_cast<Engine::AssetBundle>(entry->Target);
            // A list of one sends the pooled answer through the same guard and log text as a
            // loaded one. No progress is reported on this path.
            CallWaiting(std::list<OnBundle>{onComplete}, bundle, "bundle", assetbundlePath);
            return;
        }
    // A request that joins gets the completion but no progress, since onUpdate is wired below just
    // for the request that starts the load.
    if (JoinOrOpen(m_LoadingAssetBundle, assetbundlePath, std::move(onComplete))) return;

    auto routine = Take<AssetBundleLoaderRoutine>();
    m_AssetBundleLoaderList.push_back(routine);
    // The routine stores the completion callback, so a strong pointer captured in it would make
    // the routine own itself and never be freed.
    std::weak_ptr<AssetBundleLoaderRoutine> weak = routine;
    std::weak_ptr<bool> alive = m_Alive;
    routine->LoadAssetBundle(assetbundlePath);
    routine->OnAssetBundleCreateUpdate = OnProgress::From([onUpdate, assetbundlePath](float progress) {
        if (onUpdate)
            Engine::GuardScript(
                [&] {
                    return fmt::format("ResourceLoaderManager: the progress of the bundle \"{}\"", assetbundlePath);
                },
                [&] { onUpdate(progress); });
    });
    routine->OnLoadAssetBundleComplete =
        OnBundle::From([this, alive, weak, assetbundlePath](std::shared_ptr<Engine::AssetBundle> bundle) {
            if (auto r = weak.lock(); r && !alive.expired()) OnAssetBundleLoaded(assetbundlePath, r, bundle);
        });
}

void ResourceLoaderManager::OnAssetBundleLoaded(const std::string& path,
                                                const std::shared_ptr<AssetBundleLoaderRoutine>& routine,
                                                const std::shared_ptr<Engine::AssetBundle>& bundle) {
    // Registered before the waiting callbacks run, so a callback that asks for the same path again
    // is answered from the pool.
    if (Resources.Pool) {
        auto entity = Take<ResourceEntity>();
        entity->IsAssetBundle = true;
        entity->Category = AssetCategory::None;
        entity->Target = bundle;
        entity->ResourceName = path;
        Resources.Pool->AssetBundlePool.Register(entity);
    }
    std::shared_ptr<std::list<OnBundle>> waiting;
    // The list is detached and its key erased before any callback runs. A callback that requests
    // the path again then cannot append to the list being walked.
    if (auto it = m_LoadingAssetBundle.find(path); it != m_LoadingAssetBundle.end()) {
        waiting = std::move(it->second);
        m_LoadingAssetBundle.erase(it);
    }
    m_AssetBundleLoaderList.remove(routine);
    // Reset before it is given back, so that the next user does not take over the state of this
    // load.
    routine->Reset();
    GiveBackObject(routine);
    if (!waiting) return;
    CallWaiting(*waiting, bundle, "bundle", path);
    // Drops the callbacks, and whatever they captured, before the list goes to the pool; an idle
    // pooled list would otherwise keep them alive.
    waiting->clear();
    GiveBackObject(waiting);
}

// ---- assets ----

void ResourceLoaderManager::LoadAsset(const std::string& assetName,
                                      const std::shared_ptr<Engine::AssetBundle>& assetBundle, OnProgress onUpdate,
                                      OnAsset onComplete) {
    // The asset name alone is the key. A request that joins waits for the bundle given by the
    // first one, and its own assetBundle is not looked at.
    if (JoinOrOpen(m_LoadingAsset, assetName, std::move(onComplete))) return;

    auto routine = Take<AssetLoaderRoutine>();
    m_AssetLoaderList.push_back(routine);
    // Weak for the same reason as in LoadAssetBundle: the routine owns the callback that refers to
    // it.
    std::weak_ptr<AssetLoaderRoutine> weak = routine;
    std::weak_ptr<bool> alive = m_Alive;
    routine->LoadAsset(assetName, assetBundle);
    routine->OnAssetUpdate = OnProgress::From([onUpdate, assetName](float progress) {
        if (onUpdate)
            Engine::GuardScript(
                [&] { return fmt::format("ResourceLoaderManager: the progress of the asset \"{}\"", assetName); },
                [&] { onUpdate(progress); });
    });
    routine->OnLoadAssetComplete = OnAsset::From([this, alive, weak, assetName](std::shared_ptr<Engine::Object> asset) {
        if (auto r = weak.lock(); r && !alive.expired()) OnAssetLoaded(assetName, r, asset);
    });
}

void ResourceLoaderManager::OnAssetLoaded(const std::string& name, const std::shared_ptr<AssetLoaderRoutine>& routine,
                                          const std::shared_ptr<Engine::Object>& asset) {
    std::shared_ptr<std::list<OnAsset>> waiting;
    // Detached first, as for bundles. Nothing is pooled at this level: a callback that requests
    // the name again starts a new load, and OnMainAssetLoaded does the registering for main
    // assets.
    if (auto it = m_LoadingAsset.find(name); it != m_LoadingAsset.end()) {
        waiting = std::move(it->second);
        m_LoadingAsset.erase(it);
    }
    m_AssetLoaderList.remove(routine);
    routine->Reset();
    GiveBackObject(routine);
    if (!waiting) return;
    CallWaiting(*waiting, asset, "asset", name);
    waiting->clear();
    GiveBackObject(waiting);
}

// ---- main assets ----

void ResourceLoaderManager::CollectDepends(const AssetEntity& entity, MainAssetLoaderRoutine& routine,
                                           std::set<std::pair<AssetCategory, std::string>>& visited, int depth) const {
    // Walks depth first and lists a bundle after those it needs. If the main asset needs A and A
    // needs B, the recursion adds B's bundle, then A's, and LoadMainAsset appends the main bundle:
    // B, A, main.
    if (!entity.DependsAssetList) return;
    if (depth >= kMaxDependDepth) {
        Engine::Console::Error(
            "ResourceLoaderManager: the dependencies of '{}' nest deeper than {}; the deeper ones are skipped",
            entity.AssetFullName, kMaxDependDepth);
        return;
    }
    for (const auto& depend : *entity.DependsAssetList) {
        // Marked before the descent, so a cycle such as A, B, A stops at the second A. An asset
        // reached along two paths is also handled once.
        if (!visited.insert({depend.Category, depend.AssetFullName}).second) continue;
        const AssetEntity* record = GetAssetEntity(depend.Category, depend.AssetFullName);
        if (!record) {
            Engine::Console::Error(
                "ResourceLoaderManager: '{}' depends on '{}', which the catalogue does not have; skipped",
                entity.AssetFullName, depend.AssetFullName);
            continue;
        }
        CollectDepends(*record, routine, visited, depth + 1);  // what it needs loads before it
        // Several assets can share a bundle. The set lets the first one through and the vector
        // keeps the load order, so the bundle is listed once, at its earliest place.
        if (routine.m_DependsAssetBundleNames.insert(record->AssetBundleName).second)
            routine.m_DependsLoadOrder.push_back(record->AssetBundleName);
    }
}

void ResourceLoaderManager::LoadMainAsset(AssetCategory assetCategory, const std::string& assetFullName,
                                          OnEntity onComplete) {
    auto routine = Take<MainAssetLoaderRoutine>();
    routine->Reset();
    routine->m_OnComplete = std::move(onComplete);
    const AssetEntity* entity = GetAssetEntity(assetCategory, assetFullName);
    if (!entity) {
        GiveBack(routine);
        return;
    }
    // A copy, since the loads can span many frames and the catalogue may be cleared or overwritten
    // meanwhile.
    routine->m_CurrAssetEntity = *entity;
    ResourcePool* pool = nullptr;
    if (Resources.Pool)
        if (auto it = Resources.Pool->AssetPool.find(assetCategory); it != Resources.Pool->AssetPool.end())
            pool = it->second.get();
    if (pool)
        if (auto entry = pool->Spawn(assetFullName)) {
            // Taken out before GiveBack resets the routine. Giving the routine back first also
            // lets the callback start another main asset with it.
            auto done = routine->m_OnComplete;
            GiveBack(routine);
            if (done)
                Engine::GuardScript(
                    [&] {
                        return fmt::format("ResourceLoaderManager: the completion of the main asset \"{}\"",
                                           assetFullName);
                    },
                    [&] { done(entry); });
            return;
        }
    // Starts with the main asset itself, so a dependency that leads back to it is not followed.
    std::set<std::pair<AssetCategory, std::string>> visited{{assetCategory, assetFullName}};
    CollectDepends(*entity, *routine, visited, 0);

    if (!Framework.Task) {
        Engine::Console::Error("ResourceLoaderManager: no task manager to load the main asset '{}'", assetFullName);
        GiveBack(routine);
        return;
    }
    auto group = Framework.Task->CreateTaskGroup();
    std::weak_ptr<bool> alive = m_Alive;
    std::vector<std::string> bundles = routine->m_DependsLoadOrder;
    // The main bundle goes last, after everything it depends on.
    bundles.push_back(entity->AssetBundleName);
    for (size_t i = 0; i < bundles.size(); ++i) {
        auto task = Framework.Task->CreateTaskRoutine();
        // The task owns CurrTask, so the callback holds the task weakly to avoid a cycle.
        std::weak_ptr<TaskRoutine> weakTask = task;
        // Decided by position, not by name, because the main bundle can also occur among the
        // dependencies. With two dependencies and the main bundle the size is 3, and index 2 is
        // the main one.
        const bool isMain = i + 1 == bundles.size();
        // The strong capture of routine keeps it alive between frames; no list of the manager
        // holds it.
        task->CurrTask = BaseAction<>::From([this, alive, weakTask, routine, name = bundles[i], isMain] {
            if (alive.expired()) return;
            LoadAssetBundle(name, {},
                            OnBundle::From([weakTask, routine, isMain](std::shared_ptr<Engine::AssetBundle> b) {
                                if (isMain) routine->m_MainAssetBundle = b;
                                // Called for a null bundle too, so a dependency that failed to
                                // load does not hold up the group. A missing main bundle is
                                // noticed later, in OnMainBundlesLoaded.
                                if (auto t = weakTask.lock()) t->Leave();
                            }));
        });
        group->AddTask(task);
    }
    group->OnComplete = BaseAction<>::From([this, alive, routine] {
        if (!alive.expired()) OnMainBundlesLoaded(routine);
    });
    group->Run(false);
}

void ResourceLoaderManager::OnMainBundlesLoaded(const std::shared_ptr<MainAssetLoaderRoutine>& routine) {
    const std::string fullName = routine->m_CurrAssetEntity->AssetFullName;
    if (!routine->m_MainAssetBundle) {
        Engine::Console::Error("ResourceLoaderManager: MainAssetBundle not exists {} (bundle '{}'); no callback",
                               fullName, routine->m_CurrAssetEntity->AssetBundleName);
        GiveBack(routine);
        return;
    }
    std::weak_ptr<bool> alive = m_Alive;
    LoadAsset(fullName, routine->m_MainAssetBundle, {},
              OnAsset::From([this, alive, routine](std::shared_ptr<Engine::Object> asset) {
                  if (!alive.expired()) OnMainAssetLoaded(routine, asset);
              }));
}

void ResourceLoaderManager::OnMainAssetLoaded(const std::shared_ptr<MainAssetLoaderRoutine>& routine,
                                              const std::shared_ptr<Engine::Object>& asset) {
    // A copy, because GiveBack resets the routine while the name is still needed for the guard's
    // message.
    const AssetEntity entity = *routine->m_CurrAssetEntity;
    if (!asset) {
        Engine::Console::Error("ResourceLoaderManager: the main asset '{}' is not in its bundle '{}'; no callback",
                               entity.AssetFullName, entity.AssetBundleName);
        GiveBack(routine);
        return;
    }
    ResourcePool* pool = nullptr;
    if (Resources.Pool)
        if (auto it = Resources.Pool->AssetPool.find(entity.Category); it != Resources.Pool->AssetPool.end())
            pool = it->second.get();
    // Looks in the pool again, because two requests for one asset can both miss it in
    // LoadMainAsset and then share one load. The first to arrive here registers an entry; the
    // second finds that entry and shares it instead of registering another.
    std::shared_ptr<ResourceEntity> entry = pool ? pool->Spawn(entity.AssetFullName) : nullptr;
    if (!entry) {
        entry = Take<ResourceEntity>();
        entry->IsAssetBundle = false;
        entry->Category = entity.Category;
        entry->Target = asset;
        entry->ResourceName = entity.AssetFullName;
        // Without a pool for the category the caller still gets an entry, but it is registered
        // nowhere.
        if (pool) pool->Register(entry);
    }
    routine->m_CurrResourceEntity = entry;
    auto done = routine->m_OnComplete;
    GiveBack(routine);
    if (done)
        Engine::GuardScript(
            [&] {
                return fmt::format("ResourceLoaderManager: the completion of the main asset \"{}\"",
                                   entity.AssetFullName);
            },
            [&] { done(entry); });
}

void ResourceLoaderManager::GiveBack(const std::shared_ptr<MainAssetLoaderRoutine>& routine) {
    // Must come before the enqueue, and callers must have copied whatever they still need from the
    // routine.
    routine->Reset();
    GiveBackObject(routine);
}

// ---- frame ----

void ResourceLoaderManager::OnUpdate() {
    for (auto it = m_AssetBundleLoaderList.begin(); it != m_AssetBundleLoaderList.end(); ++it) {
        auto routine = *it;  // held: its completion takes it off the list
        // The break keeps the iterator valid as well as limiting the work: a completion removes
        // this routine from the list, and advancing from an erased node would be undefined. Three
        // finished bundles therefore take three frames.
        if (routine->UpdateAssetBundleCreateRequest()) break;
    }
    // Runs after the bundles, so an asset load started by a bundle callback above is already
    // ticked in this frame.
    for (auto it = m_AssetLoaderList.begin(); it != m_AssetLoaderList.end(); ++it) {
        auto routine = *it;
        if (routine->UpdateAssetBundleRequest()) break;
    }
}

}  // namespace Quarn
