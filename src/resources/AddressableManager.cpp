/*
 * Gathers content keys from the classification table and runs catalog loads, size queries and
 * downloads on them. KeyWalk serves both the counts and the lists, and ByKey passes such a list on
 * to DownloadDependencies. The walk reads the static AllFilesJson, so the table has to be set
 * before a classification name can give keys. The downloads and size queries are routines that
 * report through callbacks and need no manager, while LoadAssetAsync works on one manager's PreDic
 * and checks m_Alive before its completion touches it.
 */
#include "src/resources/AddressableManager.h"

#include "engine/content/Catalog.h"
#include "engine/core/Application.h"
#include "engine/core/Console.h"

#include <algorithm>

namespace Quarn {

namespace {

// The depth-first walk shared by the count and the list: names on the current path are kept so
// that a cycle ends, and a duplicate reached through another parent is walked again.
class KeyWalk {
public:
    // A null list makes the walk count without collecting. With log off the walk stays silent,
    // which lets a sizing pass run ahead of the real one without reporting the same problem twice.
    KeyWalk(std::vector<std::string>* list, bool log) : m_List(list), m_Log(log) {}

    // Returns the number of keys under the name, equal to the number appended when there is a
    // list. If "Common" holds a and b and has the child "UI" holding c, the count starts at 2, the
    // call for "UI" adds 1, and the list reads a, b, c.
    int32_t Walk(const std::string& name) {
        const auto& table = AddressableManager::AllFilesJson;
        if (!table) return 0;
        auto it = table->find(name);
        if (it == table->end()) return 0;
        // Only ancestors are on the path. A to B to A stops at the second A, while a child named
        // by both B and C is counted under each.
        if (std::find(m_Path.begin(), m_Path.end(), name) != m_Path.end())
            return Skip(fmt::format("classification \"{}\" reaches itself; the repeat is skipped", name));
        // The path size is the number of ancestors: the first name is entered with 0, so 64 levels
        // are walked and the 65th is skipped. This also bounds the recursion.
        if (static_cast<int>(m_Path.size()) >= AddressableManager::kMaxDepth)
            return Skip(fmt::format("classification \"{}\" is nested deeper than {}; skipped", name,
                                    AddressableManager::kMaxDepth));
        const Classification& c = it->second;
        int32_t count = static_cast<int32_t>(c.ClassificationObjects.size());
        if (m_List) m_List->insert(m_List->end(), c.ClassificationObjects.begin(), c.ClassificationObjects.end());
        m_Path.push_back(name);
        for (const auto& child : c.ClassificationKey) count += Walk(child);
        // Without this removal a later sibling's branch that names the same classification would
        // be taken for a cycle.
        m_Path.pop_back();
        return count;
    }

private:
    // The 0 lets a skipped branch add nothing to the caller's sum. One KeyWalk reports its first
    // problem and drops the later ones.
    int32_t Skip(std::string what) {
        if (m_Log && !m_Logged) Engine::Console::Error("classification list: {}", what);
        m_Logged = true;
        return 0;
    }

