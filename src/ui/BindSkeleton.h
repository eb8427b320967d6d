#pragma once
// The engine's skeleton runtime (the world and UI skeleton components, their data, animation
// states, track entries, events and bone followers) and the skeleton wrappers scripts create, for
// the script registry of the host.

#include "engine/script/ScriptRegistry.h"

namespace Quarn::Script {

void BindSkeleton(Engine::ScriptRegistry& registry);

}  // namespace Quarn::Script
