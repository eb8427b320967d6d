#pragma once
// The widget library's tween effect components for scripts: the self-starting scale, line and
// path tweens, the delayed reveal, the achievement toasts and the particle fly-in, with the
// animation curves that ease them.

#include "engine/script/ScriptRegistry.h"

namespace Quarn::Script {
void BindWidgetsTweens(Engine::ScriptRegistry& registry);
}
