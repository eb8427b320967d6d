// The resource classes as scripts see them. Maps of the managers (caches, instance records) stay
// host-side; scripts reach their entries through the managers' methods.

#include "src/resources/BindResources.h"

#include "src/base/BindOperationHandle.h"
#include "src/base/ScriptNames.h"
#include "src/data/tables/sys/Sys_SceneEntity.h"
#include "src/resources/AddressableManager.h"
#include "src/resources/Classification.h"
#include "src/resources/GameObjectPool.h"
#include "src/resources/GameObjectPoolEntity.h"
#include "src/resources/PoolManager.h"
#include "src/resources/QuarnSceneManager.h"
#include "src/resources/ResourceEntity.h"
#include "src/resources/ResourceLoaderManager.h"
#include "src/resources/ResourceManager.h"
#include "src/resources/ResourcePool.h"
#include "src/resources/SceneLoaderRoutine.h"
#include "src/resources/TextureTpSheetManager.h"

namespace Quarn::Script {

// The script names of the classes bound here: scripts reach each as CS.<name>.
// clang-format off
template <> inline constexpr std::string_view ScriptName<PoolManager> = "Quarn.PoolManager";
template <> inline constexpr std::string_view ScriptName<ResourcePool> = "Quarn.ResourcePool";
template <> inline constexpr std::string_view ScriptName<ResourceEntity> = "Quarn.ResourceEntity";
template <> inline constexpr std::string_view ScriptName<GameObjectPool> = "Quarn.GameObjectPool";
template <> inline constexpr std::string_view ScriptName<GameObjectPoolEntity> = "Quarn.GameObjectPoolEntity";
template <> inline constexpr std::string_view ScriptName<AddressableManager> = "Quarn.AddressableManager";
template <> inline constexpr std::string_view ScriptName<Classification> = "Quarn.Classification";
template <> inline constexpr std::string_view ScriptName<ResourceManager> = "Quarn.ResourceManager";
template <> inline constexpr std::string_view ScriptName<ResourceLoaderManager> = "Quarn.ResourceLoaderManager";
template <> inline constexpr std::string_view ScriptName<LocalAssetsManager> = "Quarn.LocalAssetsManager";
template <> inline constexpr std::string_view ScriptName<StreamingAssetsManager> = "Quarn.StreamingAssetsManager";
template <> inline constexpr std::string_view ScriptName<TextureTpSheetManager> = "Quarn.TextureTpSheetManager";
template <> inline constexpr std::string_view ScriptName<QuarnSceneManager> = "Quarn.QuarnSceneManager";
template <> inline constexpr std::string_view ScriptName<SceneLoaderRoutine> = "Quarn.SceneLoaderRoutine";
template <> inline constexpr std::string_view ScriptName<Engine::AsyncOperationHandle<Engine::SceneInstance>> = "Engine.SceneOperationHandle";
// clang-format on
namespace {

void BindPools(Engine::ScriptRegistry& reg) {
    using E = ResourceEntity;
    BindClass<E>(reg)
        .Constructor<>()
        .Field("ResourceName", &E::ResourceName)
        .Field("Category", &E::Category)
        .Field("IsAssetBundle", &E::IsAssetBundle)
        .Field("Target", &E::Target)
        .Field("LastUseTime", &E::LastUseTime)
        .Field("ReferenceCount", &E::ReferenceCount)
        .Method("Spawn", &E::Spawn)
        .Method("Unspawn", &E::Unspawn)
        .Method("GetCanRelease", &E::GetCanRelease)
        .Method("Release", &E::Release);

    using R = ResourcePool;
    BindClass<R>(reg)
        .Constructor<std::string>()
        .Field("PoolName", &R::PoolName)
        .Method("Register", &R::Register)
        .Method("Spawn", &R::Spawn)
        .Method("Unspawn", &R::Unspawn)
        .Method("Release", &R::Release)
        .Method("ReleaseAll", &R::ReleaseAll)
        .Method("Find", &R::Find)
        .Property("Count", &R::Count);

    using PE = GameObjectPoolEntity;
    BindClass<PE>(reg)
        .ValueType()
        .Constructor<>()
        .Field("PoolID", &PE::PoolID)
        .Field("PoolName", &PE::PoolName)
        .Field("CullDespawned", &PE::CullDespawned)
        .Field("CullAbove", &PE::CullAbove)
        .Field("CullDelay", &PE::CullDelay)
        .Field("CullMaxPerPass", &PE::CullMaxPerPass);

    using G = GameObjectPool;
    BindClass<G>(reg)
        .Method("Spawn", static_cast<void (G::*)(int32_t, BaseAction<Engine::Transform*, int32_t>)>(&G::Spawn))
        .Method("Spawn", static_cast<void (G::*)(const std::string&, BaseAction<Engine::Transform*>,
                                                 BaseAction<Engine::GameObject*>)>(&G::Spawn))
        .Method("Despawn", static_cast<void (G::*)(uint8_t, Engine::Transform*)>(&G::Despawn))
        .Method("Despawn", static_cast<void (G::*)(Engine::Transform*)>(&G::Despawn))
        .Method("Release", &G::Release)
        .Method("Dispose", &G::Dispose)
        .Method("InstantiateDelegate", &G::InstantiateDelegate)
        .Method("DestroyDelegate", &G::DestroyDelegate);

    using P = PoolManager;
    BindClass<P>(reg)
        .ReadOnlyField("ClassObjectPool", &P::ClassObjectPool)
        .ReadOnlyField("GameObjectPool", &P::GameObjectPool)
        .ReadOnlyField("AssetBundlePool", &P::AssetBundlePool)
        .Field("ReleaseClassObjectInterval", &P::ReleaseClassObjectInterval)
        .Field("ReleaseClassObjectNextRunTime", &P::ReleaseClassObjectNextRunTime)
        .Field("ReleaseAssetBundleInterval", &P::ReleaseAssetBundleInterval)
        .Field("ReleaseAssetBundleNextRunTime", &P::ReleaseAssetBundleNextRunTime)
        .Field("ReleaseAssetInterval", &P::ReleaseAssetInterval)
        .Field("ReleaseAssetNextRunTime", &P::ReleaseAssetNextRunTime)
        .Field("LockedAssetBundle", &P::LockedAssetBundle)
        .Field("GameObjectPoolGroups", &P::GameObjectPoolGroups)
        .Field("PoolParent", &P::PoolParent)
        .Field("FontDic", &P::FontDic)
        .Method("Init", &P::Init)
        .Method("OnUpdate", &P::OnUpdate)
        .Method("Dispose", &P::Dispose)
        .Method("ReleaseClassObjectPool", &P::ReleaseClassObjectPool)
        .Method("ReleaseAssetBundlePool", &P::ReleaseAssetBundlePool)
        .Method("ReleaseAssetPool", &P::ReleaseAssetPool)
        .Method("CheckAssetBundleIsLock", &P::CheckAssetBundleIsLock)
        .Method("InitGameObjectPool", &P::InitGameObjectPool)
        .Method("GameObjectSpawn",
                static_cast<void (P::*)(int64_t, BaseAction<Engine::Transform*, int32_t>)>(&P::GameObjectSpawn))
        .Method("GameObjectSpawn", static_cast<void (P::*)(const std::string&, BaseAction<Engine::Transform*>,
                                                           BaseAction<Engine::GameObject*>)>(&P::GameObjectSpawn))
        .Method("GameObjectDespawn", static_cast<void (P::*)(uint8_t, Engine::Transform*)>(&P::GameObjectDespawn))
        .Method("GameObjectDespawn", static_cast<void (P::*)(Engine::Transform*)>(&P::GameObjectDespawn))
        .Method("RegisterInstanceResource", &P::RegisterInstanceResource)
        .Method("ReleaseInstanceResource", &P::ReleaseInstanceResource);
}

void BindLoading(Engine::ScriptRegistry& reg) {
    BindClass<Classification>(reg)
        .Constructor<>()
        .Field("ClassificationObjects", &Classification::ClassificationObjects)
        .Field("ClassificationKey", &Classification::ClassificationKey);
    using LA = LocalAssetsManager;
    BindClass<LA>(reg)
        .Property("LocalVersionFilePath", &LA::LocalVersionFilePath)
        .Method("GetVersionFileExists", &LA::GetVersionFileExists)
        .Method("CheckFileExists", &LA::CheckFileExists)
        .Method("GetFileBuffer", &LA::GetFileBuffer)
        .Method("SetResourceVersion", &LA::SetResourceVersion);
    using SA = StreamingAssetsManager;
    BindClass<SA>(reg)
        .Property("StreamingAssetsPath", &SA::StreamingAssetsPath)
        .Method("ReadAssetBundle", &SA::ReadAssetBundle);
    // The version lists stay host-side: scripts read entries one name at a time.
    using RM = ResourceManager;
    BindClass<RM>(reg)
        .Field("TotalSize", &RM::TotalSize)
        .ReadOnlyField("StreamingAssetsManager", &RM::StreamingAssetsManager)
        .ReadOnlyField("LocalAssetsManager", &RM::LocalAssetsManager)
        .Field("needDownloadList", &RM::needDownloadList)
        .Property("CDNVersion", &RM::CDNVersion)
        .Method("Init", &RM::Init)
        .Method("Dispose", &RM::Dispose)
        .Method("InitStreamingAssetsBundleInfo", &RM::InitStreamingAssetsBundleInfo)
        .Method(
            "GetAssetBundleInfo",
            +[](const RM& self, const std::string& name) -> std::optional<AssetBundleInfoEntity> {
                const AssetBundleInfoEntity* entry = self.GetAssetBundleInfo(name);
                return entry ? std::optional<AssetBundleInfoEntity>(*entry) : std::nullopt;
            })
        .Method("SaveVersion", &RM::SaveVersion)
        .Method("SetResourceVersion", &RM::SetResourceVersion)
        .Method("ReadStreamingAssetsBundle", &RM::ReadStreamingAssetsBundle)
        .Method("GoDown", &RM::GoDown)
        .Method("QuitDown", &RM::QuitDown);
    using RL = ResourceLoaderManager;
    BindClass<RL>(reg)
        .Method("Init", &RL::Init)
        .Method("OnUpdate", &RL::OnUpdate)
        .Method("Dispose", &RL::Dispose)
        .Method("InitAssetInfo", &RL::InitAssetInfo)
        .Method(
            "GetAssetEntity",
            +[](const RL& self, AssetCategory category, const std::string& name) -> std::optional<AssetEntity> {
                const AssetEntity* entity = self.GetAssetEntity(category, name);
                return entity ? std::optional<AssetEntity>(*entity) : std::nullopt;
            })
        .Method("LoadAssetBundle", &RL::LoadAssetBundle)
        .Method("LoadAsset", &RL::LoadAsset)
        .Method("LoadMainAsset", &RL::LoadMainAsset)
        .Static("UnLoadGameObject", &RL::UnLoadGameObject);

    // The download operations run as routines; scripts follow them through their callbacks.
    using A = AddressableManager;
    using Keys = std::vector<std::string>;
    BindClass<A>(reg)
        .Constant("kMaxDepth", A::kMaxDepth)
        .Field("LocalFilePath", &A::LocalFilePath)
        .ReadOnlyField("ResourceManager", &A::ResourceManager)
        .ReadOnlyField("ResourceLoaderManager", &A::ResourceLoaderManager)
        .Method("Init", &A::Init)
        .Method("OnUpdate", &A::OnUpdate)
        .Method("Dispose", &A::Dispose)
        .Method("InitStreamingAssetsBundleInfo", &A::InitStreamingAssetsBundleInfo)
        .Method("InitAssetInfo", &A::InitAssetInfo)
        .Method("LoadAssetAsync", &A::LoadAssetAsync)
        .Static("GetSceneAssetBundlePath", &A::GetSceneAssetBundlePath)
        .Static("GetLastPathName", &A::GetLastPathName)
        .Static("GetAllKeysCount", &A::GetAllKeysCount)
        .Static("GetAllKeys", static_cast<Keys (*)(const std::string&)>(&A::GetAllKeys))
        .Static("GetAllKeys", static_cast<Keys (*)(const std::string&, const std::string&)>(&A::GetAllKeys))
        .Static(
            "GetDownloadSizeAsync",
            +[](Keys keys, BaseAction<int64_t> done) { A::GetDownloadSizeAsync(std::move(keys), std::move(done)); })
        .Static(
            "DownloadDependenciesAsync",
            +[](Keys keys, BaseAction<float> progress, BaseAction<> complete, BaseAction<> failed) {
                A::DownloadDependenciesAsync(std::move(keys), std::move(progress), std::move(complete),
                                             std::move(failed));
            })
        .Static(
            "DownloadDependenciesAsyncByKey",
            +[](std::string key, BaseAction<float> progress, BaseAction<> complete, BaseAction<> failed) {
                A::DownloadDependenciesAsyncByKey(std::move(key), std::move(progress), std::move(complete),
                                                  std::move(failed));
            });

    // A sheet reaches scripts as a table of its sprites (nil when it failed to load).
    using T = TextureTpSheetManager;
    BindClass<T>(reg)
        .Constant("kFolder", std::string(T::kFolder))
        .Method("Init", &T::Init)
        .Method("LoadSprite", &T::LoadSprite)
        .Method("LoadSprite2", &T::LoadSprite2)
        .Method("ReleaseAtlas", &T::ReleaseAtlas);

    // A scene detail's handle reads as a copy with its state.
    BindOperationHandle<SceneLoaderRoutine::SceneHandle>(reg);
    using SL = SceneLoaderRoutine;
    BindClass<SL>(reg)
        .Constructor<>()
        .Constant("kFolder", std::string(SL::kFolder))
        .Constant("kExtension", std::string(SL::kExtension))
        .Field("OnProgressUpdate", &SL::OnProgressUpdate)
        .Field("OnLoadSceneComplete", &SL::OnLoadSceneComplete)
        .Field("OnUnLoadSceneComplete", &SL::OnUnLoadSceneComplete)
        .Field("m_SceneDetailId", &SL::m_SceneDetailId)
        .Method("LoadScene", &SL::LoadScene)
        .Method("UnLoadScene", &SL::UnLoadScene)
        .Method("Reset", &SL::Reset);

    using S = QuarnSceneManager;
    BindClass<S>(reg)
        .Field("HandleList", &S::HandleList)
        .ReadOnlyField("CurrSceneEntity", &S::CurrSceneEntity)
        .Method("Init", &S::Init)
        .Method("Dispose", &S::Dispose)
        .Method("LoadScene", &S::LoadScene)
        .Method("OnUpdate", &S::OnUpdate);
}

}  // namespace

void BindResources(Engine::ScriptRegistry& registry) {
    BindPools(registry);
    BindLoading(registry);
}

}  // namespace Quarn::Script
