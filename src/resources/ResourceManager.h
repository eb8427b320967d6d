#pragma once
// ResourceManager: the version lists of versioned bundles and the road that keeps the bundle
// files in the persistent-data folder in step with the content server. Three lists: the one
// packaged with the app, the server's ("VersionFile.bytes" under the channel's source address)
// and the local one (LocalAssetsManager). The addressable manager owns it; only scripts start the
// road (InitStreamingAssetsBundleInfo), the boot scene keeps the catalog.
//
// The road, on the frame clock:
//   1. the packaged list (none: the road goes on without it);
//   2. the server list; a failed GET or a list that cannot be read ends the road with a console
//      error, no event and no procedure change (scripts may start the road again);
//   3. the local list; without one (no file, or a file that cannot be parsed), the packaged list
//      is copied into a new local list with the packaged version;
//   4. no local list: first install of the server's first-data entries, in server order, or the
//      comparison when there are none; local version equal to the server's: Preload at once, no
//      events; otherwise the comparison:
//        a local entry the server no longer has        -> its file is deleted (the entry stays)
//        a local entry with another MD5 (any case)     -> deleted when the packaged copy has the
//                                                         server's MD5, else downloaded
//        a first-data server entry the local list lacks -> downloaded unless the packaged copy is
//                                                         current
//   5. 1201, then the download through GameEntry::Download (1202 with each progress report: files
//      done, files to download, bytes received, bytes to download in the one pooled BaseParams);
//      every finished file is recorded by SaveVersion. When every file is in: the local version
//      becomes the server's, 1203, Preload. An empty download list completes at once.
//      When the downloader gives a file up, the version is not saved and Preload not entered:
//      CheckVersionDownloadFail (1209) goes out with IntParam1 the files given up, IntParam2 the
//      files asked for and StringParam1 their names (one a line), with a console error; the next
//      start compares again.
// Names are checked when each list is read (BundleName.h); deletes stay below the persistent-data
// folder.

#include "src/core/BaseParams.h"
#include "src/core/ManagerBase.h"
#include "src/data/versions/AssetBundleInfoEntity.h"
#include "src/data/versions/AssetBundleVersionList.h"
#include "src/resources/BundleRoadLinks.h"
#include "src/resources/LocalAssetsManager.h"
#include "src/resources/StreamingAssetsManager.h"

#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Quarn {

class ResourceManager : public ManagerBase {
public:
    uint64_t TotalSize = 0;  // not used by the host
    Quarn::StreamingAssetsManager StreamingAssetsManager;
    Quarn::LocalAssetsManager LocalAssetsManager;
    // The list GoDown downloads; nothing in the host fills it.
    std::vector<std::string> needDownloadList;
    // Filled by the composition root (BundleRoadLinks.h).
    BundleRoadLinks Links;

    void Init() override {}
    // Empties the packaged list.
    void Dispose();

    void InitStreamingAssetsBundleInfo();

    // The list of "VersionFile.bytes" bytes (zlib): raises ZlibException when they do not inflate.
    static AssetBundleVersionList GetAssetBundleVersionList(std::span<const uint8_t> bytes, std::string& version);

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
    // Records one downloaded file in the local list and rewrites the local file.
    void SaveVersion(const AssetBundleInfoEntity& entity);
    // Local version := server version, saved to "ResourceVersion".
    void SetResourceVersion();
    const std::string& CDNVersion() const { return m_CDNVersion; }
    void ReadStreamingAssetsBundle(const std::string& fileUrl, StreamingAssetsManager::OnBytes onComplete) {
        StreamingAssetsManager.ReadAssetBundle(fileUrl, std::move(onComplete));
    }
    // 1201, then the download of needDownloadList with the road's callbacks.
    void GoDown();
    void QuitDown() {}

    // Probes: the lists as the road last left them (the local one is null while missing).
    const AssetBundleVersionList& StreamingAssetsVersionDic() const { return m_StreamingAssetsVersionDic; }
    const std::string& StreamingAssetsVersion() const { return m_StreamingAssetsVersion; }
    bool IsExistsStreamingAssetsBundleInfo() const { return m_IsExistsStreamingAssetsBundleInfo; }
    const AssetBundleVersionList* LocalAssetsVersionDic() const {
        return m_LocalAssetsVersionDic ? &*m_LocalAssetsVersionDic : nullptr;
    }
    const std::string& LocalAssetsVersion() const { return m_LocalAssetsVersion; }
    const std::list<std::string>& NeedDownloadList() const { return m_NeedDownloadList; }

private:
    void InitCDNAssetBundleInfo();
    void InitLocalAssetsBundleInfo();
    void CheckVersionChange();
    void DownloadInitResources();
    void BeginCheckVersionChange(bool began);
    void BeginDownloadMulit(std::list<std::string> names);
    void OnDownloadMulitUpdate(int32_t done, int32_t count, uint64_t bytes, uint64_t totalBytes);
    void OnDownloadMulitComplete(uint64_t run);
    void OnDownloadMulitFailed(uint64_t run, const std::vector<std::string>& names);
    const std::shared_ptr<BaseParams>& TakeParams();
    void GiveBackParams();
    bool IsCurrentLocally(const std::string& name) const;

    std::list<std::string> m_NeedDownloadList;
    std::shared_ptr<BaseParams> m_DownloadingParams;
    AssetBundleVersionList m_StreamingAssetsVersionDic;
    std::string m_StreamingAssetsVersion;
    bool m_IsExistsStreamingAssetsBundleInfo = false;
    AssetBundleVersionList m_CNDVersionDic;
    std::string m_CDNVersion;
    std::optional<AssetBundleVersionList> m_LocalAssetsVersionDic;
    std::string m_LocalAssetsVersion;

    uint64_t m_Run = 0;  // the download in flight; its callbacks after it ended are ignored
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};

}  // namespace Quarn
