#include "src/resources/ResourceLoaderManager.h"

#include "src/core/GameEntry.h"
#include "src/resources/PoolManager.h"

namespace Quarn {

void ResourceLoaderManager::UnLoadGameObject(int32_t instanceId) {
    if (GameEntry::Pool) GameEntry::Pool->ReleaseInstanceResource(instanceId);
}

}  // namespace Quarn
