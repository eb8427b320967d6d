#pragma once
// The entry component and the procedure manager as scripts see them (GameEntry's static slots).
// The composition root adds this binder to the host's script registry.

#include "engine/script/ScriptRegistry.h"

namespace Quarn::Script {

void BindEntry(Engine::ScriptRegistry& registry);

}  // namespace Quarn::Script
