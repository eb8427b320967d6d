/*
 * Keeps the subscribed actions in one static state and runs them from a Layout hook on the player.
 * Labels gather in building during a pass and become visible through LastPass when it ends.
 */
#include "engine/ui/GUI.h"

#include "engine/core/Component.h"
#include "engine/core/Console.h"
#include "engine/core/Player.h"

#include <exception>

namespace Engine::UI {
namespace {
struct Entry {
    Ref<Component> owner;
    std::function<void()> onGui;
};
struct State {
    std::vector<Entry> entries;
    std::vector<GUILabelCall> building, last;
    int hookId = 0;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void GUI::Label(Rect position, std::string text, const GUIStyle& style) {
    S().building.push_back({position, std::move(text), style});
}

void GUI::Subscribe(Ref<Component> owner, std::function<void()> onGui) {
    State& s = S();
    // If the player has lost the hook, the subscriptions and labels made under it are dropped
    // before hooking again.
    if (s.hookId == 0 || !Player::HasHook(s.hookId)) {
        s.entries.clear();
        s.last.clear();
        s.hookId = Player::AddHook(FrameHook::Layout, &GUI::RunPass);
    }
    s.entries.push_back({std::move(owner), std::move(onGui)});
}

const std::vector<GUILabelCall>& GUI::LastPass() {
    return S().last;
}

void GUI::RunPass() {
    State& s = S();
    s.building.clear();
    size_t kept = 0;
    for (size_t i = 0; i < s.entries.size(); ++i) {
        Component* c = s.entries[i].owner.Get();
        if (!c) continue;
        // Closes the gaps left by destroyed owners: with A, a dead B and C, C moves to slot 1 and
        // kept ends at 2. Disabled owners keep their place.
        if (kept != i) s.entries[kept] = std::move(s.entries[i]);
        ++kept;
        if (!c->isActiveAndEnabled()) continue;
        // Held aside while it runs: an action may subscribe another, which grows the list.
        auto onGui = std::move(s.entries[kept - 1].onGui);
        try {
            onGui();
        } catch (const std::exception& e) {
            Console::Error("OnGUI of {} raised: {}", c->TypeName(), e.what());
        }
        // Indexed afresh, because a subscription made by the action may have moved the vector's
        // storage.
        s.entries[kept - 1].onGui = std::move(onGui);
    }
    s.entries.resize(kept);
    std::swap(s.building, s.last);
}

}  // namespace Engine::UI
