#pragma once
// ResourceSlots: the slots of the pool manager, the scene loader and the resource manager.
// GameEntry::Pool, GameEntry::Scene and GameEntry::Resource are these very slots, so the resource
// code reaches its managers without knowing the entry component. Tests that stand up the managers
// alone fill them and put them back with `Resources = {};`.

#include <memory>

namespace Quarn {

class AddressableManager;
class PoolManager;
class QuarnSceneManager;

struct ResourceSlots {
    std::shared_ptr<PoolManager> Pool;
    std::shared_ptr<QuarnSceneManager> Scene;
    std::shared_ptr<AddressableManager> Resource;
};

// The one set of resource slots of the process.
inline ResourceSlots Resources;

}  // namespace Quarn
