// One evaluation pass of the time manager over 10,000 live timers: the cost per timer of a
// frame's (or a fixed step's) pass. "ns_per_timer" is the figure to compare.
//   Waiting  - running timers between ticks (threshold checks only)
//   Ticking  - every timer ticks on every pass (a host callback each time)
//   TickingEngineTarget - the same with callbacks bound to a live component (liveness check)
//   Baseline - a bare loop over the same number of records: one float compare per timer
// The frame clock is advanced outside the timed region. "allocs/iter" counts the replaced global
// operator new below over the timed passes.

#include "bench/support/AllocationCount.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "src/core/ClassObjectPool.h"
#include "src/core/FrameworkSlots.h"
#include "src/core/TimeManager.h"
#include "src/data/TableSlots.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

namespace {

using Quarn::BaseAction;

constexpr int kTimers = 10000;

class Target final : public Engine::Component {
public:
    void OnTick(int) { ++ticks; }
    long ticks = 0;
};

struct Scene {
    explicit Scene(float interval, bool engineTarget) {
        Engine::Player::ResetForTests();
        Engine::Time::SetFixedDeltaTime(1000.f);
        Quarn::Framework = {};
        Quarn::Tables = {};
        Quarn::Framework.ClassObjects = std::make_shared<Quarn::ClassObjectPool>();
        Quarn::Framework.Time = std::make_shared<Quarn::TimeManager>();
        auto* target = Engine::GameObject::Create("Target")->AddComponent<Target>();
        Engine::Ref<Target> ref(target);
        for (int i = 0; i < kTimers; ++i) {
            auto onTick = engineTarget ? BaseAction<int>::Bind(ref, &Target::OnTick)
                                       : BaseAction<int>::From([this](int) { ++ticks; });
            Quarn::Framework.Time->CreateTimeAction()->Init("t", 0, interval, -1, {}, onTick, {})->Run();
        }
        for (int pass = 0; pass < 2; ++pass) {  // start, then the first tick
            Engine::Player::Step(0.01f);
            Quarn::Framework.Time->OnUpdate();
        }
    }
    ~Scene() {
        Quarn::Framework.Time->Dispose();
        Quarn::Framework = {};
        Quarn::Tables = {};
        Engine::Player::ResetForTests();
    }
    long ticks = 0;
};

void RunPasses(benchmark::State& state, Scene&) {
    long allocs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Engine::Player::Step(0.01f);
        const long before = Bench::AllocationCount();
        state.ResumeTiming();
        Quarn::Framework.Time->OnUpdate();
        allocs += Bench::AllocationCount() - before;
    }
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(allocs) / static_cast<double>(state.iterations()));
    state.counters["ns_per_timer"] = benchmark::Counter(static_cast<double>(state.iterations()) * kTimers,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_TimerPass_Waiting(benchmark::State& state) {
    Scene scene(1e6f, false);
    RunPasses(state, scene);
}
void BM_TimerPass_Ticking(benchmark::State& state) {
    Scene scene(0, false);
    RunPasses(state, scene);
    benchmark::DoNotOptimize(scene.ticks);
}
void BM_TimerPass_TickingEngineTarget(benchmark::State& state) {
    Scene scene(0, true);
    RunPasses(state, scene);
}

// The floor of a waiting pass: one float compare per timer over records in an array.
void BM_TimerPass_Baseline(benchmark::State& state) {
    struct Record {
        float next = 1e6f;
        bool paused = false;
    };
    std::vector<Record> records(kTimers);
    float now = 0;
    long due = 0;
    for (auto _ : state) {
        now += 0.01f;
        benchmark::DoNotOptimize(now);
        for (const Record& r : records)
            if (!r.paused && now > r.next) ++due;
        benchmark::DoNotOptimize(due);
    }
    state.counters["ns_per_timer"] = benchmark::Counter(static_cast<double>(state.iterations()) * kTimers,
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_TimerPass_Baseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TimerPass_Waiting)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TimerPass_Ticking)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TimerPass_TickingEngineTarget)->Unit(benchmark::kMicrosecond);

}  // namespace
