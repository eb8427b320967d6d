// The script bridge beside the plain Lua C API doing the same work, in the same run:
//   Lua -> host: a static method with two numbers; an instance property read; an instance method
//   call without arguments (found through the same __index as the properties). The members are
//   bound as the host's bindings bind them, with their functions as template arguments; the
//   static call also with its function bound as a value ("HeldStatic").
//   host -> Lua: calling a script hook with one number
// Every row also with a second thread started (the host runs an I/O thread; once a process has
// started one, shared-pointer counts use atomics). Each Lua-side benchmark runs a loop of 1000
// calls inside one chunk call.
#include "bench/support/SecondThread.h"
#include "engine/script/LuaEnv.h"
#include "engine/script/ScriptRegistry.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <string_view>

namespace {

struct Calc {
    int value = 7;
    int Value() const { return value; }
    static double Add(double a, double b) { return a + b; }
};

// Must equal the loop bound 1000 written out in the Lua functions below, or the reported calls per
// second would be wrong.
constexpr int kCalls = 1000;

struct Bridge {
    Engine::ScriptRegistry reg;
    std::unique_ptr<Engine::LuaEnv> env;
    Bridge() {
        reg.Class<Calc>("Bench.Calc")
            .Constructor<>()
            .Static<&Calc::Add>("Add")
            .Static("AddHeld", &Calc::Add)
            .Property<&Calc::Value>("Value")
            .Method<&Calc::Value>("Get");
        env = std::make_unique<Engine::LuaEnv>(&reg);
        // The plain C API versions of the same two things.
        lua_State* L = env->State();
        lua_pushcfunction(L, [](lua_State* s) -> int {
            lua_pushnumber(s, luaL_checknumber(s, 1) + luaL_checknumber(s, 2));
            return 1;
        });
        lua_setglobal(L, "plainAdd");
        auto* raw = static_cast<Calc*>(lua_newuserdatauv(L, sizeof(Calc), 0));
        new (raw) Calc();
        lua_createtable(L, 0, 1);
        lua_pushcfunction(L, [](lua_State* s) -> int {
            auto* c = static_cast<Calc*>(lua_touserdata(s, 1));
            lua_pushinteger(s, c->Value());
            return 1;
        });
        lua_pushcclosure(
            L,
            [](lua_State* s) -> int {
                size_t n = 0;
                const char* key = lua_tolstring(s, 2, &n);
                if (key && n == 5 && std::string_view(key, n) == "Value") {
                    auto* c = static_cast<Calc*>(lua_touserdata(s, 1));
                    lua_pushinteger(s, c->Value());
                    return 1;
                }
                if (key && n == 3 && std::string_view(key, n) == "Get") {
                    lua_pushvalue(s, lua_upvalueindex(1));
                    return 1;
                }
                return luaL_error(s, "no member");
            },
            1);
        lua_setfield(L, -2, "__index");
        lua_setmetatable(L, -2);
        lua_setglobal(L, "plainCalc");
        env->DoString("boundCalc = CS.Bench.Calc()");
        env->DoString(R"(
            local Add, PlainAdd = CS.Bench.Calc.Add, plainAdd
            function boundStatic() local s = 0 for i = 1, 1000 do s = Add(s, 1.5) end return s end
            local AddHeld = CS.Bench.Calc.AddHeld
            function heldStatic() local s = 0 for i = 1, 1000 do s = AddHeld(s, 1.5) end return s end
            function plainStatic() local s = 0 for i = 1, 1000 do s = PlainAdd(s, 1.5) end return s end
            function boundProperty() local c, s = boundCalc, 0 for i = 1, 1000 do s = s + c.Value end return s end
            function plainProperty() local c, s = plainCalc, 0 for i = 1, 1000 do s = s + c.Value end return s end
            function boundMethod() local c, s = boundCalc, 0 for i = 1, 1000 do s = s + c:Get() end return s end
            function plainMethod() local c, s = plainCalc, 0 for i = 1, 1000 do s = s + c:Get() end return s end
            hookTotal = 0
            function update(dt) hookTotal = hookTotal + dt end
        )");
    }
    void RunLua(const char* name) {
        lua_State* L = env->State();
        lua_getglobal(L, name);
        lua_call(L, 0, 1);
        lua_pop(L, 1);
    }
};

// Built on first use and then shared by all the benchmarks here, so set-up is paid once and
// hookTotal carries on from one hook benchmark to the other.
Bridge& Shared() {
    static Bridge b;
    return b;
}

void RunLoop(benchmark::State& state, const char* fn) {
    Bridge& b = Shared();
    for (auto _ : state) b.RunLua(fn);
    state.SetItemsProcessed(state.iterations() * kCalls);
}

// Each row with the process still single-threaded, then with a second thread started.
template <bool kThreaded>
void LuaRow(benchmark::State& s, const char* fn) {
    Bench::SecondThread other(kThreaded);
    RunLoop(s, fn);
}

template <bool kThreaded>
void BM_LuaToHostStatic_Bridge(benchmark::State& s) {
    LuaRow<kThreaded>(s, "boundStatic");
}
template <bool kThreaded>
void BM_LuaToHostStatic_PlainApi(benchmark::State& s) {
    LuaRow<kThreaded>(s, "plainStatic");
}
template <bool kThreaded>
void BM_LuaToHostHeldStatic_Bridge(benchmark::State& s) {
    LuaRow<kThreaded>(s, "heldStatic");
}
template <bool kThreaded>
void BM_PropertyRead_Bridge(benchmark::State& s) {
    LuaRow<kThreaded>(s, "boundProperty");
}
template <bool kThreaded>
void BM_PropertyRead_PlainApi(benchmark::State& s) {
    LuaRow<kThreaded>(s, "plainProperty");
}
template <bool kThreaded>
void BM_MethodCall_Bridge(benchmark::State& s) {
    LuaRow<kThreaded>(s, "boundMethod");
}
template <bool kThreaded>
void BM_MethodCall_PlainApi(benchmark::State& s) {
    LuaRow<kThreaded>(s, "plainMethod");
}

void HookBridgeLoop(benchmark::State& state) {
    Bridge& b = Shared();
    Engine::LuaFunction update = b.env->GetGlobalFunction("update");
    for (auto _ : state) update.Call(0.016f);
    state.SetItemsProcessed(state.iterations());
}

void HookPlainLoop(benchmark::State& state) {
    Bridge& b = Shared();
    lua_State* L = b.env->State();
    lua_getglobal(L, "update");
    int ref = luaL_ref(L, LUA_REGISTRYINDEX);
    lua_getglobal(L, "debug");
    lua_getfield(L, -1, "traceback");
    int handler = luaL_ref(L, LUA_REGISTRYINDEX);
    lua_pop(L, 1);
    for (auto _ : state) {
        lua_rawgeti(L, LUA_REGISTRYINDEX, handler);
        lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
        lua_pushnumber(L, 0.016f);
        if (lua_pcall(L, 1, 0, -3) != LUA_OK) lua_pop(L, 1);
        lua_pop(L, 1);
    }
    luaL_unref(L, LUA_REGISTRYINDEX, ref);
    luaL_unref(L, LUA_REGISTRYINDEX, handler);
    state.SetItemsProcessed(state.iterations());
}

template <bool kThreaded>
void BM_HostToLuaHook_Bridge(benchmark::State& s) {
    Bench::SecondThread other(kThreaded);
    HookBridgeLoop(s);
}
template <bool kThreaded>
void BM_HostToLuaHook_PlainApi(benchmark::State& s) {
    Bench::SecondThread other(kThreaded);
    HookPlainLoop(s);
}

BENCHMARK(BM_LuaToHostStatic_Bridge<false>);
BENCHMARK(BM_LuaToHostStatic_PlainApi<false>);
BENCHMARK(BM_LuaToHostHeldStatic_Bridge<false>);
BENCHMARK(BM_PropertyRead_Bridge<false>);
BENCHMARK(BM_PropertyRead_PlainApi<false>);
BENCHMARK(BM_MethodCall_Bridge<false>);
BENCHMARK(BM_MethodCall_PlainApi<false>);
BENCHMARK(BM_HostToLuaHook_Bridge<false>);
BENCHMARK(BM_HostToLuaHook_PlainApi<false>);
// Last: once a thread has been started the process stays threaded.
BENCHMARK(BM_LuaToHostStatic_Bridge<true>)->Name("BM_LuaToHostStaticThreaded_Bridge");
BENCHMARK(BM_LuaToHostStatic_PlainApi<true>)->Name("BM_LuaToHostStaticThreaded_PlainApi");
BENCHMARK(BM_LuaToHostHeldStatic_Bridge<true>)->Name("BM_LuaToHostHeldStaticThreaded_Bridge");
BENCHMARK(BM_PropertyRead_Bridge<true>)->Name("BM_PropertyReadThreaded_Bridge");
BENCHMARK(BM_PropertyRead_PlainApi<true>)->Name("BM_PropertyReadThreaded_PlainApi");
BENCHMARK(BM_MethodCall_Bridge<true>)->Name("BM_MethodCallThreaded_Bridge");
BENCHMARK(BM_MethodCall_PlainApi<true>)->Name("BM_MethodCallThreaded_PlainApi");
BENCHMARK(BM_HostToLuaHook_Bridge<true>)->Name("BM_HostToLuaHookThreaded_Bridge");
BENCHMARK(BM_HostToLuaHook_PlainApi<true>)->Name("BM_HostToLuaHookThreaded_PlainApi");

}  // namespace
