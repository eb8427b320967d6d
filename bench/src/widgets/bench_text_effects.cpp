// The mesh effects of a 200-character text, as one rebuild runs them each frame: the text's
// character quads (800 vertices, built once outside the timed region) are put back into the mesh
// builder and reworked by the two-colour gradient, then by the outline with its shadow and both
// gradients (2,400 vertices out).
//   Effects  - FontGradient, then Text2DOutline (enlarge, shadow copy, gradients)
//   Baseline - a plain loop over the same 800 vertices writing one colour each
// "allocs/iter" counts the replaced global operator new over the timed passes; after the first
// pass the builder and the effects' buffers keep their capacity, so it reads 0.

#include "bench/support/AllocationCount.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shader.h"
#include "engine/ui/Text.h"
#include "engine/ui/VertexHelper.h"
#include "src/widgets/FontGradient.h"
#include "src/widgets/Text2DOutline.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

struct Scene {
    Scene() {
        Engine::Player::ResetForTests();
        Engine::Shader::Register(Quarn::Text2DOutline::sOutlineShader);
        auto* root = Engine::GameObject::CreateWith<Engine::RectTransform>("UIRoot");
        root->AddComponent<Engine::Canvas>();
        auto* go = Engine::GameObject::CreateWith<Engine::RectTransform>("Title", root->transform());
        static_cast<Engine::RectTransform*>(go->transform())->SetSizeDelta({1000, 400});
        text = go->AddComponent<Engine::UI::Text>();
        std::string s;
        for (int i = 0; i < 200; ++i) s += static_cast<char>('a' + i % 26);
        text->SetText(s);
        text->SetFontSize(20);
        gradient = go->AddComponent<Quarn::FontGradient>();
        outline = go->AddComponent<Quarn::Text2DOutline>();
        outline->SetOutlineWidth(1.5f);
        outline->SetBUseShadow(true);
        outline->SetBUseShadowGradient(true);
        outline->SetBUseTextGradient(true);
        outline->SetShadowOutlineOffset({2, -2});
        gradient->SetEnabled(false);
        outline->SetEnabled(false);
        text->Rebuild();  // the plain quads
        quads = text->mesh().vertices;
        indices = text->mesh().indices;
        gradient->SetEnabled(true);
        outline->SetEnabled(true);
    }
    ~Scene() { Engine::Player::ResetForTests(); }
    void Refill() {
        vh.Clear();
        vh.AddUIVertexStream(quads, indices);
    }
    Engine::UI::Text* text = nullptr;
    Quarn::FontGradient* gradient = nullptr;
    Quarn::Text2DOutline* outline = nullptr;
    std::vector<Engine::UI::UIVertex> quads;
    std::vector<int> indices;
    Engine::UI::VertexHelper vh;
};

void Report(benchmark::State& state, long allocs, int vertices) {
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(allocs) / static_cast<double>(state.iterations()));
    state.counters["vertices"] = vertices;
}

void BM_TextEffects(benchmark::State& state) {
    Scene scene;
    scene.Refill();
    scene.gradient->ModifyMesh(scene.vh);
    scene.outline->ModifyMesh(scene.vh);  // warm-up: buffers reach their size
    long allocs = 0;
    for (auto _ : state) {
        const long before = Bench::AllocationCount();
        scene.Refill();
        scene.gradient->ModifyMesh(scene.vh);
        scene.outline->ModifyMesh(scene.vh);
        benchmark::DoNotOptimize(scene.vh.vertices().data());
        allocs += Bench::AllocationCount() - before;
    }
    Report(state, allocs, scene.vh.currentVertCount());
}

void BM_TextEffectsBaseline(benchmark::State& state) {
    Scene scene;
    scene.Refill();
    long allocs = 0;
    Engine::UI::UIVertex v;
    for (auto _ : state) {
        const long before = Bench::AllocationCount();
        scene.Refill();
        for (int i = 0; i < scene.vh.currentVertCount(); ++i) {
            scene.vh.PopulateUIVertex(v, i);
            v.color = {static_cast<uint8_t>(i), 0, 0, 255};
            scene.vh.SetUIVertex(v, i);
        }
        benchmark::DoNotOptimize(scene.vh.vertices().data());
        allocs += Bench::AllocationCount() - before;
    }
    Report(state, allocs, scene.vh.currentVertCount());
}

}  // namespace

BENCHMARK(BM_TextEffects);
BENCHMARK(BM_TextEffectsBaseline);
BENCHMARK_MAIN();
