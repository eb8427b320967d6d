#pragma once
// The audio manager for scripts.

#include "engine/script/ScriptRegistry.h"

namespace Quarn::Script {
void BindAudio(Engine::ScriptRegistry& registry);
}
