#pragma once
// The widget library's number and text effects for scripts: the rolling digit number, the
// counting text, the character wave, the boss health bars, the text mesh effects and the text
// widgets.

#include "engine/script/ScriptRegistry.h"

namespace Quarn::Script {
void BindWidgetsNumbers(Engine::ScriptRegistry& registry);
}
