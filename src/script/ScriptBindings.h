#pragma once
// The registry of every class scripts reach: the engine's, then each subsystem's, registered by
// the one file beside each subsystem's code (BindCore in src/core, BindData in src/data, ...).
// Built once on first use and never changed afterwards; every script environment of the host
// is made with it.

#include "engine/script/ScriptRegistry.h"

namespace Quarn {

namespace Script {
void BindCore(Engine::ScriptRegistry& registry);
void BindData(Engine::ScriptRegistry& registry);
void BindScript(Engine::ScriptRegistry& registry);
// The enums the scripts name that no part of the host defines: empty tables that warn once.
void BindUndefinedEnums(Engine::ScriptRegistry& registry);
}  // namespace Script

Engine::ScriptRegistry& HostScriptRegistry();

}  // namespace Quarn
