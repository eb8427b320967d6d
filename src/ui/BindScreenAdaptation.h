#pragma once
// The screen adaptation components for scripts.

#include "engine/script/ScriptRegistry.h"

namespace Quarn::Script {
void BindScreenAdaptation(Engine::ScriptRegistry& registry);
}
