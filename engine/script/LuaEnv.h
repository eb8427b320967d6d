#pragma once
// LuaEnv: one Lua 5.4 environment (built as C++, so a Lua error unwinds C++ frames).
//
// What a script gets:
//   - the standard libraries without the process and file escape hatches: no io, no
//     os.execute, os.exit, os.remove, os.rename, os.tmpname, no dofile, loadfile,
//     package.loadlib or package.searchpath; `load` takes text only; `debug` shows host
//     functions without upvalues (getupvalue, setupvalue) and sets no locals of their frames
//     (setlocal): those are the bridge's own tables, pointers and arguments;
//   - `print` writing one line to the console (arguments joined by tabs);
//   - `require` with two searchers: package.preload, then the host's searcher (module text by
//     name, run under the chunk name the host gives); the file and native searchers are gone;
//   - the built-in modules "pb", "rapidJosn", "socket" and "socket.core" in package.preload;
//   - `CS`, the bound host classes of the registry it was made with.
// Every chunk is loaded as text: precompiled chunks are refused.
//
// Limits (LuaEnvLimits, defaults from the build settings QUARN_SCRIPT_INSTRUCTION_LIMIT and
// QUARN_SCRIPT_MEMORY_LIMIT):
//   - instructions: a host->script call (DoString, LuaFunction::Call) that runs past the limit
//     fails with a script error "script ran past its limit of N instructions". Each call the
//     host makes while no script runs starts the budget afresh; the calls a script makes back
//     into Lua through the host share the budget of the call they run in, so a loop through the
//     host cannot escape it. A script that catches the error with pcall gets it again at its
//     next instruction, until the host call has ended. With this limit debug.sethook is
//     refused (the count hook is the host's);
//   - memory: the Lua heap holds at most the limit while a script runs; an allocation past it
//     fails as Lua's "not enough memory" error, after Lua's emergency collection. (What the
//     host itself pushes between calls is not refused: Lua would abort on it.)
//
// Every host->Lua call is protected and a script error comes out as ScriptError. Handles to
// script values (LuaValue, LuaFunction) become harmless once the environment is destroyed.
// Main thread only.

#include "engine/script/LuaValue.h"
#include "engine/script/ScriptConvert.h"  // LuaFunction::Call and the typed table accessors
#include "engine/script/ScriptError.h"
#include "engine/script/ScriptLimits.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class ScriptRegistry;

// The limits of one environment; 0 means no limit.
struct LuaEnvLimits {
    uint64_t instructions = ScriptLimits::kInstructions;  // per host->script call
    size_t memory = ScriptLimits::kMemory;                // bytes of the Lua heap
};

class LuaEnv {
public:
    // The registry (finalised here) must outlive the environment; null: no CS.
    explicit LuaEnv(ScriptRegistry* registry = nullptr, LuaEnvLimits limits = {});
    ~LuaEnv();
    LuaEnv(const LuaEnv&) = delete;
    LuaEnv& operator=(const LuaEnv&) = delete;

    lua_State* State() const { return m_Core->L; }

    // The host's module searcher, asked by `require` after package.preload. Returning nothing
    // means "no such module" (require then raises its usual error); an exception thrown by the
    // searcher becomes a script error in the requiring chunk.
    void SetModuleSearcher(ModuleSearcher searcher);
    // Adds a module opener to package.preload.
    void Preload(const char* name, lua_CFunction open);

    // Runs text under a chunk name with the global table as its environment; returns the first
    // result (or nil).
    LuaValue DoString(std::string_view text, const std::string& chunkName = "chunk");
    // Runs text with `env` (a table) as its _ENV.
    LuaValue DoString(std::string_view text, const std::string& chunkName, const LuaValue& env);

    LuaValue NewTable();
    LuaValue Globals();
    LuaValue GetGlobal(const std::string& name);
    // The global as a function; empty when it is nil or not a function.
    LuaFunction GetGlobalFunction(const std::string& name);

    // A full garbage collection.
    void FullGC();
    // Bytes in use by the Lua heap.
    size_t MemoryInUse() const;

private:
    std::shared_ptr<LuaEnvCore> m_Core;
};

}  // namespace Engine
