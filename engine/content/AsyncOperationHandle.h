#pragma once
// The handle of a catalog operation (see Catalog.h): a load of an asset or a scene, a scene
// unload, a download-size query or a dependency download. Copies share one operation.
//
//   auto h = Engine::Catalog::LoadAssetAsync<Engine::TextAsset>("Assets/Download/DataTable/A.bytes");
//   h.Completed([](const auto& done) { if (done.Status() == AsyncOperationStatus::Succeeded) ... });
//   ...
//   Engine::Catalog::Release(h);

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

enum class AsyncOperationStatus { None = 0, Succeeded = 1, Failed = 2 };

// Bytes of a dependency download: what is done of the total (0 of 0 for local content).
struct DownloadStatus {
    int64_t TotalBytes = 0;
    int64_t DownloadedBytes = 0;
    bool IsDone = false;
    float Fraction = 0;  // progress when no byte count is known
    // The fraction done, 0 to 1; 1 once done, also when nothing had to be downloaded.
    float Percent() const {
        if (IsDone) return 1.0f;
        return TotalBytes > 0 ? static_cast<float>(DownloadedBytes) / static_cast<float>(TotalBytes) : Fraction;
    }
};

enum class CatalogOperationKind {
    Asset,
    Scene,
    SceneUnload,
    DownloadSize,
    Dependencies,
    Init,
    CatalogCheck,
    CatalogUpdate
};

// Shared state of one load. Owned by its handles and, while pending, by the frame queue.
struct CatalogOperation {
    CatalogOperationKind kind = CatalogOperationKind::Asset;
    std::string address;                       // of an asset or scene; the first key of a download
    std::vector<std::string> keys;             // of a download
    int sceneMode = 0;                         // LoadSceneMode of a scene load
    std::shared_ptr<CatalogOperation> target;  // the scene load an unload closes
    bool autoRelease = false;                  // released right after its completion callbacks
    float percent = 0;                         // progress reported so far
    std::vector<float> progress;               // injected progress still to report, one per frame
    int64_t value = 0;                         // the byte count of a download-size query
    DownloadStatus download;
    std::type_index type = typeid(void);
    AsyncOperationStatus status = AsyncOperationStatus::None;
    std::shared_ptr<Object> result;
    std::string error;
    bool done = false;
    bool delivered = false;  // completion callbacks have run (frame step 2)
    bool released = false;
    bool remote = false;      // finished by a transfer of the remote mode, not by the frame queue
    int framesLeft = 0;       // injected latency still to wait
    uint64_t generation = 0;  // catalog initialisation it belongs to
    std::vector<std::function<void()>> callbacks;
};

template <class T>
class AsyncOperationHandle {
public:
    AsyncOperationHandle() = default;
    explicit AsyncOperationHandle(std::shared_ptr<CatalogOperation> op) : m_Op(std::move(op)) {}

    // False for a default handle and after Release.
    bool IsValid() const { return m_Op && !m_Op->released; }
    bool IsDone() const { return m_Op && m_Op->done; }
    AsyncOperationStatus Status() const { return m_Op ? m_Op->status : AsyncOperationStatus::None; }
    std::shared_ptr<T> Result() const {
        return m_Op && !m_Op->released ? std::static_pointer_cast<T>(m_Op->result) : nullptr;
    }
    float Percent() const { return IsDone() ? 1.0f : (m_Op ? m_Op->percent : 0.0f); }
    // The byte count of a download-size query (0 until done).
    int64_t DownloadSize() const { return m_Op ? m_Op->value : 0; }
    DownloadStatus GetDownloadStatus() const { return m_Op ? m_Op->download : DownloadStatus{}; }
    const std::string& ErrorText() const {
        static const std::string none;
        return m_Op ? m_Op->error : none;
    }
    const std::string& Address() const {
        static const std::string none;
        return m_Op ? m_Op->address : none;
    }

    // Called once in frame step 2 after the load finished (successfully or not), never inside
    // this call; added after delivery, it runs in the next frame's step 2. A released handle
    // calls nothing.
    void Completed(std::function<void(const AsyncOperationHandle<T>&)> callback);

    // Blocks until the load is done (a local load is read at once); returns the result.
    std::shared_ptr<T> WaitForCompletion();

    const std::shared_ptr<CatalogOperation>& Operation() const { return m_Op; }

private:
    std::shared_ptr<CatalogOperation> m_Op;
};

namespace CatalogDetail {
void AddCompleted(const std::shared_ptr<CatalogOperation>& op, std::function<void()> callback);
void Wait(const std::shared_ptr<CatalogOperation>& op);
}  // namespace CatalogDetail

// Handle of an operation without an asset result (downloads, size queries, unloads).
using CatalogOperationHandle = AsyncOperationHandle<Object>;

template <class T>
void AsyncOperationHandle<T>::Completed(std::function<void(const AsyncOperationHandle<T>&)> callback) {
    if (!m_Op || !callback) return;
    // The callback holds the operation weakly, so a load that never completes leaks nothing.
    std::weak_ptr<CatalogOperation> weak = m_Op;
    CatalogDetail::AddCompleted(m_Op, [weak, cb = std::move(callback)] {
        if (auto op = weak.lock()) cb(AsyncOperationHandle<T>(op));
    });
}

template <class T>
std::shared_ptr<T> AsyncOperationHandle<T>::WaitForCompletion() {
    if (!m_Op) return nullptr;
    CatalogDetail::Wait(m_Op);
    return Result();
}

}  // namespace Engine
