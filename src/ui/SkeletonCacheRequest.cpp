/*
 * Passes skeleton loads to the UI manager and decides on completion whether the result is still
 * wanted. A counter shared with the pending callbacks makes that decision, and an unwanted result
 * goes straight back through ReleaseCachedSkeleton.
 */
#include "src/ui/SkeletonCacheRequest.h"

#include "engine/core/Console.h"
#include "src/ui/QuarnUIManager.h"
#include "src/ui/UIManager.h"
#include "src/ui/UISlots.h"

namespace Quarn {

namespace {
constexpr const char* kSkeletonName = ".asset";

UIManager* BackEnd() {
    const auto& ui = UserInterface.UI;
    return ui ? ui->m_UIManager.get() : nullptr;
}
}  // namespace

void SkeletonCacheRequest::Start(const std::string& path, std::string who, Loaded loaded) {
    UIManager* backEnd = BackEnd();
    if (!backEnd) {
        Engine::Console::Error("{}: no UI manager to load the skeleton \"{}\" from", who, path);
        return;
    }
    // Two calls to Start take serials 1 and 2; when the first load completes, the counter reads 2,
    // so its data is given back instead of delivered.
    const uint64_t serial = ++*m_Serial;
    // Held weakly so that a pending load does not keep the counter alive; a failed lock then means
    // the owner is gone.
    std::weak_ptr<uint64_t> current = m_Serial;
    backEnd->LoadSkeletonDataAssetByPath(
        path, kSkeletonName,
        UIManager::OnSkeleton::From([current, serial, who = std::move(who), loaded = std::move(loaded)](
                                        std::string donePath, std::shared_ptr<Engine::SkeletonData> data) {
            auto live = current.lock();
            if (!data) {
                Engine::Console::Error("{}: no skeleton data at \"{}{}\"; it keeps what it shows", who, donePath,
                                       kSkeletonName);
                return;
            }
            if (!live || *live != serial) {
                ReleaseCachedSkeleton(donePath);
                return;
            }
            loaded(std::move(data));
        }));
}

bool ReleaseCachedSkeleton(const std::string& path) {
    UIManager* backEnd = BackEnd();
    return backEnd && backEnd->ReleaseSkeletonDataAssetByPath(path);
}

}  // namespace Quarn
