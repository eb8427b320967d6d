#pragma once
// ResourceLoaderManager: the asset catalogue and the loaders of versioned bundles, ticked every
// frame by the addressable manager. This host loads its content through the catalog, so there is
// no bundle to load: Init and OnUpdate do nothing and InitAssetInfo never calls back.
// UnLoadGameObject forgets an instance's record in the pool manager.

#include "src/base/BaseAction.h"

#include <cstdint>

namespace Quarn {

// The routines the loaders take from the class-object pool, one per bundle, asset and main-asset
// load. They carry no state here; the pool manager keeps their resident counts.
class AssetBundleLoaderRoutine {};
class AssetLoaderRoutine {};
class MainAssetLoaderRoutine {};

class ResourceLoaderManager {
public:
    void Init() {}
    void OnUpdate() {}
    void InitAssetInfo(BaseAction<> initAssetInfoComplete) { (void)initAssetInfoComplete; }
    static void UnLoadGameObject(int32_t instanceId);
};

}  // namespace Quarn
