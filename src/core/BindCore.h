#pragma once
// The framework core's classes (events, timers, task groups, value boxes, data holders) for the
// script registry of the host.

#include "engine/script/ScriptRegistry.h"

namespace Quarn::Script {

void BindCore(Engine::ScriptRegistry& registry);

}  // namespace Quarn::Script
