#pragma once
// The widget library's effect, battle and rendering components for scripts: camera shake and
// bloom profile switching, with the post-processing profiles and volume they drive.

#include "engine/script/ScriptRegistry.h"

namespace Quarn::Script {
void BindWidgetsBattle(Engine::ScriptRegistry& registry);
}
