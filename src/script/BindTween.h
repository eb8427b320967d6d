#pragma once
// The engine's tweens (tweens and their chain members, sequences, the value tweeners made from
// script getters and setters, ease codes and loop types) and its skeleton runtime (skeleton
// components, animation states and track entries) for the script registry of the host.

#include "engine/script/ScriptRegistry.h"

namespace Quarn::Script {

void BindTween(Engine::ScriptRegistry& registry);
void BindSkeleton(Engine::ScriptRegistry& registry);

}  // namespace Quarn::Script
