#pragma once
// UIEffectManager: the click-effect manager the entry component creates and initialises
// (GameEntry::UIEffectManager). Its effects are objects under effectParent, which the entry
// component gives it from its UIEffectParent field before Init; without a parent there are no
// effects and playing one does nothing.
//
// Ownership: an effect object has one owner at a time, and that is effectParent's tree: it stays
// there, a child of effectParent, for the life of the parent. Whoever takes one from the pool
// (GetEffectFromPool, PlayUIClickEffect, the click-effect widget) only plays it: deactivates it,
// moves it, activates it again (which restarts its particles); it neither destroys nor
// re-parents it, nor keeps more than a weak handle. One destroyed anyway is no longer found, and
// playing it does nothing. Who restarts it is settled by ClickEffectClaim: the manager claims it
// through effectParent; while another live component (the click-effect widget) holds the claim,
// PlayUIClickEffect leaves the object alone with a console warning.

#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "src/core/ManagerBase.h"

#include <string>
#include <string_view>

namespace Quarn {

class UIEffectManager : public ManagerBase {
public:
    static constexpr std::string_view ClickEffectName = "ui_dianji";

    Engine::Ref<Engine::Transform> effectParent;

    void Init() override {}
    void OnUpdate() {}
    void Dispose() {}

    // The first child of effectParent, in child order, named exactly name; null when none.
    Engine::GameObject* GetEffectFromPool(const std::string& name) const;
    // Deactivates the click effect, moves it to the world position and activates it again.
    void PlayUIClickEffect(Engine::Vector3 position);
};

}  // namespace Quarn
