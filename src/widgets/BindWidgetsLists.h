#pragma once
// The widget library's lists and picker for scripts: the picker wheel, the self-sizing layout
// flow, the recycled grid list and the expandable list.

#include "engine/script/ScriptRegistry.h"

namespace Quarn::Script {
void BindWidgetsLists(Engine::ScriptRegistry& registry);
}
