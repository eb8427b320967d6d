#pragma once
// Placeholder: the loaders of versioned bundles arrive with their own change; until then Init,
// OnUpdate and InitAssetInfo do nothing (InitAssetInfo never calls back). UnLoadGameObject
// already forgets an instance's record in the pool manager.

#include "src/base/BaseAction.h"

#include <cstdint>

namespace Quarn {

// The routines the loaders take from the class-object pool, one per bundle, asset and main-asset
// load. They carry nothing yet; the pool manager already keeps their resident counts.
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
