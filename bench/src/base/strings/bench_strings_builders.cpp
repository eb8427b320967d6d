// The fast builder and the pooled placeholder formatter against plain std::string appends with
// std::to_chars, in one run. Every benchmark counts heap allocations inside its timed loop (after
// one warm-up pass) through the replaced global operator new below: "allocs/iter" should read 0
// for the builders and the pooled formatter, and 1 for a new string.

#include <benchmark/benchmark.h>

#include <atomic>
#include <charconv>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <new>
#include <string>
#include <thread>

#include "bench/support/AllocationCount.h"
#include "bench/support/SecondThread.h"
#include "engine/text/Format.h"
#include "src/base/strings/StringBuilderExtension.h"
#include "src/base/strings/StringFastBuilder.h"
#include "src/base/strings/StringHelper.h"

namespace {

using Bench::SecondThread;

// Every row runs twice: arg 0 alone, arg 1 with a second thread parked for the run.
// Runs `body` once to warm up (with the longest number it will see), then in the timed loop, and
// reports allocations per iteration.
template <class F>
void Measure(benchmark::State& state, F&& body) {
    const SecondThread second(state.range(0) == 1);
    body(INT32_MAX);
    int32_t i = 0;
    const long before = Bench::AllocationCount();
    for (auto _ : state) body(++i);
    const long allocs = Bench::AllocationCount() - before;
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(allocs) / static_cast<double>(state.iterations()));
}

void AppendChars(std::string& s, int32_t v) {
    // The longest int32_t, -2147483648, takes 11 characters, so to_chars cannot run out of room
    // and its error code needs no check. It writes no terminator, hence the append by pointer
    // range.
    char buf[16];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    s.append(buf, r.ptr);
}

void BM_FastBuilder_HpText(benchmark::State& state) {
    StringFastBuilder sfb(32);
    Measure(state, [&](int32_t i) {
        sfb.Clear().Append("HP ").Append(i).Append("/").Append(1000000);
        benchmark::DoNotOptimize(sfb.ToString().data());
    });
}
BENCHMARK(BM_FastBuilder_HpText)->Arg(0)->Arg(1);

void BM_StdString_HpText(benchmark::State& state) {
    std::string s;
    Measure(state, [&](int32_t i) {
        s.clear();
        s.append("HP ");
        AppendChars(s, i);
        s.append("/");
        AppendChars(s, 1000000);
        benchmark::DoNotOptimize(s.data());
    });
}
BENCHMARK(BM_StdString_HpText)->Arg(0)->Arg(1);

void BM_FastBuilder_Float(benchmark::State& state) {
    StringFastBuilder sfb(32);
    Measure(state, [&](int32_t i) {
        benchmark::DoNotOptimize(sfb.Clear().Append(static_cast<float>(i % 1000000) * 0.37f).ToString().data());
    });
}
BENCHMARK(BM_FastBuilder_Float)->Arg(0)->Arg(1);

void BM_ToChars_Float(benchmark::State& state) {
    char buf[64];
    Measure(state, [&](int32_t i) {
        const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<float>(i % 1000000) * 0.37f);
        benchmark::DoNotOptimize(r.ptr);
    });
}
BENCHMARK(BM_ToChars_Float)->Arg(0)->Arg(1);

void BM_PooledFormat_HpText(benchmark::State& state) {
    Measure(state, [&](int32_t i) {
        auto sb = StringHelper::PoolNew();
        StringBuilderExtension::AppendFormatNoGC(*sb, "HP {0}/{1}", i, 1000000);
        benchmark::DoNotOptimize(sb->Utf8().data());
        StringHelper::PoolDel(sb);
    });
}
BENCHMARK(BM_PooledFormat_HpText)->Arg(0)->Arg(1);

void BM_PooledFormat_Address(benchmark::State& state) {
    Measure(state, [&](int32_t i) {
        auto sb = StringHelper::PoolNew();
        StringBuilderExtension::AppendFormatNoGC(*sb, "Assets/Download/UI/UIRes/{0}/{1}_{2}.png", "Common", "icon",
                                                 i % 500);
        benchmark::DoNotOptimize(sb->Utf8().data());
        StringHelper::PoolDel(sb);
    });
}
BENCHMARK(BM_PooledFormat_Address)->Arg(0)->Arg(1);

void BM_StdString_Address(benchmark::State& state) {
    std::string s;
    Measure(state, [&](int32_t i) {
        s.clear();
        s.append("Assets/Download/UI/UIRes/").append("Common").append("/").append("icon").append("_");
        AppendChars(s, i % 500);
        s.append(".png");
        benchmark::DoNotOptimize(s.data());
    });
}
BENCHMARK(BM_StdString_Address)->Arg(0)->Arg(1);

// Composite formatting into a new string, against the same text built by appends into a new
// std::string: both allocate the one result.
void BM_Format_NewString(benchmark::State& state) {
    Measure(state, [&](int32_t i) {
        std::string s = Engine::Text::Format("HP {0}/{1}", i, 1000000);
        benchmark::DoNotOptimize(s.data());
    });
}
BENCHMARK(BM_Format_NewString)->Arg(0)->Arg(1);

void BM_StdString_NewString(benchmark::State& state) {
    Measure(state, [&](int32_t i) {
        std::string s;
        s.append("HP ");
        AppendChars(s, i);
        s.append("/");
        AppendChars(s, 1000000);
        benchmark::DoNotOptimize(s.data());
    });
}
BENCHMARK(BM_StdString_NewString)->Arg(0)->Arg(1);

void BM_ReplaceNoGC(benchmark::State& state) {
    StringBuilder sb(64);
    Measure(state, [&](int32_t) {
        sb.Clear().Append("a-b-c-d-e-f-g-h");
        StringBuilderExtension::ReplaceNoGC(sb, "-", ", ");
        benchmark::DoNotOptimize(sb.Utf8().data());
    });
}
BENCHMARK(BM_ReplaceNoGC)->Arg(0)->Arg(1);

void BM_InsertNoGC(benchmark::State& state) {
    StringBuilder sb(64);
    Measure(state, [&](int32_t) {
        sb.Clear().Append("Hello world");
        StringBuilderExtension::InsertNoGC(sb, ", dear", 5, -1);
        benchmark::DoNotOptimize(sb.Utf8().data());
    });
}
BENCHMARK(BM_InsertNoGC)->Arg(0)->Arg(1);

}  // namespace
