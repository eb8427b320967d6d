#pragma once
// AssetLoaderRoutine: loads one asset from a loaded bundle for the loader manager. Pooled. The
// manager polls it every frame; it completes with the asset, or with nothing when the bundle is
// missing or has no such asset.

#include "engine/content/AssetBundle.h"
#include "engine/content/AssetBundleRequests.h"
#include "src/base/BaseAction.h"

#include <memory>
#include <optional>
#include <string>

namespace Quarn {

class AssetLoaderRoutine {
public:
    std::optional<Engine::AssetBundleRequest> m_CurrAssetBundleRequest;
    BaseAction<float> OnAssetUpdate;
    BaseAction<std::shared_ptr<Engine::Object>> OnLoadAssetComplete;
    std::string m_CurrAssetName;

    void LoadAsset(const std::string& assetName, const std::shared_ptr<Engine::AssetBundle>& assetBundle);
    // One poll: progress while the load runs; true once it completed (the callback has run).
    bool UpdateAssetBundleRequest();
    void Reset();

private:
    bool m_NoBundle = false;
};

}  // namespace Quarn
