#pragma once
// The UI framework's classes for scripts.

#include "engine/script/ScriptRegistry.h"

namespace Quarn::Script {
void BindUI(Engine::ScriptRegistry& registry);
}
