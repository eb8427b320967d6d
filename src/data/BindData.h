#pragma once
// The data subsystem's classes (tables, localisation, streams and codecs) for the script
// registry of the host.

#include "engine/script/ScriptRegistry.h"

namespace Quarn::Script {

void BindData(Engine::ScriptRegistry& registry);

}  // namespace Quarn::Script
