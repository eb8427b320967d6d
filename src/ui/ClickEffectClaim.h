#pragma once
// Who restarts a click effect object ("ui_dianji"): one owner at a time. Two mechanisms show a
// touch effect (UIClickEffect on the UI root, and the scene utilities' click effect); if both
// moved and restarted the same object, each touch would play it twice or at the wrong place.
//
// The rule: an effect object is restarted only by the component that claimed it. A claim holds
// while its owner lives; a second claimer of an object already claimed by a live owner is refused
// and must leave that object alone (show its own, or none). The claim ends when the owner calls
// Release or is destroyed. RestartClickEffect is the one way to move and restart a claimed
// effect: deactivate, move to the world point, activate again (which replays it).

#include "engine/core/MathTypes.h"

namespace Engine {
class GameObject;
class Object;
}  // namespace Engine

namespace Quarn::ClickEffectClaim {

// True when owner holds the effect now (claimed before by it, or free until now).
bool Claim(Engine::GameObject& effect, const Engine::Object& owner);
void Release(Engine::GameObject& effect, const Engine::Object& owner);
bool IsClaimedBy(const Engine::GameObject& effect, const Engine::Object& owner);
// Restarts the effect at world when owner holds it; false (and nothing moved) otherwise.
bool RestartClickEffect(Engine::GameObject& effect, const Engine::Object& owner, Engine::Vector3 world);

}  // namespace Quarn::ClickEffectClaim
