#pragma once
// The screen, sensor and layout widgets and the text and mesh effects, for scripts.

#include "engine/script/ScriptRegistry.h"

namespace Quarn::Script {
void BindWidgetsEffects(Engine::ScriptRegistry& registry);
}
