// Rows decoded per second from a large generated table, beside a plain memcpy of the same bytes.
//   Prefab:   100,000 Sys_Prefab rows (3 texts, 2 bytes, 5 ints each)
//   Text:     100,000 text rows (key and a 24-byte text)
//   Memcpy:   the same bytes copied, for scale
//   List:     the first GetList after a decode, which makes the row list's shared pointers then
//             rather than while decoding (one count increment a row: atomic beside a thread)
//   Teardown: destroying a loaded model, timed apart from the decode (a fixed number of rounds:
//             each pays an untimed load, and a text table now frees in microseconds)
// Decode, list and memcpy rows run twice: arg 0 alone, arg 1 with a second thread parked for the run
// (the host runs an I/O thread; shared-pointer counts turn atomic once a thread exists).

#include <benchmark/benchmark.h>

#include "bench/support/SecondThread.h"

#include <cstring>
#include <memory>
#include <vector>

#include "src/base/stream/MMO_MemoryStream.h"
#include "src/data/tables/LocalizationDBModel.h"
#include "src/data/tables/sys/Sys_PrefabDBModel.h"

namespace {

constexpr int kRows = 100000;

const std::vector<uint8_t>& PrefabTable() {
    // Built once on first use and then shared, so the decode, copy and teardown runs all work from
    // identical bytes.
    static const std::vector<uint8_t> bytes = [] {
        MMO_MemoryStream ms;
        ms.WriteInt(kRows);
        // Ten columns: the row's five ints, three texts and two bytes. This number has to follow
        // any change to the writes below.
        ms.WriteInt(10);
        for (int i = 0; i < kRows; ++i) {
            // The fields are written without names or tags, so their order and widths are all that
            // a decoder can go by. Moving one write shifts the fields after it.
            ms.WriteInt(i);
            ms.WriteUTF8String("template description");
            ms.WriteUTF8String("");
            ms.WriteUTF8String("Assets/Download/Prefab/Effect/Item.prefab");
            ms.WriteByte(1);
            ms.WriteInt(i & 1);
            ms.WriteByte(1);
            ms.WriteInt(5);
            ms.WriteInt(10);
            ms.WriteInt(2);
        }
        return ms.ToArray();
    }();
    return bytes;
}

const std::vector<uint8_t>& TextTable() {
    static const std::vector<uint8_t> bytes = [] {
        MMO_MemoryStream ms;
        ms.WriteInt(kRows);
        ms.WriteInt(2);
        for (int i = 0; i < kRows; ++i) {
            ms.WriteInt(i);
            // 16 characters but 24 bytes in UTF-8, as each of the four Chinese characters takes
            // three, so the decoder also meets multi-byte text.
            ms.WriteUTF8String("等级 Lv.{0} 经验 {1}");
        }
        return ms.ToArray();
    }();
    return bytes;
}

// Times the decode only: the model is made before and destroyed after the timed region.
template <class Model>
void Decode(benchmark::State& state, const std::vector<uint8_t>& bytes) {
    const Bench::SecondThread second(state.range(0) == 1);
    for (auto _ : state) {
        state.PauseTiming();
        auto model = std::make_shared<Model>();
        state.ResumeTiming();
        model->LoadBytes(bytes);
        benchmark::DoNotOptimize(model.get());
        state.PauseTiming();
        model.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}

void Copy(benchmark::State& state, const std::vector<uint8_t>& bytes) {
    const Bench::SecondThread second(state.range(0) == 1);
    std::vector<uint8_t> out(bytes.size());
    for (auto _ : state) {
        std::memcpy(out.data(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}

void BM_DecodePrefabRows(benchmark::State& s) {
    Decode<Quarn::Sys_PrefabDBModel>(s, PrefabTable());
}
void BM_MemcpyPrefabBytes(benchmark::State& s) {
    Copy(s, PrefabTable());
}
void BM_DecodeTextRows(benchmark::State& s) {
    Decode<Quarn::LocalizationDBModel>(s, TextTable());
}
void BM_MemcpyTextBytes(benchmark::State& s) {
    Copy(s, TextTable());
}

void BM_FirstListPrefabRows(benchmark::State& state) {
    const Bench::SecondThread second(state.range(0) == 1);
    for (auto _ : state) {
        state.PauseTiming();
        auto model = std::make_shared<Quarn::Sys_PrefabDBModel>();
        model->LoadBytes(PrefabTable());
        state.ResumeTiming();
        benchmark::DoNotOptimize(model->GetList().data());
        state.PauseTiming();
        model.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

template <class Model>
void Teardown(benchmark::State& state, const std::vector<uint8_t>& bytes) {
    for (auto _ : state) {
        state.PauseTiming();
        auto model = std::make_shared<Model>();
        // Loading is left outside the timed region; only the release below is measured.
        model->LoadBytes(bytes);
        state.ResumeTiming();
        model.reset();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
void BM_TeardownPrefabRows(benchmark::State& s) {
    Teardown<Quarn::Sys_PrefabDBModel>(s, PrefabTable());
}
void BM_TeardownTextRows(benchmark::State& s) {
    Teardown<Quarn::LocalizationDBModel>(s, TextTable());
}

BENCHMARK(BM_DecodePrefabRows)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1);
BENCHMARK(BM_MemcpyPrefabBytes)->Unit(benchmark::kMicrosecond)->Arg(0)->Arg(1);
BENCHMARK(BM_FirstListPrefabRows)->Unit(benchmark::kMicrosecond)->Arg(0)->Arg(1);
BENCHMARK(BM_DecodeTextRows)->Unit(benchmark::kMillisecond)->Arg(0)->Arg(1);
BENCHMARK(BM_MemcpyTextBytes)->Unit(benchmark::kMicrosecond)->Arg(0)->Arg(1);
BENCHMARK(BM_TeardownPrefabRows)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_TeardownTextRows)->Unit(benchmark::kMicrosecond)->Iterations(50);

}  // namespace
