#pragma once
// ResourceManager: the manager of the version lists of versioned bundles (the server's list, the
// list packaged with the app and the local one in the persistent-data folder). The addressable
// manager creates it, initialises it and disposes it for the entry component. This host loads its
// content through the catalog, not through versioned bundles, so it holds no list: Init, Dispose
// and InitStreamingAssetsBundleInfo do nothing.

namespace Quarn {

class ResourceManager {
public:
    void Init() {}
    void Dispose() {}
    void InitStreamingAssetsBundleInfo() {}
};

}  // namespace Quarn
