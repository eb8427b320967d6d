#pragma once
// Placeholder: the loaders of versioned bundles arrive with their own change; until then Init,
// OnUpdate and InitAssetInfo do nothing (InitAssetInfo never calls back). UnLoadGameObject
// already forgets an instance's record in the pool manager.

#include "src/base/BaseAction.h"

#include <cstdint>

namespace Quarn {

class ResourceLoaderManager {
public:
    void Init() {}
    void OnUpdate() {}
    void InitAssetInfo(BaseAction<> initAssetInfoComplete) { (void)initAssetInfoComplete; }
    static void UnLoadGameObject(int32_t instanceId);
};

}  // namespace Quarn
