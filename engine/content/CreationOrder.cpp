/*
 * Keeps an order number per component type and sorts root objects by it. Sort asks LowestIn for
 * one key per root, which walks the whole tree below it. Types are matched exactly, so a derived
 * class needs its own entry.
 */
#include "engine/content/CreationOrder.h"

#include <algorithm>
#include <climits>
#include <unordered_map>
#include <utility>

#include "engine/core/GameObject.h"

namespace Engine {

namespace {

std::unordered_map<std::type_index, int>& Orders() {
    // Built on first use, so Set can run from static initialisers in other source files.
    static std::unordered_map<std::type_index, int> orders;
    return orders;
}

// The lowest order set for a component type in the tree; INT_MAX when none is.
int LowestIn(const GameObject& go, int lowest) {
    const auto& orders = Orders();
    for (const auto* c : go.GetComponents<Component>())
        if (const auto it = orders.find(typeid(*c)); it != orders.end()) lowest = std::min(lowest, it->second);
    const Transform* t = go.transform();
    for (int i = 0; i < t->childCount(); ++i) lowest = LowestIn(*t->GetChild(i)->gameObject(), lowest);
    return lowest;
}

}  // namespace

void CreationOrder::Set(std::type_index type, int order) {
    Orders()[type] = order;
}

int CreationOrder::Of(std::type_index type) {
    const auto& orders = Orders();
    const auto it = orders.find(type);
    return it == orders.end() ? 0 : it->second;
}

void CreationOrder::Sort(std::vector<std::shared_ptr<GameObject>>& roots) {
    if (Orders().empty()) return;
    std::vector<std::pair<int, std::shared_ptr<GameObject>>> keyed;
    keyed.reserve(roots.size());
    for (auto& r : roots) {
        const int lowest = LowestIn(*r, INT_MAX);
        // INT_MAX marks a tree without any ordered type, which then counts as 0. Unordered
        // components never lower a key: a tree whose only entry is 100 stays at 100. Keys 100,
        // none, -5 sort as -5, 0, 100.
        keyed.emplace_back(lowest == INT_MAX ? 0 : lowest, std::move(r));
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < roots.size(); ++i) roots[i] = std::move(keyed[i].second);
}

}  // namespace Engine
