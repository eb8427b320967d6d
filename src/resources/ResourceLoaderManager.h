#pragma once
// ResourceLoaderManager: the asset catalogue ("AssetInfo.bytes") and the loaders of versioned
// bundles, ticked every frame by the addressable manager. Only scripts use it.
//
//   InitAssetInfo(done)        the catalogue from the persistent-data folder, else the packaged
//                              folder, else the channel's source address; done() once it is read
//                              (never when it is found nowhere or does not read)
//   LoadAssetBundle(path, ...) a pooled bundle answers inside the call; otherwise one load per
//                              path however many wait for it, completing in call order with the
//                              bundle or nothing (AssetBundleLoaderRoutine.h); either is pooled
//                              in the bundle pool, so a failed path answers nothing until the
//                              pool lets its entry go
//   LoadAsset(name, bundle, ...)  one load per asset name; no cache
//   LoadMainAsset(category, fullName, done)  the bundles of its dependencies (and of theirs, each
//                              asset visited once, so a cycle ends) one after another, then its
//                              own bundle, then the asset, registered in its category's asset pool
//                              with one user more for this caller. A record missing from the
//                              catalogue, a main bundle or asset that does not load: a console
//                              error and no callback; a dependency without a record is skipped
//                              with a console error.
// Each frame completes at most one bundle load and one asset load. A script callback that raises
// is logged with the bundle or asset it was waiting for, and the others still run.

#include "engine/content/AssetBundle.h"
#include "src/base/BaseAction.h"
#include "src/core/ManagerBase.h"
#include "src/data/versions/AssetInfoReader.h"
#include "src/resources/AssetBundleLoaderRoutine.h"
#include "src/resources/AssetLoaderRoutine.h"
#include "src/resources/MainAssetLoaderRoutine.h"
#include "src/resources/ResourceEntity.h"

#include <cstdint>
#include <list>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>

namespace Quarn {

class ResourceLoaderManager : public ManagerBase {
public:
    using OnProgress = BaseAction<float>;
    using OnBundle = BaseAction<std::shared_ptr<Engine::AssetBundle>>;
    using OnAsset = BaseAction<std::shared_ptr<Engine::Object>>;
    using OnEntity = BaseAction<std::shared_ptr<ResourceEntity>>;

    void Init() override;
    void InitAssetInfo(BaseAction<> initAssetInfoComplete);
    // The catalogue record, or null (logged "assetFullName=>...不存在").
    const AssetEntity* GetAssetEntity(AssetCategory assetCategory, const std::string& assetFullName) const;
    void LoadAssetBundle(const std::string& assetbundlePath, OnProgress onUpdate, OnBundle onComplete);
    void LoadAsset(const std::string& assetName, const std::shared_ptr<Engine::AssetBundle>& assetBundle,
                   OnProgress onUpdate, OnAsset onComplete);
    void LoadMainAsset(AssetCategory assetCategory, const std::string& assetFullName, OnEntity onComplete);
    static void UnLoadGameObject(int32_t instanceId);
    void OnUpdate();
    // Empties the catalogue and the list of bundle loads.
    void Dispose();

    // Probes: the loads in flight.
    size_t LoadingAssetBundleCount() const { return m_AssetBundleLoaderList.size(); }
    size_t LoadingAssetCount() const { return m_AssetLoaderList.size(); }

private:
    void ReadAssetInfo(std::span<const uint8_t> bytes, const std::string& from);
    void OnAssetBundleLoaded(const std::string& path, const std::shared_ptr<AssetBundleLoaderRoutine>& routine,
                             const std::shared_ptr<Engine::AssetBundle>& bundle);
    void OnAssetLoaded(const std::string& name, const std::shared_ptr<AssetLoaderRoutine>& routine,
                       const std::shared_ptr<Engine::Object>& asset);
    void CollectDepends(const AssetEntity& entity, MainAssetLoaderRoutine& routine,
                        std::set<std::pair<AssetCategory, std::string>>& visited, int depth) const;
    void OnMainBundlesLoaded(const std::shared_ptr<MainAssetLoaderRoutine>& routine);
    void OnMainAssetLoaded(const std::shared_ptr<MainAssetLoaderRoutine>& routine,
                           const std::shared_ptr<Engine::Object>& asset);
    void GiveBack(const std::shared_ptr<MainAssetLoaderRoutine>& routine);

    AssetInfoMap m_AssetInfoDic;
    std::list<std::shared_ptr<AssetBundleLoaderRoutine>> m_AssetBundleLoaderList;
    std::list<std::shared_ptr<AssetLoaderRoutine>> m_AssetLoaderList;
    BaseAction<> m_InitAssetInfoComplete;
    std::unordered_map<std::string, std::shared_ptr<std::list<OnBundle>>> m_LoadingAssetBundle;
    std::unordered_map<std::string, std::shared_ptr<std::list<OnAsset>>> m_LoadingAsset;
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace Quarn
