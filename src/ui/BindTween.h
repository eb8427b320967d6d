#pragma once
// The engine's tweens (tweens and their chain members, sequences, the value tweeners made from
// script getters and setters, ease codes and loop types) for the script registry of the host.

#include "engine/script/ScriptRegistry.h"

namespace Quarn::Script {

void BindTween(Engine::ScriptRegistry& registry);

}  // namespace Quarn::Script
