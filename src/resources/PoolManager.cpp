/*
 * Sets up the host's pools from the settings table and the entry component's fields, then releases
 * them on three independent timers. Init must run before OnUpdate, since it creates the asset
 * pools, reads the intervals and starts the clocks. Spawn and despawn calls are passed straight to
 * GameObjectPool, while resources tied to single instances are kept in a map by instance id until
 * they are released by that id.
 */
#include "src/resources/PoolManager.h"

#include "engine/content/Catalog.h"
#include "engine/core/Console.h"
#include "engine/core/Time.h"
#include "engine/text/AsciiCase.h"
#include "src/core/EventManager.h"
#include "src/core/FrameworkSlots.h"
#include "src/core/ParamsSettings.h"
#include "src/core/SysEventId.h"
#include "src/data/TableSlots.h"
#include "src/resources/ResourceLoaderManager.h"
#include "src/resources/ResourceSlots.h"

namespace Quarn {

namespace {

// Init makes one asset pool per row, so a new category needs a row here. Indexing AssetPool with a
// category that has none would insert a null pool, which ReleaseAssetPool would then call through.
constexpr std::pair<AssetCategory, const char*> kCategories[] = {
    {AssetCategory::None, "None"},
    {AssetCategory::LogViewer, "LogViewer"},
    {AssetCategory::Audio, "Audio"},
    {AssetCategory::CusShaders, "CusShaders"},
    {AssetCategory::DataTable, "DataTable"},
    {AssetCategory::EffectSources, "EffectSources"},
    {AssetCategory::RoleEffectPrefab, "RoleEffectPrefab"},
    {AssetCategory::UIEffectPrefab, "UIEffectPrefab"},
    {AssetCategory::RolePrefab, "RolePrefab"},
    {AssetCategory::RoleSources, "RoleSources"},
    {AssetCategory::Scenes, "Scenes"},
    {AssetCategory::UIFont, "UIFont"},
    {AssetCategory::UIPrefab, "UIPrefab"},
    {AssetCategory::UIimage, "UIimage"},
    {AssetCategory::UIRes, "UIRes"},
    {AssetCategory::xLuaScript, "xLuaScript"},
    {AssetCategory::ItemPre, "ItemPre"},
    {AssetCategory::CharacterPrefabs, "CharacterPrefabs"},
};

// ASCII case folding: bundle names and settings keys are ASCII.
int32_t ReadInterval(const char* key) {
    // Presence is looked up apart from the value so that a missing key can be reported instead of
    // passing as an ordinary 0. A missing settings table leaves present false, so the last line is
    // reached only with settings set.
    const auto& settings = Framework.ParamsSettings;
    bool present = false;
    if (settings)
        for (const auto& row : settings->GradeParams)
            if (Engine::Text::EqualsIgnoreAsciiCase(row.Key, key)) present = true;
    if (!present) {
        Engine::Console::Warning("PoolManager: the settings table has no \"{}\"; it reads 0 (a release every frame)",
                                 key);
        return 0;
    }
    // The value is picked by the device's current grade, so the same key can give different
    // intervals on different devices.
    return settings->GetGradeParamData(key, Framework.CurrDeviceGrade);
}

}  // namespace

PoolManager::PoolManager() = default;

void PoolManager::Init() {
    ReleaseClassObjectInterval = ReadInterval("Pool_ReleaseClassObjectInterval");
    ReleaseAssetBundleInterval = ReadInterval("Pool_ReleaseAssetBundleInterval");
    ReleaseAssetInterval = ReadInterval("Pool_ReleaseAssetInterval");
    for (const auto& [category, name] : kCategories) AssetPool[category] = std::make_unique<ResourcePool>(name);
    // All three clocks start from the same moment, so the first release of each kind comes one
    // full interval after Init and not on the first frame.
    const float now = Engine::Time::time();
    ReleaseClassObjectNextRunTime = now;
    ReleaseAssetBundleNextRunTime = now;
    ReleaseAssetNextRunTime = now;
    InitGameObjectPool();
    // CheckAssetBundleIsLock looks at no more names than are counted here; names appended to
    // LockedAssetBundle after Init stay unlocked until this count is raised too.
    m_LockedAssetBundleLength = static_cast<int32_t>(LockedAssetBundle.size());
    for (const auto& [type, count] : UpperResideCounts) ClassObjectPool.SetResideCount(type, count);
    SetClassObjectResideCount<std::unordered_map<std::string, std::any>>(3);
    SetClassObjectResideCount<AssetBundleLoaderRoutine>(10);
    SetClassObjectResideCount<AssetLoaderRoutine>(10);
    SetClassObjectResideCount<ResourceEntity>(10);
    SetClassObjectResideCount<MainAssetLoaderRoutine>(30);
}

void PoolManager::OnUpdate() {
    const float now = Engine::Time::time();
    // The next due time counts from the frame that ran, not from the planned moment. With an
    // interval of 30 and a last run at 100.0, a frame at 130.0 does nothing, one at 130.02
    // releases, and the next release needs a time above 160.02.
    if (now > ReleaseClassObjectNextRunTime + static_cast<float>(ReleaseClassObjectInterval)) {
        ReleaseClassObjectNextRunTime = now;
        ClassObjectPool.Clear();
    }
    if (now > ReleaseAssetBundleNextRunTime + static_cast<float>(ReleaseAssetBundleInterval)) {
        ReleaseAssetBundleNextRunTime = now;
        AssetBundlePool.Release();
        // framework log (silent): 释放AssetBundle池
    }
    if (now > ReleaseAssetNextRunTime + static_cast<float>(ReleaseAssetInterval)) {
        ReleaseAssetNextRunTime = now;
        // The order matters: the pools drop their entries first, then the scripts get the event
        // and the full collection to drop theirs, and only then does the catalog sweep. Sweeping
        // earlier would still find assets held by those references and leave them loaded.
        ReleaseAssetPool();
        // framework log (silent): 释放Asset池
        if (Framework.Event) Framework.Event->CommonEvent.Dispatch(SysEventId::LuaFullGc);
        if (ScriptFullGc) ScriptFullGc();
        Engine::Catalog::UnloadUnreferencedAssets();
    }
}

void PoolManager::ReleaseAssetPool() {
    for (auto& [category, pool] : AssetPool) pool->Release();
}

void PoolManager::Dispose() {
    ClassObjectPool.Dispose();
    GameObjectPool.Dispose();
}

bool PoolManager::CheckAssetBundleIsLock(const std::string& assetBundleName) const {
    const auto& names = LockedAssetBundle;
    // The bound is the smaller of the list's present size and the count taken at Init, with a
    // negative count read as 0. If the list shrinks from 5 names to 3, only 3 are compared; before
    // Init the count is 0 and no bundle is locked.
    const size_t n = std::min(names.size(), static_cast<size_t>(std::max(m_LockedAssetBundleLength, 0)));
    for (size_t i = 0; i < n; ++i)
        if (Engine::Text::EqualsIgnoreAsciiCase(names[i], assetBundleName)) return true;
    return false;
}

void PoolManager::InitGameObjectPool() {
    // The setup runs as a routine on the host object, so Init may return before the spawn pools
    // are ready.
    Engine::StartRoutine(Framework.Host, GameObjectPool.Init(GameObjectPoolGroups, PoolParent));
}

void PoolManager::GameObjectSpawn(int64_t prefabId, BaseAction<Engine::Transform*, int32_t> onComplete) {
    // The id is narrowed to 32 bits here and in the overload below, so prefab ids must fit
    // int32_t.
    GameObjectPool.Spawn(static_cast<int32_t>(prefabId), std::move(onComplete));
}

void PoolManager::GameObjectSpawn(int64_t prefabId, BaseAction<Engine::Transform*, int32_t> onComplete,
                                  std::function<void()> onFailed) {
    GameObjectPool.Spawn(static_cast<int32_t>(prefabId), std::move(onComplete), std::move(onFailed));
}

void PoolManager::GameObjectSpawn(const std::string& AssetPath, BaseAction<Engine::Transform*> onComplete,
                                  BaseAction<Engine::GameObject*> onLoaded) {
    GameObjectPool.Spawn(AssetPath, std::move(onComplete), std::move(onLoaded));
}

void PoolManager::GameObjectDespawn(uint8_t poolId, Engine::Transform* instance) {
    GameObjectPool.Despawn(poolId, instance);
}

void PoolManager::GameObjectDespawn(Engine::Transform* instance) {
    GameObjectPool.Despawn(instance);
}

void PoolManager::RegisterInstanceResource(int32_t instanceId, std::any resourceEntity) {
    // Registering an id again replaces the earlier entry. The map owns what the std::any holds, so
    // a shared pointer stored here keeps its resource alive until ReleaseInstanceResource.
    m_InstanceResourceDic[instanceId] = std::move(resourceEntity);
}

void PoolManager::ReleaseInstanceResource(int32_t instanceId) {
    // An id that was never registered, or is already released, is ignored.
    m_InstanceResourceDic.erase(instanceId);
}

}  // namespace Quarn
