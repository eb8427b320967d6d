#pragma once
// ResourceManager: the manager of the version lists of versioned bundles (the server's list, the
// list packaged with the app and the local one in the persistent-data folder). The addressable
// manager creates it, initialises it and disposes it for the entry component. The boot scene
// loads its content through the catalog; only scripts start the bundle road
// (InitStreamingAssetsBundleInfo).

#include "src/data/versions/AssetBundleInfoEntity.h"
#include "src/data/versions/AssetBundleVersionList.h"

#include <string>
#include <string_view>
#include <utility>

namespace Quarn {

class ResourceManager {
public:
    void Init() {}
    void Dispose() {}
    void InitStreamingAssetsBundleInfo() {}

    // The server's entry for a bundle name, or null before the server list is read or when the
    // list has no such name.
    const AssetBundleInfoEntity* GetAssetBundleInfo(std::string_view assetBundleName) const {
        return m_CNDVersionDic.Find(assetBundleName);
    }
    // What the road does once it has read the server list; tests of the downloader set it directly.
    void SetCDNVersionList(AssetBundleVersionList list, std::string version) {
        m_CNDVersionDic = std::move(list);
        m_CDNVersion = std::move(version);
    }
    const std::string& CDNVersion() const { return m_CDNVersion; }
    // Records one downloaded file in the local list.
    void SaveVersion(const AssetBundleInfoEntity& entity) { m_LocalAssetsVersionDic.Set(entity); }

private:
    AssetBundleVersionList m_CNDVersionDic;
    std::string m_CDNVersion;
    AssetBundleVersionList m_LocalAssetsVersionDic;
};

}  // namespace Quarn
