#pragma once
// BundleRoadLinks: what the versioned-bundle road and its loaders reach in the subsystems above
// the resources (the HTTP manager, the downloader, the procedures, the channel configuration).
// The composition root fills them when it builds its managers (ConnectBundleRoad); a link left
// empty is a manager that is not there: a GET then fails, a download gives its names up, and
// the Preload change does nothing.

#include "src/base/BaseAction.h"

#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <vector>

namespace Quarn {

struct BundleRoadLinks {
    // A GET of url with the reply as bytes; done(hasError, bytes, error text) in a later frame.
    using GetDone = std::function<void(bool hasError, std::vector<uint8_t> data, const std::string& error)>;
    std::function<void(const std::string& url, GetDone done)> GetBytes;
    // The current channel's content source address (ends with "/").
    std::function<std::string()> RealSourceUrl;
    // GameEntry::Download's two entry points.
    std::function<void(const std::list<std::string>& names, BaseAction<int32_t, int32_t, uint64_t, uint64_t> onUpdate,
                       BaseAction<> onComplete, BaseAction<std::vector<std::string>> onFailed)>
        BeginDownloadMulit;
    std::function<void(const std::string& name, BaseAction<std::string, uint64_t, float> onUpdate,
                       BaseAction<std::string> onComplete, BaseAction<std::string> onFailed)>
        BeginDownloadSingle;
    // The procedure manager's change to Preload.
    std::function<void()> EnterPreload;
};

}  // namespace Quarn
