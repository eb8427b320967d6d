/*
 * Counts users and stamps the last use in Spawn and Unspawn, judges from both in GetCanRelease,
 * and empties the entry for reuse in Release.
 */
#include "src/resources/ResourceEntity.h"

#include "engine/content/AssetBundle.h"
#include "engine/core/Time.h"
#include "src/core/FrameworkSlots.h"
#include "src/data/TableSlots.h"
#include "src/resources/PoolManager.h"
#include "src/resources/ResourceSlots.h"

namespace Quarn {

void ResourceEntity::Spawn() {
    m_Released = false;
    LastUseTime = Engine::Time::time();
    if (!IsAssetBundle) {
        ++ReferenceCount;
        return;
    }
    if (Resources.Pool && Resources.Pool->CheckAssetBundleIsLock(ResourceName)) ReferenceCount = 1;
}

void ResourceEntity::Unspawn() {
    LastUseTime = Engine::Time::time();
    if (!IsAssetBundle && ReferenceCount > 0) --ReferenceCount;
}

bool ResourceEntity::GetCanRelease() const {
    if (ReferenceCount != 0) return false;
    const auto& pool = Resources.Pool;
    // Without a pool the interval is 0. The comparison below is strict: with an interval of 60 and
    // a last use at 100, the answer is still false at 160 and true at 160.5.
    const int32_t interval = pool ? (IsAssetBundle ? pool->ReleaseAssetBundleInterval : pool->ReleaseAssetInterval) : 0;
    return Engine::Time::time() - LastUseTime > static_cast<float>(interval);
}

void ResourceEntity::Release() {
    if (m_Released) return;
    m_Released = true;
    ResourceName.clear();
    ReferenceCount = 0;
    if (IsAssetBundle)
        if (auto* bundle = dynamic_cast<Engine::AssetBundle*>(Target.get())) bundle->Unload(false);
    Target.reset();
    DependsResourceList.clear();
    // Comes last, because the entry must be empty before another user can dequeue it.
    if (Resources.Pool) Resources.Pool->EnqueueClassObject(shared_from_this());
}

}  // namespace Quarn
