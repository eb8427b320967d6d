// Composite formatting of a typical localised text against fmt::format of the same text, and the
// default text form of doubles against fmt's shortest form.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <string>

#include "engine/text/Format.h"
#include "engine/text/NumberFormat.h"

namespace {

using namespace Engine::Text;

void BM_FormatLocalisedText(benchmark::State& state) {
    int level = 0;
    for (auto _ : state) {
        // The level rises with every pass, so the text is not the same each time. The other
        // arguments are fixed.
        std::string s = Format("Lv.{0} {1} HP {2}/{3} ({4:P0})", ++level, "Knight", 35, 120, 35.0 / 120);
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_FormatLocalisedText);

void BM_FmtLocalisedText(benchmark::State& state) {
    int level = 0;
    for (auto _ : state) {
        // The fmt side has no percent form here, so the ratio is multiplied by 100 by hand: 35 /
        // 120 gives 29.17, printed as "29 %". The first pass yields "Lv.1 Knight HP 35/120 (29
        // %)".
        std::string s = fmt::format("Lv.{} {} HP {}/{} ({:.0f} %)", ++level, "Knight", 35, 120, 35.0 / 120 * 100);
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_FmtLocalisedText);

void BM_AppendFormatReusedBuffer(benchmark::State& state) {
    // The string lives outside the loop and clear() keeps its capacity in practice, so once it has
    // grown, the appends measure formatting and not allocation.
    std::string out;
    int level = 0;
    for (auto _ : state) {
        out.clear();
        const FormatArg args[] = {++level, 2.75, "Knight"};
        // A positive width aligns right and a negative one left: level 7 gives "   7|
        // 2.75|Knight    |".
        AppendFormat(out, "{0,4}|{1,8:F2}|{2,-10}|", args);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_AppendFormatReusedBuffer);

// Script values: short decimals, sums with a binary tail (0.1 + 0.2), large and small magnitudes.
constexpr double kValues[] = {0.5, 12.25, 3.0, 0.1 + 0.2, 1234.5678, 1e-5, 1.0 / 3, 1e15, 99.95, 7.0 / 9};
// Ten values; the loops below take the index modulo this count, so pass 10 starts again at the
// first value and every run sees the same mix.
constexpr size_t kValueCount = sizeof kValues / sizeof kValues[0];

void BM_DoubleDefaultText(benchmark::State& state) {
    size_t i = 0;
    std::string out;
    for (auto _ : state) {
        out.clear();
        AppendNumber(out, kValues[i++ % kValueCount]);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_DoubleDefaultText);

void BM_DoubleFixed2(benchmark::State& state) {
    size_t i = 0;
    std::string out;
    for (auto _ : state) {
        out.clear();
        // Fixed to two decimals, 1234.5678 becomes "1234.57", while 1e-5 keeps no digit other than
        // zero.
        AppendNumber(out, kValues[i++ % kValueCount], "F2");
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_DoubleFixed2);

void BM_FmtDoubleShortest(benchmark::State& state) {
    size_t i = 0;
    // This buffer holds short texts in inline storage, so these numbers need no heap memory.
    fmt::memory_buffer out;
    for (auto _ : state) {
        out.clear();
        fmt::format_to(std::back_inserter(out), "{}", kValues[i++ % kValueCount]);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_FmtDoubleShortest);

void BM_IntDefaultText(benchmark::State& state) {
    int64_t v = 1;
    std::string out;
    for (auto _ : state) {
        out.clear();
        AppendNumber(out, v);
        v = v * 3 + 1;
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_IntDefaultText);

}  // namespace
