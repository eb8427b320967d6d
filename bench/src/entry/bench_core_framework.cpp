// Framework core: event dispatch, the class-object pool's take and return, and one frame of the
// entry component with many update objects, each beside its baseline (a loop over std::function
// handlers; new + delete of the pooled type). "allocs/iter" counts the replaced global operator
// new below over the timed loop. The rows are compared as medians, a row and its baseline from
// one run: --benchmark_repetitions=9 --benchmark_report_aggregates_only=true.
#include "bench/support/AllocationCount.h"
#include "bench/support/SecondThread.h"
#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "src/core/BaseParams.h"
#include "src/core/ClassObjectPool.h"
#include "src/core/CommonEvent.h"
#include "src/core/ParamsSettings.h"
#include "src/core/TimeManager.h"
#include "src/entry/GameEntry.h"
#include "src/entry/IUpdateComponent.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

namespace {

using Bench::SecondThread;

// Runs the timed loop of `state` over body() and reports the allocations per iteration.
template <class Body>
void CountedLoop(benchmark::State& state, Body&& body) {
    // There is no warm-up pass here: whatever the first pass allocates is included and spread over
    // all iterations. Callers do their one-time setup before the call.
    const long before = Bench::AllocationCount();
    for (auto _ : state) body();
    const long allocs = Bench::AllocationCount() - before;
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(allocs) / static_cast<double>(state.iterations()));
}

struct Counter {
    int64_t n = 0;
    // Ignores its argument and only adds one, so the figures show the cost of reaching a handler
    // rather than of running it.
    void On(const std::any&) { ++n; }
};

