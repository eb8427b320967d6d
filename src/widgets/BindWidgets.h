#pragma once
// The widget library's classes for scripts.

#include "engine/script/ScriptRegistry.h"

namespace Quarn::Script {
void BindWidgets(Engine::ScriptRegistry& registry);
}
