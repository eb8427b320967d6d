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
// Scripts spell these strings out, here as CS.Quarn.ResourcePool, so changing one breaks the
// scripts that use it while the C++ side still compiles. The specialisations have to stay above
// the binding functions: C++ does not allow one to be declared after the template was already
// instantiated for that type.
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
// A template instance has no plain class name to reuse, so it gets a flat one. It is the only name
// in this block under Engine instead of Quarn.
template <> inline constexpr std::string_view ScriptName<Engine::AsyncOperationHandle<Engine::SceneInstance>> = "Engine.SceneOperationHandle";
// clang-format on
namespace {

// Two forms of Method are used below. The one with the member as template argument works only
// while that name has a single overload; once a class gains a second one, the line stops compiling
// and has to become the form with a static_cast to the exact signature.
void BindPools(Engine::ScriptRegistry& reg) {
    using E = ResourceEntity;
    // Scripts can create entities of their own, and the fields are bound writable, ReferenceCount
    // and LastUseTime included. A script that sets these directly bypasses Spawn and Unspawn.
    BindClass<E>(reg)
        .Constructor<>()
        .Field("ResourceName", &E::ResourceName)
        .Field("Category", &E::Category)
        .Field("IsAssetBundle", &E::IsAssetBundle)
        .Field("Target", &E::Target)
        .Field("LastUseTime", &E::LastUseTime)
        .Field("ReferenceCount", &E::ReferenceCount)
        .Method<&E::Spawn>("Spawn")
        .Method<&E::Unspawn>("Unspawn")
        .Method<&E::GetCanRelease>("GetCanRelease")
        .Method<&E::Release>("Release");

    using R = ResourcePool;
    // The only constructor offered takes a string, so a script cannot make a pool without passing
    // one. Count is a member function bound as a property: scripts read it like a field and cannot
    // call it with arguments.
    BindClass<R>(reg)
        .Constructor<std::string>()
        .Field("PoolName", &R::PoolName)
        .Method<&R::Register>("Register")
        .Method<&R::Spawn>("Spawn")
        .Method<&R::Unspawn>("Unspawn")
        .Method<&R::Release>("Release")
        .Method<&R::ReleaseAll>("ReleaseAll")
        .Method<&R::Find>("Find")
        .Property<&R::Count>("Count");

    using PE = GameObjectPoolEntity;
    // The only class in this file marked as a value type. Script code should not count on two
    // variables sharing one entity, nor on a change to one showing up in the other.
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
    // Spawn and Despawn each have two overloads registered under one script name, told apart by
    // their arguments: Spawn takes a number and one callback, or a string and two callbacks. The
    // casts repeat the full signatures, so a changed parameter type in GameObjectPool fails to
    // compile here and does not silently bind something else. The first argument of the longer
    // Despawn is an unsigned byte, so it holds 0 to 255.
    BindClass<G>(reg)
        .Method("Spawn", static_cast<void (G::*)(int32_t, BaseAction<Engine::Transform*, int32_t>)>(&G::Spawn))
        .Method("Spawn", static_cast<void (G::*)(const std::string&, BaseAction<Engine::Transform*>,
                                                 BaseAction<Engine::GameObject*>)>(&G::Spawn))
        .Method("Despawn", static_cast<void (G::*)(uint8_t, Engine::Transform*)>(&G::Despawn))
        .Method("Despawn", static_cast<void (G::*)(Engine::Transform*)>(&G::Despawn))
        .Method<&G::Release>("Release")
        .Method<&G::Dispose>("Dispose")
        .Method<&G::InstantiateDelegate>("InstantiateDelegate")
        .Method<&G::DestroyDelegate>("DestroyDelegate");

    using P = PoolManager;
    // The three pools are read-only fields: scripts can call into them but not put another object
    // in their place. The intervals, next run times and the remaining containers are writable. No
    // constructor is bound, so scripts work with a manager the host hands them. In the casts, the
    // first parameter of GameObjectSpawn is int64_t while GameObjectPool's Spawn has int32_t, so a
    // cast cannot be copied from one class to the other.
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
        .Method<&P::Init>("Init")
        .Method<&P::OnUpdate>("OnUpdate")
        .Method<&P::Dispose>("Dispose")
        .Method<&P::ReleaseClassObjectPool>("ReleaseClassObjectPool")
        .Method<&P::ReleaseAssetBundlePool>("ReleaseAssetBundlePool")
        .Method<&P::ReleaseAssetPool>("ReleaseAssetPool")
        .Method<&P::CheckAssetBundleIsLock>("CheckAssetBundleIsLock")
        .Method<&P::InitGameObjectPool>("InitGameObjectPool")
        .Method("GameObjectSpawn",
                static_cast<void (P::*)(int64_t, BaseAction<Engine::Transform*, int32_t>)>(&P::GameObjectSpawn))
        .Method("GameObjectSpawn", static_cast<void (P::*)(const std::string&, BaseAction<Engine::Transform*>,
                                                           BaseAction<Engine::GameObject*>)>(&P::GameObjectSpawn))
        .Method("GameObjectDespawn", static_cast<void (P::*)(uint8_t, Engine::Transform*)>(&P::GameObjectDespawn))
        .Method("GameObjectDespawn", static_cast<void (P::*)(Engine::Transform*)>(&P::GameObjectDespawn))
        .Method<&P::RegisterInstanceResource>("RegisterInstanceResource")
        .Method<&P::ReleaseInstanceResource>("ReleaseInstanceResource");
}

void BindLoading(Engine::ScriptRegistry& reg) {
    // With a constructor and both fields, scripts can build classifications of their own. The
    // table AllFilesJson that the key look-ups walk is not bound on AddressableManager, so such an
    // object does not join it by being created.
    BindClass<Classification>(reg)
        .Constructor<>()
        .Field("ClassificationObjects", &Classification::ClassificationObjects)
        .Field("ClassificationKey", &Classification::ClassificationKey);
    using LA = LocalAssetsManager;
    // GetFileBuffer yields an optional, and the bundle loader takes an empty one to mean that the
    // file is not there; script code has to handle that case too.
    BindClass<LA>(reg)
        .Property<&LA::LocalVersionFilePath>("LocalVersionFilePath")
        .Method<&LA::GetVersionFileExists>("GetVersionFileExists")
        .Method<&LA::CheckFileExists>("CheckFileExists")
        .Method<&LA::GetFileBuffer>("GetFileBuffer")
        .Method<&LA::SetResourceVersion>("SetResourceVersion");
    using SA = StreamingAssetsManager;
    BindClass<SA>(reg)
        .Property<&SA::StreamingAssetsPath>("StreamingAssetsPath")
        .Method<&SA::ReadAssetBundle>("ReadAssetBundle");
    // The version lists stay host-side: scripts read entries one name at a time.
    using RM = ResourceManager;
    // The two folder managers are read-only parts of this object, while TotalSize and
    // needDownloadList can be written by scripts. Links, through which the bundle loader reaches
    // the downloader, is left out of the binding.
    BindClass<RM>(reg)
        .Field("TotalSize", &RM::TotalSize)
        .ReadOnlyField("StreamingAssetsManager", &RM::StreamingAssetsManager)
        .ReadOnlyField("LocalAssetsManager", &RM::LocalAssetsManager)
        .Field("needDownloadList", &RM::needDownloadList)
        .Property<&RM::CDNVersion>("CDNVersion")
        .Method<&RM::Init>("Init")
        .Method<&RM::Dispose>("Dispose")
        .Method<&RM::InitStreamingAssetsBundleInfo>("InitStreamingAssetsBundleInfo")
        .Method(
            "GetAssetBundleInfo",
            +[](const RM& self, const std::string& name) -> std::optional<AssetBundleInfoEntity> {
                // The look-up returns a pointer to the manager's own entry, or null for an unknown
                // name. Scripts get a copy in an optional instead: null becomes an empty optional,
                // no script value can dangle when the lists change, and edits to the copy do not
                // reach the list. The leading + turns the lambda into a plain function pointer,
                // which works only while it captures nothing.
                const AssetBundleInfoEntity* entry = self.GetAssetBundleInfo(name);
                return entry ? std::optional<AssetBundleInfoEntity>(*entry) : std::nullopt;
            })
        .Method<&RM::SaveVersion>("SaveVersion")
        .Method<&RM::SetResourceVersion>("SetResourceVersion")
        .Method<&RM::ReadStreamingAssetsBundle>("ReadStreamingAssetsBundle")
        .Method<&RM::GoDown>("GoDown")
        .Method<&RM::QuitDown>("QuitDown");
    using RL = ResourceLoaderManager;
    // AddressableManager::OnUpdate already forwards to this OnUpdate, so a script that calls both
    // runs it twice. UnLoadGameObject is a static member and is bound with Static: it is called on
    // the class, without a manager.
    BindClass<RL>(reg)
        .Method<&RL::Init>("Init")
        .Method<&RL::OnUpdate>("OnUpdate")
        .Method<&RL::Dispose>("Dispose")
        .Method<&RL::InitAssetInfo>("InitAssetInfo")
        .Method(
            "GetAssetEntity",
            +[](const RL& self, AssetCategory category, const std::string& name) -> std::optional<AssetEntity> {
                // Copied for the same reason as the bundle entry above. The key is the category
                // together with the name, so a known name under the wrong category can also come
                // back empty.
                const AssetEntity* entity = self.GetAssetEntity(category, name);
                return entity ? std::optional<AssetEntity>(*entity) : std::nullopt;
            })
        .Method<&RL::LoadAssetBundle>("LoadAssetBundle")
        .Method<&RL::LoadAsset>("LoadAsset")
        .Method<&RL::LoadMainAsset>("LoadMainAsset")
        .Static<&RL::UnLoadGameObject>("UnLoadGameObject");

    // The download operations run as routines; scripts follow them through their callbacks.
    using A = AddressableManager;
    using Keys = std::vector<std::string>;
    // Inside AddressableManager the names ResourceManager and ResourceLoaderManager are its member
    // objects, so &A::ResourceManager is a field and not the class of the same name. PreDic,
    // LoadEffectDic and AddListKeys are not bound; AddListKeys appends to a list passed by
    // reference, and scripts use GetAllKeys, which returns a new one. Its two overloads take one
    // key or two.
    BindClass<A>(reg)
        .Constant("kMaxDepth", A::kMaxDepth)
        .Field("LocalFilePath", &A::LocalFilePath)
        .ReadOnlyField("ResourceManager", &A::ResourceManager)
        .ReadOnlyField("ResourceLoaderManager", &A::ResourceLoaderManager)
        .Method<&A::Init>("Init")
        .Method<&A::OnUpdate>("OnUpdate")
        .Method<&A::Dispose>("Dispose")
        .Method<&A::InitStreamingAssetsBundleInfo>("InitStreamingAssetsBundleInfo")
        .Method<&A::InitAssetInfo>("InitAssetInfo")
        .Method<&A::LoadAssetAsync>("LoadAssetAsync")
        .Static<&A::GetSceneAssetBundlePath>("GetSceneAssetBundlePath")
        .Static<&A::GetLastPathName>("GetLastPathName")
        .Static<&A::GetAllKeysCount>("GetAllKeysCount")
        .Static("GetAllKeys", static_cast<Keys (*)(const std::string&)>(&A::GetAllKeys))
        .Static("GetAllKeys", static_cast<Keys (*)(const std::string&, const std::string&)>(&A::GetAllKeys))
        .Static(
            "GetDownloadSizeAsync",
            +[](Keys keys, BaseAction<int64_t> done) { A::GetDownloadSizeAsync(std::move(keys), std::move(done)); })
        .Static(
            "DownloadDependenciesAsync",
            +[](Keys keys, BaseAction<float> progress, BaseAction<> complete, BaseAction<> failed) {
                // The wrapper discards the RoutineHandle, so scripts need no binding for that type
                // and have nothing to wait on. The complete and failed callbacks have the same
                // type, BaseAction<>, so swapping them would still compile and would report
                // success as failure; keep their order.
                A::DownloadDependenciesAsync(std::move(keys), std::move(progress), std::move(complete),
                                             std::move(failed));
            })
        .Static(
            "DownloadDependenciesAsyncByKey",
            +[](std::string key, BaseAction<float> progress, BaseAction<> complete, BaseAction<> failed) {
                // Takes one key as a string in place of a list; the order of the callbacks is the
                // same as above and matters for the same reason.
                A::DownloadDependenciesAsyncByKey(std::move(key), std::move(progress), std::move(complete),
                                                  std::move(failed));
            });

    // A sheet reaches scripts as a table of its sprites (nil when it failed to load).
    using T = TextureTpSheetManager;
    // LoadSprite and LoadSprite2 are separate names and not overloads, so both fit the short
    // Method form and scripts choose between them by name.
    BindClass<T>(reg)
        .Constant("kFolder", std::string(T::kFolder))
        .Method<&T::Init>("Init")
        .Method<&T::LoadSprite>("LoadSprite")
        .Method<&T::LoadSprite2>("LoadSprite2")
        .Method<&T::ReleaseAtlas>("ReleaseAtlas");

    // A scene detail's handle reads as a copy with its state.
    BindOperationHandle<SceneLoaderRoutine::SceneHandle>(reg);
    using SL = SceneLoaderRoutine;
    // The callbacks are plain writable fields, not arguments of LoadScene. A script that makes its
    // own routine should set them before it starts a load, so that no report comes before its
    // handler is in place. Field names are passed on as they are, m_SceneDetailId with its prefix.
    BindClass<SL>(reg)
        .Constructor<>()
        .Constant("kFolder", std::string(SL::kFolder))
        .Constant("kExtension", std::string(SL::kExtension))
        .Field("OnProgressUpdate", &SL::OnProgressUpdate)
        .Field("OnLoadSceneComplete", &SL::OnLoadSceneComplete)
        .Field("OnUnLoadSceneComplete", &SL::OnUnLoadSceneComplete)
        .Field("m_SceneDetailId", &SL::m_SceneDetailId)
        .Method<&SL::LoadScene>("LoadScene")
        .Method<&SL::UnLoadScene>("UnLoadScene")
        .Method<&SL::Reset>("Reset");

    using S = QuarnSceneManager;
    // CurrSceneEntity is read-only, so scripts can see the current entry but change scenes through
    // LoadScene; HandleList is bound writable.
    BindClass<S>(reg)
        .Field("HandleList", &S::HandleList)
        .ReadOnlyField("CurrSceneEntity", &S::CurrSceneEntity)
        .Method<&S::Init>("Init")
        .Method<&S::Dispose>("Dispose")
        .Method<&S::LoadScene>("LoadScene")
        .Method<&S::OnUpdate>("OnUpdate");
}

}  // namespace

// Entry point for the whole group. A class added here needs two things: a ScriptName
// specialisation at the top and a BindClass chain in one of the two functions called below.
void BindResources(Engine::ScriptRegistry& registry) {
    BindPools(registry);
    BindLoading(registry);
}

}  // namespace Quarn::Script
