// 10,000 running float tweens advanced by one frame, beside a bare loop that applies the same
// ease to the same number of floats, and an empty frame for the player's own cost.
#include "engine/core/Player.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {
using namespace Engine::Tweening;
constexpr float kDt = 0.016f;

void BM_EmptyFrame(benchmark::State& state) {
    Engine::Player::ResetForTests();
    for (auto _ : state) Engine::Player::Step(kDt);
    Engine::Player::ResetForTests();
}
BENCHMARK(BM_EmptyFrame);

void BM_FrameOfFloatTweens(benchmark::State& state) {
    Engine::Player::ResetForTests();
    const int count = static_cast<int>(state.range(0));
    std::vector<float> values(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        float* v = &values[static_cast<size_t>(i)];
        Tweens::To<float>([v] { return *v; }, [v](float x) { *v = x; }, 100.0f, 10.0f)
            ->SetEase(Ease::InOutQuad)
            .SetLoops(-1, LoopType::Yoyo);
    }
    Engine::Player::Step(kDt);  // started
    for (auto _ : state) {
        Engine::Player::Step(kDt);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
    Engine::Player::ResetForTests();
}
BENCHMARK(BM_FrameOfFloatTweens)->Arg(10000);

// What the tweens do, written as one plain loop: advance, ease, write.
void BM_BareEaseLoop(benchmark::State& state) {
    const size_t count = static_cast<size_t>(state.range(0));
    std::vector<float> values(count), elapsed(count, 0), start(count, 0);
    const float duration = 10, change = 100;
    for (auto _ : state) {
        for (size_t i = 0; i < count; ++i) {
            elapsed[i] += kDt;
            float t = elapsed[i] / duration;
            if (t > 1) {
                elapsed[i] = 0;
                t = 0;
            }
            values[i] = start[i] + change * Evaluate(Ease::InOutQuad, t);
        }
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(count));
}
BENCHMARK(BM_BareEaseLoop)->Arg(10000);
}  // namespace
