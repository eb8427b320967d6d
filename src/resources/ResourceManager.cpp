/*
 * Brings the local bundles in line with the server's version list at start-up. Control passes
 * through a chain of callbacks: packaged list, server list, local list, then CheckVersionChange,
 * which picks a first download, a comparison or the preload. Both download paths end in
 * BeginDownloadMulit, whose outcome goes to OnDownloadMulitComplete or OnDownloadMulitFailed.
 * SaveVersion records single files in the local list, and the completion checks the requested
 * names against that list before it stores the new resource version. m_Run ties callbacks to their
 * batch, and one parameter object is shared by the events of a download.
 */
#include "src/resources/ResourceManager.h"

#include "engine/core/Console.h"
#include "engine/text/AsciiCase.h"
#include "src/core/ClassObjectPool.h"
#include "src/core/CommonEvent.h"
#include "src/core/EventManager.h"
#include "src/core/FrameworkSlots.h"
#include "src/core/SysEventId.h"
#include "src/data/versions/BundleName.h"
#include "src/data/versions/VersionFileReader.h"

#include <any>

namespace Quarn {

namespace {

// Parameters travel as a std::any that holds a std::shared_ptr<BaseParams>, so a listener has to
// cast to exactly that type. Without an event manager nothing is sent.
void Dispatch(uint16_t id, const std::shared_ptr<BaseParams>& params = nullptr) {
    if (!Framework.Event) return;
    if (params)
        Framework.Event->CommonEvent.Dispatch(id, std::any(params));
    else
        Framework.Event->CommonEvent.Dispatch(id);
}

// A missing first entry counts as different, so callers can pass the result of Find directly. The
// case of the hex digits does not matter.
bool SameMD5(const AssetBundleInfoEntity* a, const AssetBundleInfoEntity& b) {
    return a && Engine::Text::EqualsIgnoreAsciiCase(a->MD5, b.MD5);
}

}  // namespace

void ResourceManager::Dispose() {
    m_StreamingAssetsVersionDic.Clear();
}

AssetBundleVersionList ResourceManager::GetAssetBundleVersionList(std::span<const uint8_t> bytes,
                                                                  std::string& version) {
    return VersionFileReader::Read(bytes, version);
}

void ResourceManager::InitStreamingAssetsBundleInfo() {
    std::weak_ptr<bool> alive = m_Alive;
    ReadStreamingAssetsBundle(
        VersionFileReader::FileName,
        StreamingAssetsManager::OnBytes::From([this, alive](std::shared_ptr<std::vector<uint8_t>> bytes) {
            if (alive.expired()) return;
            // Cleared before reading, so that a repeated check does not go on with the packaged
            // data of the previous one.
            m_StreamingAssetsVersionDic.Clear();
            m_StreamingAssetsVersion.clear();
            m_IsExistsStreamingAssetsBundleInfo = false;
            if (bytes) {
                try {
                    m_StreamingAssetsVersionDic = GetAssetBundleVersionList(*bytes, m_StreamingAssetsVersion);
                    // Set after the parse has succeeded; InitLocalAssetsBundleInfo relies on it
                    // before it copies the packaged list.
                    m_IsExistsStreamingAssetsBundleInfo = true;
                } catch (const std::exception& e) {
                    Engine::Console::Error(
                        "ResourceManager: the packaged version list cannot be read ({}); the "
                        "update goes on without it",
                        e.what());
                    m_StreamingAssetsVersionDic.Clear();
                    m_StreamingAssetsVersion.clear();
                }
            }
            // Reached with or without a packaged list, since that list merely saves downloads and
            // the server list decides.
            InitCDNAssetBundleInfo();
        }));
}

void ResourceManager::InitCDNAssetBundleInfo() {
    const std::string url = (Links.RealSourceUrl ? Links.RealSourceUrl() : std::string()) + VersionFileReader::FileName;
    if (!Links.GetBytes) {
        Engine::Console::Error("ResourceManager: no HTTP manager to fetch the server version list {}; the update stops",
                               url);
        return;
    }
    std::weak_ptr<bool> alive = m_Alive;
    Links.GetBytes(url, [this, alive, url](bool hasError, std::vector<uint8_t> data, const std::string& error) {
        if (alive.expired()) return;
        if (hasError) {
            Engine::Console::Error(
                "ResourceManager: the server version list {} could not be fetched ({}); the update "
                "stops",
                url, error);
            return;
        }
        try {
            // Read into locals first, so a list that cannot be parsed does not disturb the one
            // held now.
            std::string version;
            AssetBundleVersionList list = GetAssetBundleVersionList(data, version);
            SetCDNVersionList(std::move(list), std::move(version));
        } catch (const std::exception& e) {
            Engine::Console::Error("ResourceManager: the server version list {} cannot be read ({}); the update stops",
                                   url, e.what());
            return;
        }
        // Outside the try block, so an exception from the later steps is not logged as an
        // unreadable server list.
        InitLocalAssetsBundleInfo();
    });
}

void ResourceManager::InitLocalAssetsBundleInfo() {
    m_LocalAssetsVersionDic.reset();
    m_LocalAssetsVersion.clear();
    if (LocalAssetsManager.GetVersionFileExists())
        m_LocalAssetsVersionDic = LocalAssetsManager.GetAssetBundleVersionList(m_LocalAssetsVersion);
    // With no local list, the packaged bundles count as the installed state. The copy is saved as
    // the local list, and the comparison then covers what changed since the package instead of a
    // full first download.
    if (!m_LocalAssetsVersionDic && m_IsExistsStreamingAssetsBundleInfo) {
        AssetBundleVersionList copy;
        for (const auto& entry : m_StreamingAssetsVersionDic) copy.Set(entry);
        m_LocalAssetsVersionDic = std::move(copy);
        LocalAssetsManager.SaveVersionFile(*m_LocalAssetsVersionDic);
        m_LocalAssetsVersion = m_StreamingAssetsVersion;
        LocalAssetsManager.SetResourceVersion(m_LocalAssetsVersion);
    }
    CheckVersionChange();
}

void ResourceManager::CheckVersionChange() {
    if (!m_LocalAssetsVersionDic) {
        DownloadInitResources();
    } else if (m_LocalAssetsVersion.empty() || m_LocalAssetsVersion != m_CDNVersion) {
        BeginCheckVersionChange(false);
    } else if (Links.EnterPreload) {
        Links.EnterPreload();
    }
}

void ResourceManager::DownloadInitResources() {
    Dispatch(SysEventId::CheckVersionBeginDownload);
    TakeParams();
    m_NeedDownloadList.clear();
    // A first install fetches just the entries marked as first data.
    for (const auto& entry : m_CNDVersionDic)
        if (entry.IsFirstData) m_NeedDownloadList.push_back(entry.AssetBundleName);
    if (!m_NeedDownloadList.empty())
        BeginDownloadMulit(m_NeedDownloadList);
    else
        BeginCheckVersionChange(true);
}

void ResourceManager::BeginCheckVersionChange(bool began) {
    TakeParams();
    static const AssetBundleVersionList kEmpty;
    // Without a local list the comparison runs against an empty one, so nothing is deleted or
    // changed and the first-data entries are looked at as new.
    const AssetBundleVersionList& local = m_LocalAssetsVersionDic ? *m_LocalAssetsVersionDic : kEmpty;

    std::vector<std::string> deletes, changed;
    std::list<std::string> downloads;
    // Example: the server has A unchanged and B with a new MD5, and no longer lists C. C is
    // deleted. B's local file is deleted if the packaged B already has the new MD5, otherwise B is
    // downloaded.
    for (const auto& entry : local) {
        const AssetBundleInfoEntity* server = m_CNDVersionDic.Find(entry.AssetBundleName);
        if (!server)
            deletes.push_back(entry.AssetBundleName);
        else if (!SameMD5(server, entry))
            changed.push_back(entry.AssetBundleName);
    }
    for (const auto& name : changed) {
        // The server lookup cannot be null here, because changed holds names that were found in
        // the server list above.
        if (SameMD5(m_StreamingAssetsVersionDic.Find(name), *m_CNDVersionDic.Find(name)))
            deletes.push_back(name);  // the packaged copy is current
        else
            downloads.push_back(name);
    }
    for (const auto& name : deletes) LocalAssetsManager.DeleteFile(name);
    for (const auto& entry : m_CNDVersionDic) {
        // New bundles are fetched here if they are first data; other new ones are left out of this
        // download. A packaged copy with the same MD5 also makes the download unnecessary.
        if (!entry.IsFirstData || local.Contains(entry.AssetBundleName)) continue;
        if (SameMD5(m_StreamingAssetsVersionDic.Find(entry.AssetBundleName), entry)) continue;
        downloads.push_back(entry.AssetBundleName);
    }
    // The first install that found no first-data entry has announced the download already.
    if (!began) Dispatch(SysEventId::CheckVersionBeginDownload);
    // The member keeps the names for the check at completion, while the local list is moved into
    // the download.
    m_NeedDownloadList = downloads;
    BeginDownloadMulit(std::move(downloads));
}

void ResourceManager::GoDown() {
    Dispatch(SysEventId::CheckVersionBeginDownload);
    TakeParams();
    m_NeedDownloadList.assign(needDownloadList.begin(), needDownloadList.end());
    BeginDownloadMulit(m_NeedDownloadList);
}

void ResourceManager::BeginDownloadMulit(std::list<std::string> names) {
    // Each batch gets a new number. If batch 2 starts while batch 1 is running, late callbacks of
    // batch 1 still carry 1 and are ignored.
    const uint64_t run = ++m_Run;
    // Nothing to fetch counts as success, so the new resource version is still stored and the
    // preload entered.
    if (names.empty()) {
        OnDownloadMulitComplete(run);
        return;
    }
    if (!Links.BeginDownloadMulit) {
        Engine::Console::Error("ResourceManager: no downloader for {} bundle files", names.size());
        OnDownloadMulitFailed(run, std::vector<std::string>(names.begin(), names.end()));
        return;
    }
    std::weak_ptr<bool> alive = m_Alive;
    Links.BeginDownloadMulit(
        names,
        BaseAction<int32_t, int32_t, uint64_t, uint64_t>::From(
            [this, alive, run](int32_t done, int32_t count, uint64_t bytes, uint64_t totalBytes) {
                if (!alive.expired() && run == m_Run) OnDownloadMulitUpdate(done, count, bytes, totalBytes);
            }),
        BaseAction<>::From([this, alive, run] {
            if (!alive.expired()) OnDownloadMulitComplete(run);
        }),
        BaseAction<std::vector<std::string>>::From([this, alive, run](std::vector<std::string> failed) {
            if (!alive.expired()) OnDownloadMulitFailed(run, failed);
        }));
}

void ResourceManager::OnDownloadMulitUpdate(int32_t done, int32_t count, uint64_t bytes, uint64_t totalBytes) {
    // The same object is refilled for each update, so a listener that needs the numbers later must
    // copy them.
    const auto& params = TakeParams();
    params->IntParam1 = done;
    params->IntParam2 = count;
    params->ULongParam1 = bytes;
    params->ULongParam2 = totalBytes;
    Dispatch(SysEventId::CheckVersionDownloadUpdate, params);
}

bool ResourceManager::IsCurrentLocally(const std::string& name) const {
    const AssetBundleInfoEntity* server = m_CNDVersionDic.Find(name);
    // A name the server does not list counts as current, as there is no MD5 to compare it with.
    return !server || (m_LocalAssetsVersionDic && SameMD5(m_LocalAssetsVersionDic->Find(name), *server));
}

void ResourceManager::OnDownloadMulitComplete(uint64_t run) {
    if (run != m_Run) return;
    // A completion is trusted only as far as SaveVersion recorded the files: one the downloader
    // did not record is given up.
    std::vector<std::string> missing;
    for (const auto& name : m_NeedDownloadList)
        if (!IsCurrentLocally(name)) missing.push_back(name);
    if (!missing.empty()) {
        OnDownloadMulitFailed(run, missing);
        return;
    }
    // Ends the batch, so a second completion or a late failure with the old number does nothing.
    ++m_Run;
    // Stored after the check of the files. An update that stops earlier keeps the old version and
    // is compared again at the next start.
    SetResourceVersion();
    Dispatch(SysEventId::CheckVersionDownloadComplete);
    GiveBackParams();
    if (Links.EnterPreload) Links.EnterPreload();
}

void ResourceManager::OnDownloadMulitFailed(uint64_t run, const std::vector<std::string>& names) {
    if (run != m_Run) return;
    ++m_Run;
    std::string lines, listed;
    // Builds two forms of the names: a and b become two lines for the event and "a, b" for the
    // log.
    for (const auto& name : names) {
        lines += (lines.empty() ? "" : "\n") + name;
        listed += (listed.empty() ? "" : ", ") + name;
    }
    Engine::Console::Error(
        "ResourceManager: {} of {} bundle files were not downloaded; the resource version is not saved and the "
        "next start compares again: {}",
        names.size(), m_NeedDownloadList.size(), listed);
    const auto& params = TakeParams();
    // The object may still hold the numbers of the last progress update, which must not reach the
    // failure event.
    params->Reset();
    params->IntParam1 = static_cast<int32_t>(names.size());
    params->IntParam2 = static_cast<int32_t>(m_NeedDownloadList.size());
    params->StringParam1 = std::move(lines);
    Dispatch(SysEventId::CheckVersionDownloadFail, params);
    GiveBackParams();
}

void ResourceManager::SaveVersion(const AssetBundleInfoEntity& entity) {
    // A refused entry changes neither the list nor the file. If the server lists that name, the
    // completion then finds it missing and reports the batch as failed.
    if (std::string why; !BundleName::IsValid(entity.AssetBundleName, &why)) {
        Engine::Console::Error("ResourceManager: SaveVersion of '{}' refused: {}", entity.AssetBundleName, why);
        return;
    }
    if (!m_LocalAssetsVersionDic) m_LocalAssetsVersionDic.emplace();
    m_LocalAssetsVersionDic->Set(entity);
    // Written after each recorded bundle, so files finished before an interruption are known at
    // the next start and need not be fetched again.
    LocalAssetsManager.SaveVersionFile(*m_LocalAssetsVersionDic);
}

void ResourceManager::SetResourceVersion() {
    m_LocalAssetsVersion = m_CDNVersion;
    LocalAssetsManager.SetResourceVersion(m_LocalAssetsVersion);
}

// Hands out one object until GiveBackParams is called. It is reset when taken, because a pooled
// one may carry old values.
const std::shared_ptr<BaseParams>& ResourceManager::TakeParams() {
    if (!m_DownloadingParams) {
        m_DownloadingParams =
            Framework.ClassObjects ? Framework.ClassObjects->Dequeue<BaseParams>() : std::make_shared<BaseParams>();
        m_DownloadingParams->Reset();
    }
    return m_DownloadingParams;
}

void ResourceManager::GiveBackParams() {
    if (m_DownloadingParams && Framework.ClassObjects) Framework.ClassObjects->Enqueue(m_DownloadingParams);
    // Dropped even without a pool, so the next TakeParams starts with another reset object.
    m_DownloadingParams.reset();
}

}  // namespace Quarn
