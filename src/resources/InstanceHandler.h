#pragma once
// InstanceHandler: the global hooks through which spawn pools create and destroy instances.
// Handlers combine: every installed handler is called, and the instance made is the last
// handler's. With none installed, InstantiatePrefab makes a plain copy of the template (keeping
// the template's name, so pools number copies "Item001", "Item002") and DestroyInstance destroys
// the object at the end of the frame.

#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"

#include <any>
#include <functional>
#include <vector>

namespace Verrow {

class InstanceHandler {
public:
    using InstantiateDelegate = std::function<Engine::GameObject*(
        Engine::GameObject& prefab, Engine::Vector3 position, Engine::Quaternion rotation, const std::any& userData)>;
    using DestroyDelegate = std::function<void(Engine::GameObject& instance)>;

    // Installs a pair of handlers (either may be empty); returns the id that removes them.
    static int Add(InstantiateDelegate instantiate, DestroyDelegate destroy);
    static void Remove(int id);

    static Engine::GameObject* InstantiatePrefab(Engine::GameObject& prefab, Engine::Vector3 position,
                                                 Engine::Quaternion rotation, const std::any& userData);
    static void DestroyInstance(Engine::GameObject& instance);

    // The plain copy: the template's copy at position and rotation, named as the template.
    static Engine::GameObject* PlainCopy(Engine::GameObject& prefab, Engine::Vector3 position,
                                         Engine::Quaternion rotation);
};

}  // namespace Verrow
