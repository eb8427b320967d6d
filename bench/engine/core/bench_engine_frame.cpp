// One frame of the player with many live components, and the cost of building and destroying
// object trees.
#include "engine/core/EveryFrame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Routine.h"

#include <benchmark/benchmark.h>

namespace {
struct Counter : Engine::Component {
    int updates = 0;
    void Update() override { ++updates; }
};

Engine::Routine Ticker(int& n) {
    for (;;) {
        ++n;
        co_await Engine::NextFrame{};
    }
}

void BM_FrameWithUpdates(benchmark::State& state) {
    Engine::Player::ResetForTests();
    const int count = static_cast<int>(state.range(0));
    auto* root = Engine::GameObject::Create("Root");
    for (int i = 0; i < count; ++i) Engine::GameObject::Create("C", root->transform())->AddComponent<Counter>();
    Engine::Player::Step(0.016f);  // Start them all
    for (auto _ : state) Engine::Player::Step(0.016f);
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
        Engine::Player::Step(0.016f);
    }
    state.SetItemsProcessed(state.iterations() * count);
    Engine::Player::ResetForTests();
}
BENCHMARK(BM_CreateAndDestroyTree)->Arg(1000);
}  // namespace
