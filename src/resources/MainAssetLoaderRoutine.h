#pragma once
// MainAssetLoaderRoutine: one main-asset load of the loader manager (pooled): the asset's
// catalogue record, the bundles it needs (its dependencies', each once, in load order), the main
// bundle once loaded and the caller's callback.

#include "engine/content/AssetBundle.h"
#include "src/base/BaseAction.h"
#include "src/data/versions/AssetEntity.h"
#include "src/resources/ResourceEntity.h"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Quarn {

class MainAssetLoaderRoutine {
public:
    std::optional<AssetEntity> m_CurrAssetEntity;
    std::shared_ptr<ResourceEntity> m_CurrResourceEntity;
    BaseAction<std::shared_ptr<ResourceEntity>> m_OnComplete;
    std::shared_ptr<Engine::AssetBundle> m_MainAssetBundle;
    std::set<std::string> m_DependsAssetBundleNames;
    std::vector<std::string> m_DependsLoadOrder;  // the same names, in the order they load

    void Reset() {
        m_CurrAssetEntity.reset();
        m_CurrResourceEntity.reset();
        m_OnComplete = nullptr;
        m_MainAssetBundle.reset();
        m_DependsAssetBundleNames.clear();
        m_DependsLoadOrder.clear();
    }
};

}  // namespace Quarn
