#pragma once
// DownloadManager: the framework manager (GameEntry::Download) for downloads of versioned bundle
// files into the persistent-data folder. This host's boot downloads its content through the
// catalog and loads no versioned bundle, so the manager has nothing to download: the entry
// component creates, ticks and disposes it, and Init, OnUpdate and Dispose do nothing.

#include "src/core/ManagerBase.h"

namespace Quarn {

class DownloadManager : public ManagerBase {
public:
    void Init() override {}
    void OnUpdate() {}
    void Dispose() {}
};

}  // namespace Quarn
