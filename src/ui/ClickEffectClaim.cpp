/*
 * Keeps the claim in a component on the effect object itself, so no separate table needs cleaning
 * up. Claim adds that component on first use and later calls reuse it; Release only empties its
 * owner, and only for the current holder.
 */
#include "src/ui/ClickEffectClaim.h"

#include "engine/core/GameObject.h"

namespace Quarn::ClickEffectClaim {

namespace {
// The claim rides on the effect object, so it goes with it.
class ClickEffectOwner : public Engine::Component {
public:
    Engine::Ref<Engine::Object> owner;
};

ClickEffectOwner* ClaimOf(const Engine::GameObject& effect) {
    return effect.GetComponent<ClickEffectOwner>();
}
}  // namespace

bool Claim(Engine::GameObject& effect, const Engine::Object& owner) {
    ClickEffectOwner* claim = ClaimOf(effect);
    if (!claim) claim = effect.AddComponent<ClickEffectOwner>();
    // Reads null once the owner is destroyed, which frees the effect for the next claimer.
    Engine::Object* current = claim->owner.Get();
    if (current && current != &owner) return false;
    claim->owner = Engine::Ref<Engine::Object>(const_cast<Engine::Object*>(&owner));
    return true;
}

void Release(Engine::GameObject& effect, const Engine::Object& owner) {
    if (ClickEffectOwner* claim = ClaimOf(effect); claim && claim->owner.Get() == &owner) claim->owner = {};
}

bool IsClaimedBy(const Engine::GameObject& effect, const Engine::Object& owner) {
    const ClickEffectOwner* claim = ClaimOf(effect);
    return claim && claim->owner.Get() == &owner;
}

bool RestartClickEffect(Engine::GameObject& effect, const Engine::Object& owner, Engine::Vector3 world) {
    if (!IsClaimedBy(effect, owner)) return false;
    // Switched off first so that the activation below is a real change, and moved while inactive
    // so the replay starts at the new point.
    effect.SetActive(false);
    effect.transform()->SetPosition(world);
    effect.SetActive(true);
    return true;
}

}  // namespace Quarn::ClickEffectClaim