    std::vector<std::string>* m_List;
    bool m_Log;
    bool m_Logged = false;
    std::vector<std::string> m_Path;
};

// The keys come by value because the routine outlives the caller's statement. A failed query is
// logged and the callback is not called, so a caller must not wait for it.
Engine::Routine DownloadSize(std::vector<std::string> keys, BaseAction<int64_t> callback) {
    auto op = Engine::Catalog::GetDownloadSizeAsync(keys);
    auto done = Engine::WaitFor(op);
    co_await done;
    // Status, size and error text are copied out first, since the handle is not to be read after
    // its release.
    const bool ok = op.Status() == Engine::AsyncOperationStatus::Succeeded;
    const int64_t size = op.DownloadSize();
    const std::string error = op.ErrorText();
    Engine::Catalog::Release(op);
    if (!ok) {
        Engine::Console::Error("download size query failed: {}", error);
        co_return;
    }
    if (callback) callback(size);
}

// The download routine arrives as a pointer because DownloadDependencies is private to the class
// and cannot be named from this free function.
Engine::Routine ByKey(std::string key, BaseAction<float> progress, BaseAction<> complete, BaseAction<> fail,
                      Engine::Routine (*download)(std::vector<std::string>, BaseAction<float>, BaseAction<>,
                                                  BaseAction<>)) {
    const auto& table = AddressableManager::AllFilesJson;
    // A missing table is treated like an unknown key and ends in the fail callback. A known
    // classification without keys passes and starts a download with an empty list.
    if (!table || !table->count(key)) {
        Engine::Console::Log("没有找到key:{}", key);
        if (fail) fail();
        co_return;
    }
    co_await download(AddressableManager::GetAllKeys(key), std::move(progress), std::move(complete), std::move(fail));
}

}  // namespace

void AddressableManager::Init() {
    LocalFilePath = Engine::Application::persistentDataPath();
    ResourceManager.Init();
    ResourceLoaderManager.Init();
    Engine::Catalog::SetBackgroundLoadingPriority(Engine::ThreadPriority::High);
}

void AddressableManager::LoadAssetAsync(const std::string& str,
                                        BaseAction<std::string, Engine::GameObject*> onComplete) {
    if (auto it = PreDic.find(str); it != PreDic.end()) {
        if (onComplete) onComplete(str, it->second.get());
        return;
    }
    // The weak pointer expires with the manager, so a load that completes later returns before it
    // uses the captured this.
    std::weak_ptr<bool> self = m_Alive;
    auto handle = Engine::Catalog::LoadAssetAsync<Engine::GameObject>(str);
    handle.Completed([this, self, str, onComplete](const Engine::AsyncOperationHandle<Engine::GameObject>& done) {
        if (self.expired()) return;
        auto result = done.Result();
        // Stored before the callback runs, so a callback asking for the same address finds it in
        // the cache. The entry also keeps the object alive behind the raw pointer handed out.
        PreDic[str] = result;
        if (onComplete) onComplete(str, result.get());
    });
}

std::string AddressableManager::GetSceneAssetBundlePath(const std::string& sceneName) {
    std::string lower = sceneName;
    // Shifts A to Z by 32 and leaves other bytes alone, so UTF-8 names stay intact: "MainCity"
    // gives "download/scenes/maincity.assetbundle".
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    return "download/scenes/" + lower + ".assetbundle";
}

std::string AddressableManager::GetLastPathName(const std::string& path) {
    // "a/b/c" gives "c", and a path ending in '/' gives an empty string.
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

int32_t AddressableManager::GetAllKeysCount(const std::string& key) {
    return KeyWalk(nullptr, true).Walk(key);
}

std::vector<std::string> AddressableManager::GetAllKeys(const std::string& key) {
    std::vector<std::string> list;
    // The silent walk yields the exact size, so the second walk appends without reallocating and
    // does the reporting.
    list.reserve(static_cast<size_t>(KeyWalk(nullptr, false).Walk(key)));
    AddListKeys(key, list);
    return list;
}

std::vector<std::string> AddressableManager::GetAllKeys(const std::string& key1, const std::string& key2) {
    std::vector<std::string> list;
    // Each name gets its own walk, so a key reachable from both names is counted and listed twice.
    list.reserve(static_cast<size_t>(KeyWalk(nullptr, false).Walk(key1) + KeyWalk(nullptr, false).Walk(key2)));
    AddListKeys(key1, list);
    AddListKeys(key2, list);
    return list;
}

void AddressableManager::AddListKeys(const std::string& key, std::vector<std::string>& list) {
    // Appends after whatever the list already holds. The fresh walker starts with an empty path
    // and may log once per call.
    KeyWalk(&list, true).Walk(key);
}

Engine::Routine AddressableManager::DownloadDependencies(std::vector<std::string> keys,
                                                         BaseAction<float> downloadProgress,
                                                         BaseAction<> downloadComplete, BaseAction<> downLoadFaile) {
    auto op = Engine::Catalog::DownloadDependenciesAsync(keys, Engine::MergeMode::Union, false);
    // Progress is reported only while the operation is unfinished. One that is done at the first
    // check reports none, so the end is told by the completion callback and not by a last
    // percentage.
    while (!op.IsDone()) {
        if (downloadProgress) downloadProgress(op.GetDownloadStatus().Percent());
        co_await Engine::NextFrame{};
    }
    const auto status = op.Status();
    if (status == Engine::AsyncOperationStatus::Failed) {
        Engine::Console::Error("download failed! error:{}", op.ErrorText());
        if (downLoadFaile) downLoadFaile();
    } else if (status == Engine::AsyncOperationStatus::Succeeded) {
        if (downloadComplete) downloadComplete();
    }
    // Released once read: a held download would pin what it brought.
    Engine::Catalog::Release(op);
}

Engine::RoutineHandle AddressableManager::GetDownloadSizeAsync(std::vector<std::string> keys,
                                                               BaseAction<int64_t> getDownSizeCallBack) {
    return Engine::StartRoutine(nullptr, DownloadSize(std::move(keys), std::move(getDownSizeCallBack)));
}

Engine::RoutineHandle AddressableManager::DownloadDependenciesAsync(std::vector<std::string> keys,
                                                                    BaseAction<float> downloadProgress,
                                                                    BaseAction<> downloadComplete,
                                                                    BaseAction<> downLoadFaile) {
    return Engine::StartRoutine(nullptr, DownloadDependencies(std::move(keys), std::move(downloadProgress),
                                                              std::move(downloadComplete), std::move(downLoadFaile)));
}

Engine::RoutineHandle AddressableManager::DownloadDependenciesAsyncByKey(std::string key,
                                                                         BaseAction<float> downloadProgress,
                                                                         BaseAction<> downloadComplete,
                                                                         BaseAction<> downLoadFaile) {
    return Engine::StartRoutine(nullptr, ByKey(std::move(key), std::move(downloadProgress), std::move(downloadComplete),
                                               std::move(downLoadFaile), &DownloadDependencies));
}

}  // namespace Quarn
