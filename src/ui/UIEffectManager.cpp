/*
 * Finds effect objects by name among the children of one parent and replays the click effect at a
 * given position. Playing goes lookup, claim, restart, and stops at the first step that fails.
 */
#include "src/ui/UIEffectManager.h"

#include "engine/core/Console.h"
#include "src/ui/ClickEffectClaim.h"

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
    // The manager claims the effect through its parent, which lives as long as the effect does.
    const Engine::Transform& owner = *effectParent.Get();
    if (!ClickEffectClaim::Claim(*effect, owner)) {
        Engine::Console::Warning("UIEffectManager: \"ui_dianji\" is played by another component; not restarted");
        return;
    }
    ClickEffectClaim::RestartClickEffect(*effect, owner, position);
}

}  // namespace Quarn
