#pragma once
// The registry of every class scripts reach: the engine's, then each subsystem's, registered by
// the one file beside each subsystem's code (BindCore in src/core, BindData in src/data, ...).
// Built once on first use and never changed afterwards; every script environment of the host
// is made with it.

#include "engine/script/ScriptRegistry.h"

namespace Quarn {

namespace Script {
void BindScript(Engine::ScriptRegistry& registry);
// The enums the scripts name that no part of the host defines: empty tables that warn once.
void BindUndefinedEnums(Engine::ScriptRegistry& registry);

// A binder of a subsystem above the script host (the composition root adds its own and theirs).
// Binders added before the registry is first used run after the core's, the data's and the
// script host's own, in the order they were added; one added later is refused with a console
// error. Returns whether it was taken.
using Binder = void (*)(Engine::ScriptRegistry& registry);
bool AddHostBinder(Binder binder);

}  // namespace Script

Engine::ScriptRegistry& HostScriptRegistry();

}  // namespace Quarn
