#pragma once
// The scene helpers for scripts: render sorting, the 2D camera, hit tests, tween and object helpers.

#include "engine/script/ScriptRegistry.h"

namespace Quarn::Script {
void BindSceneHelpers(Engine::ScriptRegistry& registry);
}