// range(0) handlers, each a member of its own object; range(1) 1: a second thread is started and
// parked for the run, as the host's I/O thread is (the shared_ptr counts of the standard library
// turn atomic with it).
template <class MakeHandler>
void DispatchToCounters(benchmark::State& state, MakeHandler&& make) {
    SecondThread second(state.range(1) == 1);
    Quarn::CommonEvent bus;
    std::vector<std::shared_ptr<Counter>> counters;
    for (int64_t i = 0; i < state.range(0); ++i) {
        counters.push_back(std::make_shared<Counter>());
        bus.AddEventListener(1101, make(counters.back()));
    }
    auto payload = std::make_shared<Quarn::BaseParams>();
    std::any userData = payload;
    CountedLoop(state, [&] { bus.Dispatch(1101, userData); });
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The host's form: the member named at compile time, Bind<&Counter::On>(counter).
void BM_CommonEventDispatch(benchmark::State& state) {
    DispatchToCounters(state, [](const std::shared_ptr<Counter>& c) {
        return Quarn::CommonEvent::OnActionHandler::Bind<&Counter::On>(c);
    });
}
BENCHMARK(BM_CommonEventDispatch)->ArgsProduct({{1, 8, 64, 512}, {0, 1}});

// The run-time form, Bind(counter, &Counter::On): the member is called through its pointer.
void BM_CommonEventDispatchRuntimeMember(benchmark::State& state) {
    DispatchToCounters(state, [](const std::shared_ptr<Counter>& c) {
        return Quarn::CommonEvent::OnActionHandler::Bind(c, &Counter::On);
    });
}
BENCHMARK(BM_CommonEventDispatchRuntimeMember)->ArgsProduct({{1, 8, 64, 512}, {0, 1}});

// Baseline: the same handlers as plain std::function objects in a vector.
void BM_CommonEventDispatchBaseline(benchmark::State& state) {
    SecondThread second(state.range(1) == 1);
    std::vector<std::shared_ptr<Counter>> counters;
    std::vector<std::function<void(const std::any&)>> handlers;
    for (int64_t i = 0; i < state.range(0); ++i) {
        counters.push_back(std::make_shared<Counter>());
        Counter* c = counters.back().get();
        handlers.emplace_back([c](const std::any& a) { c->On(a); });
    }
    std::any userData = std::make_shared<Quarn::BaseParams>();
    CountedLoop(state, [&] {
        for (auto& h : handlers) h(userData);
    });
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CommonEventDispatchBaseline)->ArgsProduct({{1, 8, 64, 512}, {0, 1}});

// Arg 1: a second thread is started and parked for the run, as the host's I/O thread is.
void BM_ClassObjectPoolTakeReturn(benchmark::State& state) {
    static Quarn::ClassObjectPool pool;
    SecondThread second(state.threads() == 1 && state.range(0) == 1);
    if (state.thread_index() == 0) pool.Enqueue(pool.Dequeue<Quarn::BaseParams>());
    for (auto _ : state) {
        auto bag = pool.Dequeue<Quarn::BaseParams>();
        benchmark::DoNotOptimize(bag.get());
        pool.Enqueue(std::move(bag));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ClassObjectPoolTakeReturn)->Arg(0)->Arg(1)->Threads(1);
BENCHMARK(BM_ClassObjectPoolTakeReturn)->Arg(0)->Threads(4);

// Baseline: a new object each time, as shared as the pooled one.
void BM_ClassObjectPoolBaselineNewDelete(benchmark::State& state) {
    SecondThread second(state.threads() == 1 && state.range(0) == 1);
    for (auto _ : state) {
        auto bag = std::make_shared<Quarn::BaseParams>();
        benchmark::DoNotOptimize(bag.get());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ClassObjectPoolBaselineNewDelete)->Arg(0)->Arg(1)->Threads(1);
BENCHMARK(BM_ClassObjectPoolBaselineNewDelete)->Arg(0)->Threads(4);

struct Ticked : Quarn::IUpdateComponent {
    int64_t ticks = 0;
    void OnUpdate() override { ++ticks; }
    int InstanceID() const override { return 0; }
};

void BM_EntryFrame(benchmark::State& state) {
    Engine::Console::SetEcho(false);
    Engine::Player::ResetForTests();
    auto folder = std::filesystem::temp_directory_path() / "quarn-bench-core";
    std::filesystem::create_directories(folder);
    // Set before the entry component is created, so that a path read during creation already
    // points to the scratch folder.
    Engine::Application::SetPersistentDataPath(folder.string());
    Quarn::GameEntry::ResetStaticState();

    // Created detached so that the components can be added and linked first; nothing is started
    // until the Attach below.
    auto go = Engine::GameObject::CreateDetached("GameEntry");
    auto* settings = go->AddComponent<Quarn::ParamsSettings>();
    settings->GradeParams.push_back({"targetFrameRate", 60, 60, 60});
    auto* entry = go->AddComponent<Quarn::GameEntry>();
    // Has to be set before Attach, since creation runs there and would otherwise find the
    // reference empty.
    entry->m_ParamsSettings = Engine::Ref<Quarn::ParamsSettings>(settings);
    Engine::GameObject::Attach(std::move(go), nullptr);  // creation: managers, procedures

    std::vector<std::shared_ptr<Ticked>> objs;
    for (int64_t i = 0; i < state.range(0); ++i) {
        objs.push_back(std::make_shared<Ticked>());
        Quarn::GameEntry::RegisterUpdateComponent(objs.back());
    }
    // Kept out of the counted loop so that one-time start work does not distort the cost per
    // frame.
    Engine::Player::Step(1.0f / 60);  // the start step
    CountedLoop(state, [] { Engine::Player::Step(1.0f / 60); });
    // With Arg(0) the item count is 0; that run gives the cost of the frame itself, to be
    // subtracted from the other two.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["managers"] = Quarn::GameEntry::Time ? 1 : 0;  // the entry component came up
    // Read from the first object only, as a check: 0 with objects registered would mean that the
    // frames never reached them.
    state.counters["ticks"] = objs.empty() ? 0 : static_cast<double>(objs[0]->ticks);

    Engine::Player::Shutdown();
    Quarn::GameEntry::ResetStaticState();
    // Comes last, so that the folder still exists while the shutdown runs.
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_EntryFrame)->Arg(0)->Arg(100)->Arg(1000);

// One frame of the entry component with 1,000 update objects and range(1) waiting timers; a
// fixed step in the frame (range(0) 1) evaluates the timers a second time.
void BM_EntryFrameWithTimers(benchmark::State& state) {
    Engine::Console::SetEcho(false);
    Engine::Player::ResetForTests();
    auto folder = std::filesystem::temp_directory_path() / "quarn-bench-core-timers";
    std::filesystem::create_directories(folder);
    Engine::Application::SetPersistentDataPath(folder.string());
    Quarn::GameEntry::ResetStaticState();
    Engine::Time::SetFixedDeltaTime(state.range(0) ? 1.0f / 60 : 1000.f);

    auto go = Engine::GameObject::CreateDetached("GameEntry");
    auto* settings = go->AddComponent<Quarn::ParamsSettings>();
    settings->GradeParams.push_back({"targetFrameRate", 60, 60, 60});
    auto* entry = go->AddComponent<Quarn::GameEntry>();
    entry->m_ParamsSettings = Engine::Ref<Quarn::ParamsSettings>(settings);
    Engine::GameObject::Attach(std::move(go), nullptr);

    std::vector<std::shared_ptr<Ticked>> objs;
    for (int i = 0; i < 1000; ++i) {
        objs.push_back(std::make_shared<Ticked>());
        Quarn::GameEntry::RegisterUpdateComponent(objs.back());
    }
    int64_t ticks = 0;
    for (int64_t i = 0; i < state.range(1); ++i)
        Quarn::GameEntry::Time->CreateTimeAction()
            ->Init("t", 0, 1e6f, -1, {}, Quarn::BaseAction<int>::From([&ticks](int) { ++ticks; }), {})
            ->Run();
    Engine::Player::Step(1.0f / 60);  // the start step
    Engine::Player::Step(1.0f / 60);  // the timers start
    CountedLoop(state, [] { Engine::Player::Step(1.0f / 60); });
    benchmark::DoNotOptimize(ticks);

    Engine::Player::Shutdown();
    Quarn::GameEntry::ResetStaticState();
    Engine::Time::SetFixedDeltaTime(0.02f);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_EntryFrameWithTimers)
    ->Args({0, 10000})
    ->Args({1, 10000})
    ->Args({0, 100000})
    ->Unit(benchmark::kMicrosecond);

// Baseline: one virtual call per update object and one float compare per timer.
void BM_EntryFrameWithTimersBaseline(benchmark::State& state) {
    std::vector<std::unique_ptr<Quarn::IUpdateComponent>> objs;
    for (int i = 0; i < 1000; ++i) objs.push_back(std::make_unique<Ticked>());
    std::vector<float> thresholds(static_cast<size_t>(state.range(1)), 1e6f);
    float now = 0;
    int64_t due = 0;
    const int passes = state.range(0) ? 2 : 1;
    CountedLoop(state, [&] {
        now += 1.0f / 60;
        benchmark::DoNotOptimize(now);
        for (auto& o : objs) o->OnUpdate();
        for (int p = 0; p < passes; ++p)
            for (float t : thresholds)
                if (now > t) ++due;
        benchmark::DoNotOptimize(due);
    });
}
BENCHMARK(BM_EntryFrameWithTimersBaseline)
    ->Args({0, 10000})
    ->Args({1, 10000})
    ->Args({0, 100000})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
