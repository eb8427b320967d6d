#pragma once
// AssetBundle: a loaded bundle of assets. The versioned-bundle loaders make them; the pools only
// unload them. Unload(false) drops the bundle and keeps the assets already loaded from it alive.

#include "engine/core/Object.h"

namespace Engine {

class AssetBundle : public Object {
public:
    using Object::Object;
    virtual void Unload(bool unloadAllLoadedObjects) = 0;
};

}  // namespace Engine
