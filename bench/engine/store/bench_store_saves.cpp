// Costs of the stores: a committed write (one transaction, synced), a read of a stored key, and
// the preferences facade's read path.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/store/Preferences.h"
#include "engine/store/SaveGameStore.h"

namespace {

// The process id keeps simultaneous runs apart. Benchmarks of one run share the name, so each
// removes the folder when it is done and the next starts empty.
std::filesystem::path BenchDir() {
    auto dir = std::filesystem::temp_directory_path() / ("quarn-bench-store-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

void BM_SaveInt(benchmark::State& state) {
    auto dir = BenchDir();
    Engine::SaveGameStore store(dir / "save.db");
    int32_t i = 0;
    // The key stays the same while the value changes, so each save replaces the stored number with
    // a different one.
    for (auto _ : state) store.Save("SocketType", i++);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveInt);

void BM_SaveObjectArray(benchmark::State& state) {
    auto dir = BenchDir();
    Engine::SaveGameStore store(dir / "save.db");
    std::vector<Engine::SaveObject> team(static_cast<size_t>(state.range(0)));
    // Every member carries four fields of different types: integer, text, float and bool. The
    // whole array is then saved under a single key, with 1 or 100 members.
    for (size_t k = 0; k < team.size(); ++k)
        team[k].Set("id", static_cast<int32_t>(k)).Set("name", "member").Set("speed", 0.1f).Set("on", true);
    for (auto _ : state) store.Save("team", team);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveObjectArray)->Arg(1)->Arg(100);

void BM_LoadInt(benchmark::State& state) {
    auto dir = BenchDir();
    Engine::SaveGameStore store(dir / "save.db");
    // A thousand keys are stored first, so the lookup has to find its key among many.
    for (int k = 0; k < 1000; ++k) store.Save("key" + std::to_string(k), k);
    for (auto _ : state) benchmark::DoNotOptimize(store.Load<int32_t>("key500"));
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadInt);

void BM_PrefsGetString(benchmark::State& state) {
    auto dir = BenchDir();
    Engine::Application::SetPersistentDataPath(dir.string());
    Engine::Preferences::SetString("AudioFolderName", "Japanese-Audio");
    for (auto _ : state) benchmark::DoNotOptimize(Engine::Preferences::GetString("AudioFolderName"));
    // The preferences are closed while their folder still exists; it is deleted next.
    Engine::Preferences::Close();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PrefsGetString);

}  // namespace
