// A recycled vertical list of 10,000 rows (400x500 view, rows of 50) scrolled by 37 px every
// frame, from the top to the end and round again, beside the same list standing still: the cost
// of a frame's cell recycling is the difference. "allocs/iter" counts the replaced global
// operator new over the timed frames (0: cells are reused, never made); "cells" is every cell
// object the list made.

#include "bench/support/AllocationCount.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LoopVerticalList.h"
#include "engine/ui/RectTransform.h"

#include <benchmark/benchmark.h>

// Counts the rows it is shown, as a cell's script would be told them.
class CountingCell final : public Engine::Component, public Engine::UI::ILoopListCell {
public:
    void ScrollCellIndex(int idx) override { row = idx; }
    void ScrollDeleteIndex(int) override { row = -1; }
    int row = -1;
};

ENGINE_DECLARE_COMPONENT(CountingCell);
ENGINE_COMPONENT(CountingCell, ENGINE_FIELD(row));

namespace {

using namespace Engine;
using Engine::UI::LoopVerticalList;

constexpr int kRows = 10000;
constexpr float kDt = 0.016f;

RectTransform* Rt(GameObject* go) {
    return static_cast<RectTransform*>(go->transform());
}

struct ListScene {
    LoopVerticalList* list = nullptr;
    RectTransform* content = nullptr;
    float maxScroll = kRows * 50.0f - 500;

    ListScene() {
        Player::ResetForTests();
        GameObject* root = GameObject::CreateWith<RectTransform>("UIRoot");
        root->AddComponent<Canvas>();
        GameObject* view = GameObject::CreateWith<RectTransform>("View", root->transform());
        RectTransform* vr = Rt(view);
        vr->SetAnchorMin({0, 0});
        vr->SetAnchorMax({0, 0});
        vr->SetPivot({0, 0});
        vr->SetSizeDelta({400, 500});
        list = view->AddComponent<LoopVerticalList>();
        content = Rt(GameObject::CreateWith<RectTransform>("Content", view->transform()));
        list->content = content;
        list->inertia = false;
        GameObject* tpl = GameObject::CreateWith<RectTransform>("Cell");
        Rt(tpl)->SetSizeDelta({400, 50});
        tpl->AddComponent<CountingCell>();
        tpl->SetActive(false);
        list->prefabSource = tpl;
        list->SetTotalCount(kRows);
        list->RefillCells(0);
        // One pass through every row first, so that the pool and the lists have their sizes.
        for (float y = 0; y <= maxScroll; y += 37) {
            content->SetAnchoredPosition({0, y});
            Player::Step(kDt);
        }
        content->SetAnchoredPosition({0, 0});
        Player::Step(kDt);
    }
    ~ListScene() { Player::ResetForTests(); }
};

void Report(benchmark::State& state, long allocs, const ListScene& s) {
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(allocs) / static_cast<double>(state.iterations()));
    state.counters["cells"] = benchmark::Counter(static_cast<double>(s.list->cellObjectCount()));
}

void BM_RecycledListScrolledEachFrame(benchmark::State& state) {
    ListScene s;
    float y = 0;
    const long before = Bench::AllocationCount();
    for (auto _ : state) {
        y += 37;
        if (y > s.maxScroll) y = 0;
        s.content->SetAnchoredPosition({0, y});
        Player::Step(kDt);
        benchmark::DoNotOptimize(s.list->firstShownRow());
    }
    Report(state, Bench::AllocationCount() - before, s);
}
BENCHMARK(BM_RecycledListScrolledEachFrame);

// The baseline: the same list and frame, nothing moving.
void BM_RecycledListStill(benchmark::State& state) {
    ListScene s;
    const long before = Bench::AllocationCount();
    for (auto _ : state) {
        Player::Step(kDt);
        benchmark::DoNotOptimize(s.list->firstShownRow());
    }
    Report(state, Bench::AllocationCount() - before, s);
}
BENCHMARK(BM_RecycledListStill);

}  // namespace
