#include "engine/script/LuaEnv.h"

#include "engine/core/Console.h"
#include "engine/core/MainThread.h"
#include "engine/script/ClassTables.h"
#include "engine/script/ProtobufLog.h"
#include "engine/script/ScriptModules.h"
#include "engine/script/ScriptRegistry.h"

#include <algorithm>
#include <cstring>

namespace Engine {
namespace {

// The levels a traceback shows, as the library's: the first ten and, of a deeper stack, the last
// eleven with the count of those skipped.
constexpr int kTopLevels = 10;
// Past this depth only the first levels are shown. The library's traceback finds the last level
// by a binary search and each probe (lua_getstack) walks the call list from the top, so on a
// stack that overflowed (some 100,000 levels) the handler walked the whole list about fifty times:
// several times the cost of the overflow itself. The first levels and one probe at this depth
// cost the same whatever the depth.
constexpr int kFullTracebackDepth = 1000;

// One level as the library writes it, without the search of the loaded modules for a global
// name of the function.
void AddLevel(lua_State* L, luaL_Buffer& b, lua_Debug& ar) {
    lua_getinfo(L, "Slnt", &ar);
    if (ar.currentline <= 0)
        lua_pushfstring(L, "\n\t%s: in ", ar.short_src);
    else
        lua_pushfstring(L, "\n\t%s:%d: in ", ar.short_src, ar.currentline);
    luaL_addvalue(&b);
    if (*ar.namewhat != '\0')
        lua_pushfstring(L, "%s '%s'", ar.namewhat, ar.name);
    else if (*ar.what == 'm')
        lua_pushliteral(L, "main chunk");
    else if (*ar.what != 'C')
        lua_pushfstring(L, "function <%s:%d>", ar.short_src, ar.linedefined);
    else
        lua_pushliteral(L, "?");
    luaL_addvalue(&b);
    if (ar.istailcall) luaL_addstring(&b, "\n\t(...tail calls...)");
}

// msg and the traceback of L from level 1, in time independent of the depth.
void PushTraceback(lua_State* L, const char* msg) {
    lua_Debug ar;
    if (!lua_getstack(L, kFullTracebackDepth, &ar)) return luaL_traceback(L, L, msg, 1);
    luaL_Buffer b;
    luaL_buffinit(L, &b);
    luaL_addstring(&b, msg);
    luaL_addstring(&b, "\nstack traceback:");
    for (int level = 1; level <= kTopLevels && lua_getstack(L, level, &ar); ++level) AddLevel(L, b, ar);
    lua_pushfstring(L, "\n\t...\t(more than %d levels, the rest not shown)", kFullTracebackDepth);
    luaL_addvalue(&b);
    luaL_pushresult(&b);
}

// Message handler of every protected call: keeps the plain message, returns it with the
// traceback.
int MessageHandler(lua_State* L) {
    const char* msg = lua_tostring(L, 1);
    if (!msg) {
        if (luaL_callmeta(L, 1, "__tostring") && lua_type(L, -1) == LUA_TSTRING)
            msg = lua_tostring(L, -1);
        else
            msg = lua_pushfstring(L, "(error object is a %s value)", luaL_typename(L, 1));
    }
    LuaEnvCore::Of(L)->lastErrorMessage = msg;
    PushTraceback(L, msg);
    return 1;
}

// True while a script runs on the environment (a Lua or host function is active on its main
// thread; a coroutine runs inside coroutine.resume there).
bool ScriptRunning(lua_State* main) {
    lua_Debug ar;
    return lua_getstack(main, 0, &ar) != 0;
}

// Every block of the environment: counts the bytes held and refuses a growth past the cap while a
// script runs. Frees and shrinks never fail, as Lua requires.
void* CappedAlloc(void* ud, void* ptr, size_t osize, size_t nsize) {
    auto* core = static_cast<LuaEnvCore*>(ud);
    const size_t held = ptr ? osize : 0;  // without a block, osize is the kind of object made
    if (nsize > held && core->memoryLimit && core->L &&
        (core->memoryInUse >= core->memoryLimit || nsize - held > core->memoryLimit - core->memoryInUse) &&
        ScriptRunning(core->L))
        return nullptr;
    void* block = core->baseAlloc(core->baseAllocData, ptr, osize, nsize);
    if (block || nsize == 0) core->memoryInUse = core->memoryInUse - held + nsize;
    return block;
}

// The count hook: one step of the budget every hookStep instructions.
void CountHook(lua_State* L, lua_Debug*) {
    LuaEnvCore* core = LuaEnvCore::Of(L);
    if (!core->overrun) {
        // A coroutine still raising for a call that has ended: back to the normal step.
        if (lua_gethookcount(L) != core->hookStep) return lua_sethook(L, CountHook, LUA_MASKCOUNT, core->hookStep);
        if (core->stepsLeft > 1) {
            --core->stepsLeft;
            return;
        }
        core->stepsLeft = 0;
        core->overrun = true;
    }
    // From now on every instruction raises, so a script's pcall cannot swallow the stop.
    lua_sethook(L, CountHook, LUA_MASKCOUNT, 1);
    luaL_error(L, "script ran past its limit of %I instructions", static_cast<lua_Integer>(core->instructionLimit));
}

int RefusedSetHook(lua_State* L) {
    return luaL_error(L, "debug.sethook is not available: the host counts instructions with the hook");
}

void InstallLimits(LuaEnvCore& core, const LuaEnvLimits& limits) {
    lua_State* L = core.L;
    // The blocks made so far are counted: Lua's own count is the sum of the blocks it holds.
    core.memoryInUse =
        static_cast<size_t>(lua_gc(L, LUA_GCCOUNT)) * 1024 + static_cast<size_t>(lua_gc(L, LUA_GCCOUNTB));
    core.memoryLimit = limits.memory;
    core.baseAlloc = lua_getallocf(L, &core.baseAllocData);
    lua_setallocf(L, CappedAlloc, &core);

    core.instructionLimit = limits.instructions;
    if (!limits.instructions) return;
    constexpr uint64_t kStep = 100000;
    core.hookStep = static_cast<int>(std::min(kStep, limits.instructions));
    core.stepsPerCall =
        (limits.instructions + static_cast<uint64_t>(core.hookStep) - 1) / static_cast<uint64_t>(core.hookStep);
    core.stepsLeft = core.stepsPerCall;
    lua_sethook(L, CountHook, LUA_MASKCOUNT, core.hookStep);
    lua_getglobal(L, "debug");
    lua_pushcfunction(L, RefusedSetHook);
    lua_setfield(L, -2, "sethook");
    lua_pop(L, 1);
}

int Print(lua_State* L) {
    int n = lua_gettop(L);
    luaL_Buffer b;
    luaL_buffinit(L, &b);
    for (int i = 1; i <= n; ++i) {
        if (i > 1) luaL_addchar(&b, '\t');
        // Honours __tostring and pushes exactly one string, which luaL_addvalue pops, as the
        // buffer requires a balanced stack between its calls.
        luaL_tolstring(L, i, nullptr);
        luaL_addvalue(&b);
    }
    luaL_pushresult(&b);
    size_t len = 0;
    const char* s = lua_tolstring(L, -1, &len);
    Console::Log(std::string_view(s, len));
    return 0;
}

// load(chunk [, chunkname [, mode [, env]]]) with the mode forced to text.
int TextLoad(lua_State* L) {
    // Must be read before lua_settop pads to four: an explicit nil fourth argument gives the chunk
    // a nil environment, while an absent one leaves it the globals.
    bool hasEnv = lua_gettop(L) >= 4;
    lua_settop(L, 4);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_pushvalue(L, 1);
    lua_pushvalue(L, 2);
    lua_pushliteral(L, "t");
    if (hasEnv) lua_pushvalue(L, 4);
    lua_call(L, hasEnv ? 4 : 3, LUA_MULTRET);
    // The call consumed everything pushed above slot 4, so what remains there is its results: one
    // function, or nil plus a message, giving 2.
    return lua_gettop(L) - 4;
}

int HostSearcher(lua_State* L) {
    std::string name = luaL_checkstring(L, 1);
    LuaEnvCore* env = LuaEnvCore::Of(L);
    if (!env->searcher) {
        // A string returned by a searcher does not stop require; it goes into the text of its
        // final "not found" error.
        lua_pushfstring(L, "no host module '%s'", name.c_str());
        return 1;
    }
    std::optional<ModuleSource> source;
    std::string error;
    try {
        source = env->searcher(name);
    } catch (const std::exception& e) {
        // Only the text leaves the handler, so the exception is already destroyed when luaL_error
        // unwinds this frame.
        error = e.what();
    }
    if (!error.empty()) return luaL_error(L, "error loading module '%s': %s", name.c_str(), error.c_str());
    if (!source) {
        lua_pushfstring(L, "no host module '%s'", name.c_str());
        return 1;
    }
    if (luaL_loadbufferx(L, source->text.data(), source->text.size(), source->chunkName.c_str(), "t") != LUA_OK)
        return luaL_error(L, "error loading module '%s' from '%s':\n\t%s", name.c_str(), source->chunkName.c_str(),
                          lua_tostring(L, -1));
    // require passes this second result to the loaded chunk as its second argument, after the
    // module name.
    lua_pushstring(L, source->chunkName.c_str());
    return 2;
}

// debug.getupvalue and debug.setupvalue with host functions left out: the upvalues of the
// bridge's functions are its member tables and pointers, which a script must not see or replace.
// A host function shows no upvalues. Upvalue 1: the library's function.
int CallLibraryFunction(lua_State* L) {
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}
int LuaOnlyUpvalue(lua_State* L) {
    if (lua_iscfunction(L, 1)) return 0;
    return CallLibraryFunction(L);
}

// debug.setlocal([thread,] level, n, value), as the library's, except that the frame of a host
// function has no locals to set: its stack slots are arguments the running host code reads.
int LuaOnlySetLocal(lua_State* L) {
    int arg = 0;
    lua_State* L1 = L;
    if (lua_isthread(L, 1)) {
        arg = 1;
        L1 = lua_tothread(L, 1);
    }
    lua_Debug ar;
    int level = static_cast<int>(luaL_checkinteger(L, arg + 1));
    int nvar = static_cast<int>(luaL_checkinteger(L, arg + 2));
    if (!lua_getstack(L1, level, &ar)) return luaL_argerror(L, arg + 1, "level out of range");
    lua_getinfo(L1, "S", &ar);
    if (std::strcmp(ar.what, "C") == 0) {
        luaL_pushfail(L);
        return 1;
    }
    if (L != L1 && !lua_checkstack(L1, 1)) return luaL_error(L, "stack overflow");
    lua_xmove(L, L1, 1);
    const char* name = lua_setlocal(L1, &ar, nvar);
    if (!name) lua_pop(L1, 1);
    lua_pushstring(L, name);
    return 1;
}

// debug.setmetatable(value, table), as the library's, except that a host object keeps its own
// metatable: its finalizer is the one that releases the object. Upvalue 1: the library's function.
int KeepHostMetatable(lua_State* L) {
    if (ScriptDetail::ToHolder(L, 1)) return luaL_error(L, "the metatable of a host object cannot be changed");
    return CallLibraryFunction(L);
}

void Remove(lua_State* L, const char* table, const char* field) {
    if (lua_getglobal(L, table) == LUA_TTABLE) {
        lua_pushnil(L);
        lua_setfield(L, -2, field);
    }
    lua_pop(L, 1);
}

void Sandbox(lua_State* L) {
    luaL_openlibs(L);
    for (const char* f : {"execute", "exit", "remove", "rename", "tmpname"}) Remove(L, "os", f);
    for (const char* f : {"loadlib", "searchpath"}) Remove(L, "package", f);
    lua_pushnil(L);
    lua_setglobal(L, "io");
    Remove(L, "_G", "dofile");
    Remove(L, "_G", "loadfile");
    luaL_getsubtable(L, LUA_REGISTRYINDEX, LUA_LOADED_TABLE);
    lua_pushnil(L);
    lua_setfield(L, -2, "io");
    lua_pop(L, 1);

    lua_getglobal(L, "debug");
    for (const char* f : {"getupvalue", "setupvalue"}) {
        lua_getfield(L, -1, f);
        lua_pushcclosure(L, LuaOnlyUpvalue, 1);
        lua_setfield(L, -2, f);
    }
    lua_pushcfunction(L, LuaOnlySetLocal);
    lua_setfield(L, -2, "setlocal");
    lua_getfield(L, -1, "setmetatable");
    lua_pushcclosure(L, KeepHostMetatable, 1);
    lua_setfield(L, -2, "setmetatable");
    lua_pop(L, 1);

    lua_pushcfunction(L, Print);
    lua_setglobal(L, "print");
    lua_getglobal(L, "load");
    lua_pushcclosure(L, TextLoad, 1);
    lua_setglobal(L, "load");

    lua_getglobal(L, "package");
    lua_pushliteral(L, "");
    lua_setfield(L, -2, "path");
    lua_pushliteral(L, "");
    lua_setfield(L, -2, "cpath");
    lua_getfield(L, -1, "searchers");
    lua_createtable(L, 2, 0);
    lua_rawgeti(L, -2, 1);  // the preload searcher
    lua_rawseti(L, -2, 1);
    lua_pushcfunction(L, HostSearcher);
    lua_rawseti(L, -2, 2);
    lua_setfield(L, -3, "searchers");
    lua_pop(L, 2);
}

LuaValue Run(LuaEnvCore& core, std::string_view text, const std::string& chunkName, const LuaValue* envTable) {
    AssertMainThread();
    lua_State* L = core.L;
    int top = lua_gettop(L);
    core.lastErrorMessage.clear();
    ScriptDetail::RenewBudget(core);
    lua_rawgeti(L, LUA_REGISTRYINDEX, core.messageHandler);
    if (luaL_loadbufferx(L, text.data(), text.size(), chunkName.c_str(), "t") != LUA_OK) {
        std::string msg = lua_tostring(L, -1) ? lua_tostring(L, -1) : "load failed";
        lua_settop(L, top);
        throw ScriptError(msg, msg);
    }
    if (envTable) {
        envTable->Push(L);
        if (!lua_setupvalue(L, -2, 1)) lua_pop(L, 1);
    }
    ++core.hostCalls;
    int status = lua_pcall(L, 0, 1, top + 1);
    --core.hostCalls;
    if (status != LUA_OK) throw ScriptDetail::TakeError(core, LUA_ERRRUN, top);
    LuaValue result = LuaValue::FromStack(L, -1);
    lua_settop(L, top);
    return result;
}

}  // namespace

void ScriptDetail::RestartBudget(LuaEnvCore& env) {
    env.stepsLeft = env.stepsPerCall;
    if (env.overrun) {
        env.overrun = false;
        lua_sethook(env.L, CountHook, LUA_MASKCOUNT, env.hookStep);
    }
}

LuaEnv::LuaEnv(ScriptRegistry* registry, LuaEnvLimits limits) : m_Core(std::make_shared<LuaEnvCore>()) {
    lua_State* L = luaL_newstate();
    if (!L) throw std::bad_alloc();
    m_Core->L = L;
    m_Core->self = m_Core;
    *static_cast<LuaEnvCore**>(lua_getextraspace(L)) = m_Core.get();
    Sandbox(L);
    InstallLimits(*m_Core, limits);
    lua_pushcfunction(L, MessageHandler);
    m_Core->messageHandler = luaL_ref(L, LUA_REGISTRYINDEX);
    ProtobufLog::Route();
    ScriptModules::PreloadAll(*this);
    if (registry) {
        registry->Finalize();
        m_Core->registry = registry;
        m_Core->registrySerial = registry->Serial();
        ScriptDetail::InstallClasses(L, *registry);
    }
}

LuaEnv::~LuaEnv() {
    // Set first because lua_close runs finalizers that may release handles; their slots then see a
    // closing core and skip luaL_unref.
    m_Core->closing = true;
    m_Core->functions.clear();
    lua_close(m_Core->L);
    m_Core->L = nullptr;
}

void LuaEnv::SetModuleSearcher(ModuleSearcher searcher) {
    m_Core->searcher = std::move(searcher);
}

void LuaEnv::Preload(const char* name, lua_CFunction open) {
    lua_State* L = m_Core->L;
    // Creates the preload table if absent. The opener runs at the first require of its name, not
    // here.
    luaL_getsubtable(L, LUA_REGISTRYINDEX, LUA_PRELOAD_TABLE);
    lua_pushcfunction(L, open);
    lua_setfield(L, -2, name);
    lua_pop(L, 1);
}

LuaValue LuaEnv::DoString(std::string_view text, const std::string& chunkName) {
    return Run(*m_Core, text, chunkName, nullptr);
}

LuaValue LuaEnv::DoString(std::string_view text, const std::string& chunkName, const LuaValue& env) {
    return Run(*m_Core, text, chunkName, &env);
}

LuaValue LuaEnv::NewTable() {
    lua_newtable(m_Core->L);
    LuaValue v = LuaValue::FromStack(m_Core->L, -1);
    lua_pop(m_Core->L, 1);
    return v;
}

LuaValue LuaEnv::Globals() {
    lua_pushglobaltable(m_Core->L);
    LuaValue v = LuaValue::FromStack(m_Core->L, -1);
    lua_pop(m_Core->L, 1);
    return v;
}

LuaValue LuaEnv::GetGlobal(const std::string& name) {
    lua_pushglobaltable(m_Core->L);
    lua_pushlstring(m_Core->L, name.data(), name.size());
    // A raw read, so a metatable on the globals is not consulted; an unset name gives an empty
    // handle.
    lua_rawget(m_Core->L, -2);
    LuaValue v = LuaValue::FromStack(m_Core->L, -1);
    lua_pop(m_Core->L, 2);
    return v;
}

LuaFunction LuaEnv::GetGlobalFunction(const std::string& name) {
    lua_pushglobaltable(m_Core->L);
    lua_pushlstring(m_Core->L, name.data(), name.size());
    lua_rawget(m_Core->L, -2);
    LuaFunction f = LuaFunction::FromStack(m_Core->L, -1);
    lua_pop(m_Core->L, 2);
    return f;
}

void LuaEnv::FullGC() {
    lua_gc(m_Core->L, LUA_GCCOLLECT);
}

size_t LuaEnv::MemoryInUse() const {
    // Lua reports whole kilobytes and the remaining bytes separately: 3 and 200 give 3 * 1024 +
    // 200 = 3272.
    return static_cast<size_t>(lua_gc(m_Core->L, LUA_GCCOUNT)) * 1024 +
           static_cast<size_t>(lua_gc(m_Core->L, LUA_GCCOUNTB));
}

}  // namespace Engine
