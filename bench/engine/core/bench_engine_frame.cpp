// One frame of the player with many live components, and the cost of building and destroying
// object trees.
#include "engine/core/EveryFrame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

#include <benchmark/benchmark.h>

namespace {
// The smallest useful Update, so the measured time is mostly the engine's cost of reaching each
// component.
struct Counter : Engine::Component {
    int updates = 0;
    void Update() override { ++updates; }
};

// The coroutine never ends by itself and keeps a reference to n, not a copy. The counter must
// outlive the routine; the benchmark below resets the player before its own counter goes out of
// scope.
Engine::Routine Ticker(int& n) {
    for (;;) {
        ++n;
        co_await Engine::NextFrame{};
    }
}

void BM_FrameWithUpdates(benchmark::State& state) {
    // The player's state is global, so the reset here and the one at the end keep objects of one
    // benchmark out of the next one's frames.
    Engine::Player::ResetForTests();
    const int count = static_cast<int>(state.range(0));
    auto* root = Engine::GameObject::Create("Root");
    for (int i = 0; i < count; ++i) Engine::GameObject::Create("C", root->transform())->AddComponent<Counter>();
    Engine::Player::Step(0.016f);  // Start them all
    for (auto _ : state) Engine::Player::Step(0.016f);
    // Throughput is given per component, which makes the 1,000 and 10,000 runs directly
    // comparable.
    state.SetItemsProcessed(state.iterations() * count);
    Engine::Player::ResetForTests();
}
BENCHMARK(BM_FrameWithUpdates)->Arg(1000)->Arg(10000);

void BM_FrameWithRoutinesAndSubscriptions(benchmark::State& state) {
    Engine::Player::ResetForTests();
    const int count = static_cast<int>(state.range(0));
    int ticks = 0;
    auto* root = Engine::GameObject::Create("Root");
    for (int i = 0; i < count; ++i) {
        auto* c = Engine::GameObject::Create("C", root->transform())->AddComponent<Counter>();
        c->StartRoutine(Ticker(ticks));
        // Each object now has three kinds of per-frame work: its Update, its routine and this
        // subscription. The item count below still counts objects, so one item stands for all
        // three.
        Engine::EveryFrame::Subscribe(c, [&ticks] { ++ticks; });
    }
    for (auto _ : state) Engine::Player::Step(0.016f);
    state.SetItemsProcessed(state.iterations() * count);
    Engine::Player::ResetForTests();
}
BENCHMARK(BM_FrameWithRoutinesAndSubscriptions)->Arg(10000);

void BM_CreateAndDestroyTree(benchmark::State& state) {
    Engine::Player::ResetForTests();
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto* root = Engine::GameObject::Create("Root");
        for (int i = 0; i < count; ++i) Engine::GameObject::Create("C", root->transform())->AddComponent<Counter>();
        Engine::Object::Destroy(root);
        // The frame step stays inside the timed body, so clean-up that the engine leaves to the
        // frame is charged to the tree as well.
        Engine::Player::Step(0.016f);
    }
    state.SetItemsProcessed(state.iterations() * count);
    Engine::Player::ResetForTests();
}
BENCHMARK(BM_CreateAndDestroyTree)->Arg(1000);

// Unloading a scene of n roots (the build of the scene is not timed): linear in n, so the time per
// root stays flat from 10,000 to 200,000.
void BM_UnloadSceneRoots(benchmark::State& state) {
    Engine::Player::ResetForTests();
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // Both the building of the roots and the later frame step are kept off the clock, so only
        // the UnloadScene call is measured.
        state.PauseTiming();
        std::vector<std::shared_ptr<Engine::GameObject>> roots;
        roots.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) roots.push_back(Engine::GameObject::CreateDetached("R"));
        Engine::Scene& scene =
            Engine::SceneManager::LoadScene("Big", Engine::LoadSceneMode::Additive, std::move(roots));
        state.ResumeTiming();
        Engine::SceneManager::UnloadScene(scene);
        state.PauseTiming();
        Engine::Player::Step(0.016f);  // frees them
        // The clock must be running again when the body ends, as the next iteration starts by
        // pausing it.
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
    Engine::Player::ResetForTests();
}
BENCHMARK(BM_UnloadSceneRoots)->Arg(10000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);
}  // namespace
