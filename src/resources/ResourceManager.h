#pragma once
// Placeholder: the version lists of versioned bundles arrive with their own change; until then
// Init, Dispose and InitStreamingAssetsBundleInfo do nothing.

namespace Quarn {

class ResourceManager {
public:
    void Init() {}
    void Dispose() {}
    void InitStreamingAssetsBundleInfo() {}
};

}  // namespace Quarn
