#pragma once
// The shared heart of one Lua environment, internal to the bridge. Handles to script values
// (LuaValue, LuaFunction) hold it weakly: once the environment is closed they push nil and calls
// through them do nothing.

#include "engine/script/AddressMap.h"

#include <lua.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {

class ScriptRegistry;
struct LuaRefSlot;

// What the host's module searcher hands back for a module name: the text and its chunk name.
struct ModuleSource {
    std::string text;
    std::string chunkName;
};
using ModuleSearcher = std::function<std::optional<ModuleSource>(const std::string& name)>;

struct LuaEnvCore {
    lua_State* L = nullptr;
    bool closing = false;
    const ScriptRegistry* registry = nullptr;
    uint64_t registrySerial = 0;  // unique per registry for the life of the process; 0: none
    // One slot per script function handed to the host, keyed by the function's address, so the
    // same function always gives the same key (while a slot lives the function cannot be freed).
    std::unordered_map<const void*, std::weak_ptr<LuaRefSlot>> functions;
    std::vector<int> metatables;  // registry refs, by class id
    // Per class, weak-valued: object address -> its userdata (made on first use). Per class, so
    // an object and a member of it at the same address stay apart.
    std::vector<int> identityCaches;
    // The getters an instance read `obj.Name` takes straight from __index: (the address of the
    // name's Lua string (lua_topointer), the class) -> the class's getter (Callable). Only names
    // Lua keeps as one string are listed (every equal short string is that string), and
    // memberTables keeps them for the life of the environment, so an address found is the name
    // itself. No host code gives scripts a light userdata pointing at a Lua string, so no other
    // key has such an address.
    AddressMap getters;
    // The live holder ToHolder found last (cleared by its finalizer), or null.
    const void* lastHolder = nullptr;
    std::vector<int> memberTables;  // registry refs, by class id
    // Host->script calls (DoString, LuaFunction::Call) under way: while one is, a script runs.
    int hostCalls = 0;
    int messageHandler = LUA_NOREF;
    std::string lastErrorMessage;
    ModuleSearcher searcher;
    std::weak_ptr<LuaEnvCore> self;

    // The heap cap: every block of the environment goes through the capped allocator, which
    // counts the bytes held and refuses a growth past memoryLimit while a script runs.
    lua_Alloc baseAlloc = nullptr;
    void* baseAllocData = nullptr;
    size_t memoryLimit = 0;  // 0: none
    size_t memoryInUse = 0;
    // The instruction budget of the running host->script call, counted by the count hook in
    // steps of hookStep instructions. Once overrun, every instruction raises until the call ends.
    uint64_t instructionLimit = 0;  // 0: none
    int hookStep = 0;
    uint64_t stepsPerCall = 0;
    uint64_t stepsLeft = 0;
    bool overrun = false;

    static LuaEnvCore* Of(lua_State* L) { return *static_cast<LuaEnvCore**>(lua_getextraspace(L)); }
};

namespace ScriptDetail {
void RestartBudget(LuaEnvCore& env);
// Called before each host->script call: while no script runs, the instruction budget starts
// afresh (and the stop of the last call ends). A call made from inside a running script keeps
// the budget it runs in. The host's calls into scripts all go through DoString and
// LuaFunction::Call, which count themselves in hostCalls.
inline void RenewBudget(LuaEnvCore& env) {
    if (env.instructionLimit && !env.hostCalls) RestartBudget(env);
}
}  // namespace ScriptDetail

// A registry reference of one value of one environment; released with the last handle.
struct LuaRefSlot {
    std::weak_ptr<LuaEnvCore> env;
    // The environment itself, for the calls of the main thread: valid while env has not
    // expired. An environment is only made, used and closed on the main thread, and never closed
    // while a call into it runs, so a main-thread call that finds it alive may use it throughout
    // without holding it.
    LuaEnvCore* core = nullptr;
    int ref = LUA_NOREF;
    const void* functionKey = nullptr;  // set for function slots listed in LuaEnvCore::functions
    LuaRefSlot(std::weak_ptr<LuaEnvCore> e, int r) : env(std::move(e)), core(env.lock().get()), ref(r) {}
    ~LuaRefSlot();
    LuaRefSlot(const LuaRefSlot&) = delete;
    LuaRefSlot& operator=(const LuaRefSlot&) = delete;
    // The live environment, or null once it is closed or closing.
    std::shared_ptr<LuaEnvCore> Live() const {
        auto e = env.lock();
        return e && !e->closing ? e : nullptr;
    }
    // The same for the main thread (see core), without taking a count on the environment.
    LuaEnvCore* LiveHere() const { return !env.expired() && !core->closing ? core : nullptr; }
};

}  // namespace Engine
