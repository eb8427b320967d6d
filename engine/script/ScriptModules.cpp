/*
 * Pairs each built-in module's name with its open function and hands both to the given
 * environment.
 */
#include "engine/script/ScriptModules.h"

#include "engine/script/LuaEnv.h"

namespace Engine::ScriptModules {

void PreloadAll(LuaEnv& env) {
    env.Preload("pb", OpenPb);
    env.Preload("rapidJosn", OpenRapidJson);
    env.Preload("socket.core", OpenSocketCore);
    env.Preload("socket", OpenSocket);
}

}  // namespace Engine::ScriptModules
