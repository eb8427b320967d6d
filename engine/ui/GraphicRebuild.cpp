#include "engine/ui/GraphicRebuild.h"

#include "engine/core/Player.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

#include <vector>

namespace Engine::UI {
namespace {
struct State {
    std::vector<Ref<Graphic>> tracked;
    int hookId = 0;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void GraphicRebuild::Track(Graphic& graphic) {
    State& s = S();
    if (s.hookId == 0 || !Player::HasHook(s.hookId)) {
        // A reset of the player drops its hooks and every object: start over.
        s.tracked.clear();
        s.hookId = Player::AddHook(FrameHook::Layout, &GraphicRebuild::RunPhase);
    }
    if (graphic.m_Tracked) return;
    graphic.m_Tracked = true;
    s.tracked.emplace_back(&graphic);
}

void GraphicRebuild::RunPhase() {
    auto& list = S().tracked;
    size_t kept = 0;
    // Indexed: a rebuild may enable another graphic, which appends to the list.
    for (size_t i = 0; i < list.size(); ++i) {
        Graphic* g = list[i].Get();
        if (!g) continue;
        if (!g->isActiveAndEnabled()) {
            g->m_Tracked = false;
            continue;
        }
        if (g->NeedsRebuild()) g->Rebuild();
        if (kept != i) list[kept] = list[i];
        ++kept;
    }
    list.resize(kept);
}

}  // namespace Engine::UI
