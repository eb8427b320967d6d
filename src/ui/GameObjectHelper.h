#pragma once
// GameObjectHelper: object chores for scripts: moving a tree to a named layer and making a
// sprite object.

#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"

#include <string>

namespace Quarn::Extension {

class GameObjectHelper {
public:
    // The object of trans and every object below it (depth first) to the named layer. An unknown
    // name changes nothing and is logged.
    void ChangeLayer(Engine::Transform* trans, const std::string& targetLayer);
    // A new root object with that local pose and a SpriteRenderer.
    Engine::GameObject* CreateSprite(std::string name, Engine::Vector3 position, Engine::Vector3 eulerAngles,
                                     Engine::Vector3 scale);
};

}  // namespace Quarn::Extension
