#pragma once
// The touch and gesture widgets for scripts: the card carousel, the snapping scroll view, the
// finger sweep, the drag, click and copy bridges, the map and the draggable grid items.

#include "engine/script/ScriptRegistry.h"

namespace Quarn::Script {
void BindWidgetsTouch(Engine::ScriptRegistry& registry);
}
