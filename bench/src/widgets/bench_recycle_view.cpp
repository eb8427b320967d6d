// The recycled grid list (three cells a row, rows 60 apart, a 400x500 view) scrolled by 37 px
// every frame from the top to the end and round again, beside a plain loop that places the same
// visible cells itself on a scroll view moved the same way: the difference is what the list's
// recycling costs a frame. Run at 1k, 10k and 100k rows: the cost stays flat, only the cells in
// view cost. "allocs/iter" counts the replaced global operator new over the timed frames: no
// cell is ever made after the warm-up, and the list itself allocates nothing; what both report
// (about one a frame) is the engine's activation of a cell (it walks a copy of the object's
// components), which the plain loop pays the same as the rows in view go from 9 to 10 and back.
// "cells" is every cell object in the content.

#include "bench/support/AllocationCount.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "src/widgets/RecycleView.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace Engine;
using Quarn::RecycleView;

constexpr int kLines = 3;
constexpr float kPitch = 60;  // cell height 50 and a gap of 10
constexpr float kView = 500;
constexpr float kDt = 0.016f;

RectTransform* Rt(GameObject* go) {
    return static_cast<RectTransform*>(go->transform());
}

GameObject* TopLeft(const char* name, Transform* parent, float w, float h) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name, parent);
    RectTransform* rt = Rt(go);
    rt->SetAnchorMin({0, 1});
    rt->SetAnchorMax({0, 1});
    rt->SetPivot({0, 1});
    rt->SetSizeDelta({w, h});
    return go;
}

struct Scene {
    UI::ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    GameObject* cellTemplate = nullptr;
    float maxScroll = 0;
    long fills = 0;

    explicit Scene(int rows) : maxScroll(static_cast<float>(rows) * kPitch - kView) {
        Player::ResetForTests();
        GameObject* root = GameObject::CreateWith<RectTransform>("UIRoot");
        root->AddComponent<Canvas>();
        GameObject* view = TopLeft("View", root->transform(), 400, kView);
        scroll = view->AddComponent<UI::ScrollRect>();
        scroll->horizontal = false;
        scroll->inertia = false;
        scroll->movementType = UI::ScrollRect::MovementType::Unrestricted;
        content = Rt(TopLeft("Content", view->transform(), 400, static_cast<float>(rows) * kPitch));
        scroll->content = content;
        cellTemplate = TopLeft("Cell", content, 120, 50);
    }
    ~Scene() { Player::ResetForTests(); }
};

void Report(benchmark::State& state, long allocs, const Scene& s) {
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(allocs) / static_cast<double>(state.iterations()));
    state.counters["cells"] = benchmark::Counter(static_cast<double>(s.content->childCount()));
}

// Scrolls by 37 px a frame, round again at the end; warms up over the first frames so that the
// pool and the lists have their sizes before the timing starts.
template <class Frame>
void Scroll(benchmark::State& state, Scene& s, Frame frame) {
    float y = 0;
    auto step = [&] {
        y += 37;
        if (y > s.maxScroll) y = 0;
        s.content->SetAnchoredPosition({0, y});
        frame(y);
        Player::Step(kDt);
    };
    for (int i = 0; i < 300; ++i) step();
    const long before = Bench::AllocationCount();
    for (auto _ : state) {
        step();
        benchmark::DoNotOptimize(s.fills);
    }
    Report(state, Bench::AllocationCount() - before, s);
}

void BM_RecycleViewScrolledEachFrame(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    Scene s(rows);
    auto* list = s.scroll->gameObject()->AddComponent<RecycleView>();
    list->lines = kLines;
    list->Spacing = {0, 10};
    list->Init(RecycleView::CellCallback::From([&s](GameObject*, int) { ++s.fills; }));
    list->ShowList(rows * kLines, 0);
    Scroll(state, s, [](float) {});
}
BENCHMARK(BM_RecycleViewScrolledEachFrame)->Arg(1000)->Arg(10000)->Arg(100000);

// The baseline: a fixed set of cell objects placed by the loop itself at the rows in view.
void BM_PlainLoopPlacingTheVisibleCells(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    Scene s(rows);
    std::vector<GameObject*> cells{s.cellTemplate};
    while (cells.size() < 10 * kLines) cells.push_back(TopLeft("Cell", s.content, 120, 50));
    std::string name;
    Scroll(state, s, [&](float y) {
        const int first = std::max(0, static_cast<int>(std::ceil((y - 50) / kPitch)));
        const int last = std::min(rows - 1, static_cast<int>(std::floor((y + kView) / kPitch)));
        size_t used = 0;
        for (int r = first; r <= last; ++r)
            for (int k = 0; k < kLines && used < cells.size(); ++k, ++used) {
                GameObject* go = cells[used];
                go->transform()->SetLocalPosition({k * 120.0f, -r * kPitch, 0});
                go->SetName(name = std::to_string(r * kLines + k));
                go->SetActive(true);
                ++s.fills;
            }
        for (; used < cells.size(); ++used) cells[used]->SetActive(false);
    });
}
BENCHMARK(BM_PlainLoopPlacingTheVisibleCells)->Arg(1000)->Arg(10000)->Arg(100000);

}  // namespace
