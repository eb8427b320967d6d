#pragma once
// The networking classes for scripts.

#include "engine/script/ScriptRegistry.h"

namespace Quarn::Script {
void BindNet(Engine::ScriptRegistry& registry);
}
