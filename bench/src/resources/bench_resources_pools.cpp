// Spawning from a warm spawn pool against copying and destroying the template each time, and a
// catalog load of an address already live against a plain hash-map lookup.
#include "engine/content/Catalog.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "src/resources/SpawnPool.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unordered_map>

namespace {

// A small template: a root with three children.
std::shared_ptr<Engine::GameObject> MakeTemplate() {
    auto t = Engine::GameObject::CreateDetached("Item");
    for (int i = 0; i < 3; ++i) {
        auto child = Engine::GameObject::CreateDetached("Part" + std::to_string(i));
        // The local handle ends with each pass, so after this line the child is reached through
        // its parent's hierarchy, and the returned root carries all three.
        child->transform()->SetParent(t->transform());
    }
    return t;
}

// The pool and the std::any receive raw pointers taken from item, so item has to stay in scope
// until the loop is over. The reset at each end keeps engine state from leaking between
// benchmarks.
void BM_SpawnDespawnWarmPool(benchmark::State& state) {
    Engine::Player::ResetForTests();
    auto item = MakeTemplate();
    Verrow::SpawnPool* pool = Verrow::SpawnPoolRegistry::Pools.Create("Bench");
    bool isNew = false;
    pool->Despawn(pool->Spawn(item->transform(), isNew, std::any(item.get()), 1));  // warm
    for (auto _ : state) {
        Engine::Transform* t = pool->Spawn(item->transform(), isNew, std::any(item.get()), 1);
        pool->Despawn(t);
        benchmark::DoNotOptimize(t);
    }
    Engine::Player::ResetForTests();
}
BENCHMARK(BM_SpawnDespawnWarmPool);

void BM_InstantiateDestroy(benchmark::State& state) {
    Engine::Player::ResetForTests();
    auto item = MakeTemplate();
    int n = 0;
    for (auto _ : state) {
        Engine::GameObject* copy = Engine::Instantiate(*item, Engine::Vector3::zero(), Engine::Quaternion::identity());
        Engine::Object::DestroyImmediate(copy);
        // The copy is already destroyed here; just the pointer value is used, and nothing reads
        // through it.
        benchmark::DoNotOptimize(copy);
        // With n counted up first, the step runs after passes 1024, 2048 and so on, which bounds
        // the pile of destroyed copies. Pausing the timer keeps the cost of that frame out of the
        // result.
        if (++n % 1024 == 0) {  // destroyed objects are freed at the end of a frame
            state.PauseTiming();
            Engine::Player::Step(0.016f);
            state.ResumeTiming();
        }
    }
    Engine::Player::ResetForTests();
}
BENCHMARK(BM_InstantiateDestroy);

// Sets up the catalog on a temporary folder for one benchmark. Declare it before any handle:
// locals are destroyed in reverse order, so the handles go before the catalog shuts down.
struct ContentRoot {
    std::filesystem::path path = std::filesystem::temp_directory_path() / "bench-catalog-root";
    const std::string address = "Assets/Download/UI/Panel.prefab";
    ContentRoot() {
        std::filesystem::create_directories(path / "Assets/Download/UI");
        // The unnamed stream is closed at the end of this statement, so the file is fully written
        // before the catalog starts. The folders must exist first, because ofstream does not
        // create them.
        std::ofstream(path / address) << R"({"name":"Panel","children":[{"name":"Icon"}]})";
        Engine::Catalog::InitializeLocal(path);
    }
    ~ContentRoot() {
        // Shut down before the files under the root are removed.
        Engine::Catalog::Shutdown();
        std::filesystem::remove_all(path);
    }
};

void BM_CatalogLoadOfALiveAddress(benchmark::State& state) {
    Engine::Console::SetEcho(false);
    Engine::Player::ResetForTests();
    ContentRoot root;
    auto held = Engine::Catalog::LoadAsset<Engine::GameObject>(root.address);  // keeps it live
    int n = 0;
    for (auto _ : state) {
        auto h = Engine::Catalog::LoadAsset<Engine::GameObject>(root.address);
        benchmark::DoNotOptimize(h.Result().get());
        Engine::Catalog::Release(h);
        if (++n % 1024 == 0) {  // the completions wait for frame step 2
            state.PauseTiming();
            Engine::Player::Step(0.016f);
            state.ResumeTiming();
        }
    }
    Engine::Catalog::Release(held);
    Engine::Player::ResetForTests();
}
BENCHMARK(BM_CatalogLoadOfALiveAddress);

void BM_UnorderedMapLookup(benchmark::State& state) {
    std::unordered_map<std::string, std::shared_ptr<Engine::Object>> map;
    map["Assets/Download/UI/Panel.prefab"] = std::make_shared<Engine::Object>("Panel");
    for (int i = 0; i < 64; ++i) map["Assets/Download/UI/Other" + std::to_string(i) + ".prefab"] = nullptr;
    const std::string address = "Assets/Download/UI/Panel.prefab";
    for (auto _ : state) {
        auto it = map.find(address);
        // No check against end() is needed, as the key was inserted above. Copying the shared_ptr
        // adds a reference-count increment and decrement to the lookup.
        std::shared_ptr<Engine::Object> result = it->second;
        benchmark::DoNotOptimize(result.get());
    }
}
BENCHMARK(BM_UnorderedMapLookup);

}  // namespace
