#pragma once
// The boot scene's classes for scripts.

#include "engine/script/ScriptRegistry.h"

namespace Quarn::Script {
void BindBoot(Engine::ScriptRegistry& registry);
}
