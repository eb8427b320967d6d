#pragma once
// ResourceEntity: one pooled bundle or asset with its users. Taken from the class-object pool
// and handed back by Release. An asset entry counts its users (Spawn adds one, Unspawn takes one,
// never below 0) and can be released once unused and idle longer than the asset interval. A
// bundle entry is pinned at 1 when its name is locked; any other bundle can be released once idle
// longer than the bundle interval, whatever still uses it. "Now" is the game time.
//
// Scripts may hold an entry after it went back to the pool: it lives in a std::shared_ptr, so a
// trim of the pool never frees an entry somebody still holds.

#include "src/data/versions/AssetCategory.h"

#include <any>
#include <list>
#include <memory>
#include <string>

namespace Engine {
class Object;
}

namespace Quarn {

class ResourceEntity : public std::enable_shared_from_this<ResourceEntity> {
public:
    std::string ResourceName;
    AssetCategory Category = AssetCategory::None;
    bool IsAssetBundle = false;
    std::shared_ptr<Engine::Object> Target;  // an Engine::AssetBundle for a bundle entry
    float LastUseTime = 0;
    int32_t ReferenceCount = 0;
    std::list<std::shared_ptr<ResourceEntity>> DependsResourceList;

    void Spawn();
    void Unspawn();
    bool GetCanRelease() const;
    // Unloads a bundle entry's bundle (keeping what was loaded from it; an entry whose load failed
    // has no bundle and unloads nothing), clears the entry and returns it to the class-object pool.
    // A second Release before the entry is spawned again (scripts can call it twice) does nothing.
    void Release();

private:
    bool m_Released = false;  // by Release, until the next Spawn
};

}  // namespace Quarn
