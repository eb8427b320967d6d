// One frame of 1,000 forms whose enter tweens run (each form fades in with UIAlphaAnim and slides
// in with UIMoveAnim), beside a plain loop doing the same interpolation over the same objects:
// the price of the tween list, its callbacks and the components' steps. Both report their
// allocations per frame.
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "src/ui/QuarnUIManager.h"
#include "src/ui/UIFormBase.h"
#include "src/ui/UISlots.h"
#include "src/widgets/UIAlphaAnim.h"
#include "src/widgets/UIMoveAnim.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/support/AllocationCount.h"

namespace {

constexpr int kForms = 1000;
constexpr float kFrame = 1.0f / 60;
constexpr float kLong = 1e5f;  // the tweens outlast the run

class OpeningForm : public Quarn::UIFormBase {
public:
    void OnOpen(std::any) override {
        if (OpenAnimEvent) OpenAnimEvent();
    }
};

struct Forms {
    std::vector<Engine::CanvasGroup*> groups;
    std::vector<Engine::RectTransform*> rects;

    explicit Forms(bool animate) {
        Engine::Console::SetEnabled(false);
        Engine::Player::ResetForTests();
        Quarn::UserInterface.UI = std::make_shared<Quarn::QuarnUIManager>();
        for (int i = 0; i < kForms; ++i) {
            auto* go = Engine::GameObject::CreateWith<Engine::RectTransform>("Form");
            groups.push_back(go->AddComponent<Engine::CanvasGroup>());
            rects.push_back(dynamic_cast<Engine::RectTransform*>(go->transform()));
            if (!animate) continue;
            auto* form = go->AddComponent<OpeningForm>();
            auto* fade = go->AddComponent<Quarn::UIAlphaAnim>();
            fade->endAlpha = 1;
            fade->duration = kLong;
            auto* move = go->AddComponent<Quarn::UIMoveAnim>();
            move->startPos = {-600, 0};
            move->duration = kLong;
            move->easeType = static_cast<int32_t>(Engine::Tweening::Ease::OutQuad);
            fade->Init(form);
            move->Init(form);
            form->OnOpen({});
        }
        Engine::Player::Step(kFrame);  // the delays end
        Engine::Player::Step(kFrame);  // the tweens start
    }
    ~Forms() {
        Engine::Player::ResetForTests();
        Quarn::UserInterface = {};
    }
};

void BM_FrameOfEnterTweens(benchmark::State& state) {
    Forms forms(true);
    benchmark::DoNotOptimize(Engine::Tweening::Tweens::TotalActive());
    const long before = Bench::AllocationCount();
    for (auto _ : state) Engine::Player::Step(kFrame);
    state.counters["allocs/frame"] = double(Bench::AllocationCount() - before) / double(state.iterations());
    state.counters["tweens"] = Engine::Tweening::Tweens::TotalActive();
}
BENCHMARK(BM_FrameOfEnterTweens);

// The same work by hand: every form's alpha and anchored position eased from where they stood.
void BM_FrameOfThePlainLoop(benchmark::State& state) {
    Forms forms(false);
    std::vector<float> alphaFrom(kForms, 0);
    std::vector<Engine::Vector2> posFrom(kForms, {-600, 0});
    double elapsed = 0;
    const long before = Bench::AllocationCount();
    for (auto _ : state) {
        Engine::Player::Step(kFrame);
        elapsed += kFrame;
        const float t = static_cast<float>(elapsed / kLong);
        const float e = Engine::Tweening::Evaluate(Engine::Tweening::Ease::OutQuad, t);
        for (size_t i = 0; i < forms.groups.size(); ++i) {
            forms.groups[i]->SetAlpha(alphaFrom[i] + (1 - alphaFrom[i]) * e);
            forms.rects[i]->SetAnchoredPosition(posFrom[i] + (Engine::Vector2{0, 0} - posFrom[i]) * e);
        }
    }
    state.counters["allocs/frame"] = double(Bench::AllocationCount() - before) / double(state.iterations());
}
BENCHMARK(BM_FrameOfThePlainLoop);

}  // namespace
