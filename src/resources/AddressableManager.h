#pragma once
// AddressableManager (GameEntry::Resource): loading by content address for the host and the
// scripts.
//  - Object templates through a cache kept for the life of the app: a cached address calls back
//    inside the call; a failed load's empty result is cached too.
//  - Key lists gathered from the classification table AllFilesJson (filled by the boot scene):
//    a classification's own keys, then its children's, depth first, duplicates kept. A child
//    already on the current path (a cycle) or a tree deeper than kMaxDepth is skipped with one
//    console error. Names with no entry contribute nothing.
//  - The download size of keys and the download of what keys depend on, with percent reports
//    once per frame and completion or failure callbacks. Their catalog handles are released once
//    the callbacks ran. These statics work before any manager exists.
// It owns the managers of versioned bundles (ResourceManager, ResourceLoaderManager).

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "src/base/BaseAction.h"
#include "src/core/ManagerBase.h"
#include "src/resources/Classification.h"
#include "src/resources/ResourceLoaderManager.h"
#include "src/resources/ResourceManager.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Quarn {

class AddressableManager : public ManagerBase {
public:
    static constexpr int kMaxDepth = 64;

    std::string LocalFilePath;
    Quarn::ResourceManager ResourceManager;
    Quarn::ResourceLoaderManager ResourceLoaderManager;
    std::unordered_map<std::string, std::shared_ptr<Engine::GameObject>> PreDic;
    static inline std::shared_ptr<Classification::Table> AllFilesJson;

    void Init() override;
    void OnUpdate() { ResourceLoaderManager.OnUpdate(); }
    void Dispose() { ResourceManager.Dispose(); }

    void InitStreamingAssetsBundleInfo() { ResourceManager.InitStreamingAssetsBundleInfo(); }
    void InitAssetInfo(BaseAction<> initAssetInfoComplete) {
        ResourceLoaderManager.InitAssetInfo(std::move(initAssetInfoComplete));
    }
    void LoadAssetAsync(const std::string& str, BaseAction<std::string, Engine::GameObject*> onComplete);
    std::unordered_map<std::string, std::shared_ptr<Engine::GameObject>>& LoadEffectDic() { return PreDic; }
    // "download/scenes/<name in ASCII lower case>.assetbundle"
    static std::string GetSceneAssetBundlePath(const std::string& sceneName);
    // The text after the last '/', the whole path without one.
    static std::string GetLastPathName(const std::string& path);

    static int32_t GetAllKeysCount(const std::string& key);
    static std::vector<std::string> GetAllKeys(const std::string& key);
    static std::vector<std::string> GetAllKeys(const std::string& key1, const std::string& key2);
    static void AddListKeys(const std::string& key, std::vector<std::string>& list);

    // The three operations run as routines; the handle is done once the callbacks ran.
    static Engine::RoutineHandle GetDownloadSizeAsync(std::vector<std::string> keys,
                                                      BaseAction<int64_t> getDownSizeCallBack);
    static Engine::RoutineHandle DownloadDependenciesAsync(std::vector<std::string> keys,
                                                           BaseAction<float> downloadProgress,
                                                           BaseAction<> downloadComplete, BaseAction<> downLoadFaile);
    static Engine::RoutineHandle DownloadDependenciesAsyncByKey(std::string key, BaseAction<float> downloadProgress,
                                                                BaseAction<> downloadComplete,
                                                                BaseAction<> downLoadFaile);

private:
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);

    static Engine::Routine DownloadDependencies(std::vector<std::string> keys, BaseAction<float> downloadProgress,
                                                BaseAction<> downloadComplete, BaseAction<> downLoadFaile);
};

}  // namespace Quarn
