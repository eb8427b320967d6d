#pragma once
// The resource classes (pools, loading by address, sprite sheets, scene changes) for the script
// registry of the host. The spawn-pool classes under the pool manager are not bound: scripts
// spawn and despawn through the pool manager.

#include "engine/script/ScriptRegistry.h"

namespace Quarn::Script {

void BindResources(Engine::ScriptRegistry& registry);

}  // namespace Quarn::Script
