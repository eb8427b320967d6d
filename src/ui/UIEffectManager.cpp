#include "src/ui/UIEffectManager.h"

namespace Quarn {

Engine::GameObject* UIEffectManager::GetEffectFromPool(const std::string& name) const {
    const Engine::Transform* parent = effectParent.Get();
    if (!parent) return nullptr;
    for (auto& child : parent->children())
        if (child->name() == name) return child.get();
    return nullptr;
}

void UIEffectManager::PlayUIClickEffect(Engine::Vector3 position) {
    Engine::GameObject* effect = GetEffectFromPool(std::string(ClickEffectName));
    if (!effect) return;
    effect->SetActive(false);
    effect->transform()->SetPosition(position);
    effect->SetActive(true);
}

}  // namespace Quarn
