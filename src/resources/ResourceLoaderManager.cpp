#include "src/resources/ResourceLoaderManager.h"

#include "src/core/FrameworkSlots.h"
#include "src/data/TableSlots.h"
#include "src/resources/PoolManager.h"
#include "src/resources/ResourceSlots.h"

namespace Quarn {

void ResourceLoaderManager::UnLoadGameObject(int32_t instanceId) {
    if (Resources.Pool) Resources.Pool->ReleaseInstanceResource(instanceId);
}

}  // namespace Quarn
