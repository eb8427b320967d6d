#pragma once
// SkeletonCacheRequest: a skeleton wrapper's requests to the UI manager's skeleton cache
// (UIManager::LoadSkeletonDataAssetByPath with the name ".asset"), of which only the latest counts.
//
//   Start(path, who, loaded)  asks the cache for path. When the load completes, loaded(data) runs
//                             if this is still the latest request and the wrapper (which owns this
//                             object) lives; otherwise the reference the cache counted for it goes
//                             back at once, so a superseded request leaves nothing held. A cached
//                             path completes inside the call.
//   Supersede()               makes the request in flight stale.
// A load that fails (a missing file, an address the catalog refuses) is logged once, with who
// asked and the address, and loaded is not called: the wrapper keeps what it shows. Without a UI
// manager the request is logged and dropped.

#include "engine/skeleton/SkeletonData.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Quarn {

class SkeletonCacheRequest {
public:
    using Loaded = std::function<void(std::shared_ptr<Engine::SkeletonData>)>;

    void Start(const std::string& path, std::string who, Loaded loaded);
    void Supersede() { ++*m_Serial; }

private:
    std::shared_ptr<uint64_t> m_Serial = std::make_shared<uint64_t>(0);
};

// The UI manager's skeleton cache gives back one reference to path; false when there is no UI
// manager or the path is not cached.
bool ReleaseCachedSkeleton(const std::string& path);

}  // namespace Quarn
