/*
 * Turns a world position and the camera's local position into the bar's local position, once
 * OnInit has supplied both transforms.
 */
#include "src/widgets/HPFollow.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace Quarn {

ENGINE_COMPONENT(HPFollow, ENGINE_FIELD(offsetX), ENGINE_FIELD(offsetY));

void HPFollow::OnInit(Engine::Transform* camera, Engine::Transform* target, float x, float y) {
    mCamera = Engine::Ref<Engine::Transform>(camera);
    character = Engine::Ref<Engine::Transform>(target);
    offsetX = x;
    offsetY = y;
    isInit = true;
}

void HPFollow::Update() {
    if (!isInit) return;
    // Tested before the camera, so a lost character hides the bar even when the camera is gone
    // too.
    if (!character) {
        gameObject()->SetActive(false);
        return;
    }
    if (!mCamera) return;
    const Engine::Vector3 cam = mCamera->localPosition();
    const Engine::Vector3 at = character->position();
    // With offsetX 5, cam.x 1 and at.x 2, x becomes 5 + 100 * 3 = 305.
    transform()->SetLocalPosition({offsetX + 100 * (cam.x + at.x), offsetY + 100 * (cam.y + at.y), 0});
}

}  // namespace Quarn
