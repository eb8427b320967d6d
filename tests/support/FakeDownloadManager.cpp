/*
 * Stands in for downloading by copying bundles from a local source folder into the persistent-data
 * folder. Both Begin calls record the request at once and do the work one frame later, so callers
 * see callbacks arrive after the call has returned, as with a real download. Fetch does the copy
 * and saves the version for both, and names marked as failing take the failure path.
 */
#include "tests/support/FakeDownloadManager.h"

#include "engine/core/Application.h"
#include "engine/core/Routine.h"
#include "src/entry/GameEntry.h"
#include "src/resources/AddressableManager.h"

#include <memory>

namespace {

// Null when the resource manager isn't up or has no info for the name; callers treat both as
// unknown.
const AssetBundleInfoEntity* Entry(const std::string& name) {
    auto& resource = Quarn::GameEntry::Resource;
    return resource ? resource->ResourceManager.GetAssetBundleInfo(name) : nullptr;
}

// The callable is taken by value, so it lives in the coroutine's frame until the next frame; a
// reference would dangle by then.
template <class F>
Engine::Routine NextFrameDo(F f) {
    co_await Engine::NextFrame{};
    f();
}

}  // namespace

bool FakeDownloadManager::Fetch(const std::string& name) {
    const AssetBundleInfoEntity* entry = Entry(name);
    if (!entry || m_Fail.count(name)) return false;
    const auto target = std::filesystem::path(Engine::Application::persistentDataPath()) / name;
    std::error_code ec;
    std::filesystem::create_directories(target.parent_path(), ec);
    std::filesystem::copy_file(m_Source / name, target, std::filesystem::copy_options::overwrite_existing, ec);
    // The version is saved only after the copy succeeded, so a failed bundle is not recorded as
    // present.
    if (ec) return false;
    Quarn::GameEntry::Resource->ResourceManager.SaveVersion(*entry);
    return true;
}

void FakeDownloadManager::BeginDownloadSingle(const std::string& name,
                                              Quarn::BaseAction<std::string, uint64_t, float> onUpdate,
                                              Quarn::BaseAction<std::string> onComplete,
                                              Quarn::BaseAction<std::string> onFailed) {
    ++singleCalls;
    requested.push_back(name);
    // An unknown name is still counted and recorded, but none of its callbacks ever runs.
    if (!Entry(name)) return;
    Engine::StartRoutine(nullptr, NextFrameDo([this, name, onUpdate, onComplete, onFailed] {
                             if (!Fetch(name)) {
                                 if (onFailed) onFailed(name);
                                 return;
                             }
                             if (onUpdate) onUpdate(name, Entry(name)->Size, 1.0f);
                             if (onComplete) onComplete(name);
                         }));
}

void FakeDownloadManager::BeginDownloadMulit(const std::list<std::string>& names,
                                             Quarn::BaseAction<int32_t, int32_t, uint64_t, uint64_t> onUpdate,
                                             Quarn::BaseAction<> onComplete,
                                             Quarn::BaseAction<std::vector<std::string>> onFailed) {
    ++multiCalls;
    requested.insert(requested.end(), names.begin(), names.end());
    // Unknown names drop out here: of three names with one unknown, the callbacks report a count
    // of 2.
    std::vector<std::string> known;
    uint64_t total = 0;
    for (const auto& name : names)
        if (const auto* e = Entry(name)) {
            known.push_back(name);
            total += e->Size;
        }
    Engine::StartRoutine(nullptr, NextFrameDo([this, known, total, onUpdate, onComplete, onFailed] {
                             const auto count = static_cast<int32_t>(known.size());
                             int32_t done = 0;
                             uint64_t bytes = 0;
                             std::vector<std::string> failed;
                             for (const auto& name : known) {
                                 if (Fetch(name))
                                     bytes += Entry(name)->Size;
                                 else
                                     failed.push_back(name);
                                 // Failures count as done but add no bytes. With sizes 100 and 50
                                 // and the second failing, the updates are (1, 2, 100, 150) and
                                 // (2, 2, 100, 150).
                                 ++done;
                                 if (onUpdate) onUpdate(done, count, bytes, total);
                             }
                             if (!failed.empty()) {
                                 if (onFailed) onFailed(failed);
                                 // Normally a failure ends the batch without onComplete. With the
                                 // flag set, a last update with full totals and onComplete follow
                                 // onFailed.
                                 if (!completeAfterFailure) return;
                             }
                             if (onUpdate) onUpdate(count, count, total, total);
                             if (onComplete) onComplete();
                         }));
}
