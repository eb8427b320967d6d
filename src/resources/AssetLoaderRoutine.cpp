/*
 * Starts an asset load on a bundle and, poll by poll, reports its progress and then its result
 * once; a null bundle starts no request, and m_NoBundle makes the next poll complete with nothing.
 */
#include "src/resources/AssetLoaderRoutine.h"

#include "engine/core/Console.h"

namespace Quarn {

void AssetLoaderRoutine::LoadAsset(const std::string& assetName,
                                   const std::shared_ptr<Engine::AssetBundle>& assetBundle) {
    m_CurrAssetName = assetName;
    m_NoBundle = !assetBundle;
    m_CurrAssetBundleRequest.reset();
    if (assetBundle) m_CurrAssetBundleRequest = assetBundle->LoadAssetAsync(assetName);
}

bool AssetLoaderRoutine::UpdateAssetBundleRequest() {
    std::shared_ptr<Engine::Object> asset;
    if (!m_NoBundle) {
        // Idle or already completed. Without m_NoBundle a null bundle would look the same here and
        // never complete.
        if (!m_CurrAssetBundleRequest) return false;
        if (!m_CurrAssetBundleRequest->IsDone()) {
            if (OnAssetUpdate) OnAssetUpdate(m_CurrAssetBundleRequest->progress());
            return false;
        }
        asset = m_CurrAssetBundleRequest->asset();
    }
    if (!asset)
        Engine::Console::Error("ResourceLoaderManager: the asset '{}' did not load{}", m_CurrAssetName,
                               m_NoBundle ? " (no bundle)" : "");
    m_CurrAssetBundleRequest.reset();
    m_NoBundle = false;
    // Copied after the state is cleared, so the callback may call Reset or LoadAsset on this
    // routine.
    auto complete = OnLoadAssetComplete;
    if (complete) complete(asset);
    return true;
}

void AssetLoaderRoutine::Reset() {
    m_CurrAssetBundleRequest.reset();
    OnAssetUpdate = nullptr;
    OnLoadAssetComplete = nullptr;
    m_CurrAssetName.clear();
    m_NoBundle = false;
}

}  // namespace Quarn
