// The cost of a script error raised at the bottom of a deep stack: a stack overflow reached
// through a host call (the bridge's protected call and its traceback handler) beside the same
// overflow under the script's own pcall, which builds no traceback.
#include "engine/script/LuaEnv.h"

#include <benchmark/benchmark.h>

namespace {

constexpr const char* kDeep = R"(
    function deep(n) return deep(n + 1) + 1 end
    function underPcall() return (pcall(deep, 1)) end
)";

void BM_StackOverflowThroughHostCall(benchmark::State& state) {
    Engine::LuaEnv env;
    env.DoString(kDeep);
    auto deep = env.GetGlobalFunction("deep");
    for (auto _ : state) {
        try {
            deep.Call<void>(1);
        } catch (const Engine::ScriptError& e) {
            benchmark::DoNotOptimize(e.Traceback().size());
        }
    }
}
BENCHMARK(BM_StackOverflowThroughHostCall)->Unit(benchmark::kMillisecond);

void BM_StackOverflowUnderPcall(benchmark::State& state) {
    Engine::LuaEnv env;
    env.DoString(kDeep);
    auto underPcall = env.GetGlobalFunction("underPcall");
    for (auto _ : state) benchmark::DoNotOptimize(underPcall.Call<bool>());
}
BENCHMARK(BM_StackOverflowUnderPcall)->Unit(benchmark::kMillisecond);

}  // namespace
