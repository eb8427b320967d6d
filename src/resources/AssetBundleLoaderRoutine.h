#pragma once
// AssetBundleLoaderRoutine: loads one versioned bundle for the loader manager. Pooled.
//
// Source, in order: the persistent-data file itself when its version entry is not scrambled;
// else its bytes from the persistent-data folder, the packaged folder, or a download through
// GameEntry::Download followed by the downloaded file; bytes are unscrambled (SecurityUtil::Xor)
// when the entry says so, then loaded from memory. A name without a version entry is read as not
// scrambled from the persistent-data or packaged folder and never downloaded (the downloader
// knows only the server's names). A name that is no bundle name, a bundle found nowhere, a
// download given up or a bundle that does not load completes with no bundle and a console error.
// The manager polls the routine every frame (UpdateAssetBundleCreateRequest); the completion
// comes from that poll, never inside LoadAssetBundle.

#include "engine/content/AssetBundle.h"
#include "engine/content/AssetBundleRequests.h"
#include "src/base/BaseAction.h"
#include "src/data/versions/AssetBundleInfoEntity.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Quarn {

class AssetBundleLoaderRoutine : public std::enable_shared_from_this<AssetBundleLoaderRoutine> {
public:
    std::optional<AssetBundleInfoEntity> m_CurrAssetBundleInfo;
    std::optional<Engine::AssetBundleCreateRequest> m_CurrAssetBundleCreateRequest;
    BaseAction<float> OnAssetBundleCreateUpdate;
    BaseAction<std::shared_ptr<Engine::AssetBundle>> OnLoadAssetBundleComplete;

    void LoadAssetBundle(const std::string& assetBundlePath);
    // One poll: progress while the load runs; true once it completed (the callback has run).
    bool UpdateAssetBundleCreateRequest();
    void Reset();

    const std::string& AssetBundlePath() const { return m_Path; }

private:
    void LoadFromBytes(std::vector<uint8_t> bytes);
    void ReadPackaged();
    void Download();
    void Fail(std::string why);
    template <class F>
    auto Later(F f);  // f runs only while this use of the routine lasts

    std::string m_Path;
    std::string m_Failure;  // set: completes with no bundle at the next poll
    bool m_Failed = false;
    uint64_t m_Use = 0;
};

}  // namespace Quarn
