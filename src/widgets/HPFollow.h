#pragma once
// HPFollow: keeps a health bar over its character. Once initialised, every frame its local
// position is (offsetX + 100 * (camera local x + character world x), offsetY + 100 * (the same
// for y), 0). A character that is gone hides the bar (its object is deactivated); without the
// camera the bar stays where it is.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Quarn {

class HPFollow : public Engine::Component {
public:
    Engine::Ref<Engine::Transform> mCamera;
    Engine::Ref<Engine::Transform> character;
    float offsetX = 0;
    float offsetY = 0;
    bool isInit = false;

    void OnInit(Engine::Transform* camera, Engine::Transform* target, float x, float y);

protected:
    void Update() override;
};
ENGINE_DECLARE_COMPONENT(HPFollow);

}  // namespace Quarn
