/*
 * Resolves a layer name once and carries the resulting number down an object tree by recursion,
 * and builds sprite objects from a name and a local pose. Nothing here keeps state between calls.
 */
#include "src/ui/GameObjectHelper.h"

#include "engine/core/Console.h"
#include "engine/ui/LayerMask.h"
#include "engine/ui/SpriteRenderer.h"

namespace Quarn::Extension {
namespace {
void SetLayerDown(Engine::GameObject& go, int layer) {
    go.SetLayer(layer);
    for (auto& child : go.transform()->children()) SetLayerDown(*child, layer);
}
}  // namespace

void GameObjectHelper::ChangeLayer(Engine::Transform* trans, const std::string& targetLayer) {
    const int layer = Engine::LayerMask::NameToLayer(targetLayer);
    // The lookup comes before the null test on trans, so an unknown name is logged even when there
    // is no object to move. A negative number never reaches the recursion, which leaves the tree
    // unchanged.
    if (layer < 0) {
        Engine::Console::Log("Layer中不存在,请手动添加LayerName " + targetLayer);
        return;
    }
    if (trans) SetLayerDown(*trans->gameObject(), layer);
}

Engine::GameObject* GameObjectHelper::CreateSprite(std::string name, Engine::Vector3 position,
                                                   Engine::Vector3 eulerAngles, Engine::Vector3 scale) {
    auto* go = Engine::GameObject::Create(std::move(name));
    go->transform()->SetLocalPosition(position);
    go->transform()->SetLocalEulerAngles(eulerAngles);
    go->transform()->SetLocalScale(scale);
    go->AddComponent<Engine::SpriteRenderer>();
    return go;
}

}  // namespace Quarn::Extension
