#pragma once
// Internal: builds the CS tree and the metatables of a registry's classes in one environment.

#include "engine/script/ScriptRegistry.h"

namespace Engine::ScriptDetail {

// Creates CS (a global) with every class of the registry and one instance metatable per class.
void InstallClasses(lua_State* L, const ScriptRegistry& registry);
// Runs a callable from Lua, turning a C++ exception into a script error.
int Invoke(lua_State* L, const Callable& c, int first);

}  // namespace Engine::ScriptDetail
