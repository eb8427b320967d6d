#pragma once
// The engine's UI toolkit (rectangles, canvases, graphics, images, texts, buttons, cameras,
// layers, the event system and the pointer data its handlers read) and the content asset types
// scripts get back (sprites, textures, text assets, sprite sheets), for the script registry of
// the host.

#include "engine/script/ScriptRegistry.h"

namespace Quarn::Script {

void BindEngineUI(Engine::ScriptRegistry& registry);

}  // namespace Quarn::Script
