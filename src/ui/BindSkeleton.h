#pragma once
// The engine's skeleton runtime (skeleton components, their data, animation states and track
// entries) for the script registry of the host.

#include "engine/script/ScriptRegistry.h"

namespace Quarn::Script {

void BindSkeleton(Engine::ScriptRegistry& registry);

}  // namespace Quarn::Script
