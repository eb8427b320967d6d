// One frame of 100 counting texts (NumberJump, each counting its label from 0 towards 10^6),
// beside a plain loop writing the same values into the same labels with std::to_chars: the price
// of the tween list, the callbacks and the invariant-culture number text. Both report their
// allocations per frame (counts that stay below 16 characters fit the string's own buffer); the
// frame alone with still labels shows what the frame itself costs and allocates.
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "src/widgets/NumberJump.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "bench/support/AllocationCount.h"

namespace {

constexpr int kTexts = 100;
constexpr float kFrame = 1.0f / 60;
constexpr float kLong = 1e5f;  // the counts outlast the run
constexpr float kTo = 1e6f;

struct Counters {
    explicit Counters(bool counting) {
        Engine::Player::ResetForTests();
        auto* root = Engine::GameObject::CreateWith<Engine::RectTransform>("UIRoot");
        root->AddComponent<Engine::Canvas>();  // the labels rebuild their meshes each frame, as on screen
        for (int i = 0; i < kTexts; ++i) {
            auto* go = Engine::GameObject::CreateWith<Engine::RectTransform>("Gold", root->transform());
            auto* label = go->AddComponent<Engine::UI::Text>();
            label->SetText("0");
            labels.push_back(label);
            if (!counting) continue;
            auto* jump = go->AddComponent<Quarn::NumberJump>();
            jump->numberText = Engine::Ref<Engine::UI::Text>(label);
            jump->duration = kLong;
            jump->easeType = 1;  // linear
            jump->JumpNumber2(kTo, "");
        }
        Engine::Player::Step(kFrame);  // the counts start
    }
    ~Counters() { Engine::Player::ResetForTests(); }
    std::vector<Engine::UI::Text*> labels;
};

void BM_FrameOfCountingTexts(benchmark::State& state) {
    Counters counters(true);
    const long before = Bench::AllocationCount();
    for (auto _ : state) Engine::Player::Step(kFrame);
    state.counters["allocs/frame"] = double(Bench::AllocationCount() - before) / double(state.iterations());
}
BENCHMARK(BM_FrameOfCountingTexts);

// The same values by hand: each label shows floor(0 + 10^6 * t) written with std::to_chars.
void BM_FrameOfThePlainLoop(benchmark::State& state) {
    Counters counters(false);
    double elapsed = kFrame;
    const long before = Bench::AllocationCount();
    for (auto _ : state) {
        Engine::Player::Step(kFrame);
        elapsed += kFrame;
        const double value = std::floor(kTo * (elapsed / kLong));
        for (Engine::UI::Text* label : counters.labels) {
            char buffer[32];
            auto r = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(value));
            label->SetText(std::string(buffer, r.ptr));
        }
    }
    state.counters["allocs/frame"] = double(Bench::AllocationCount() - before) / double(state.iterations());
}
BENCHMARK(BM_FrameOfThePlainLoop);

// The frame alone with the same labels standing still: what both of the above pay besides
// writing the numbers.
void BM_FrameOfStillLabels(benchmark::State& state) {
    Counters counters(false);
    const long before = Bench::AllocationCount();
    for (auto _ : state) Engine::Player::Step(kFrame);
    state.counters["allocs/frame"] = double(Bench::AllocationCount() - before) / double(state.iterations());
}
BENCHMARK(BM_FrameOfStillLabels);

}  // namespace
