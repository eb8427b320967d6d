/*
 * Walks an object tree level by level and writes summed sorting orders to its renderers. The
 * constructor looks up the root's renderer once; RefreshAllOrder works out the whole tree from the
 * public fields, while SetBaseOrder reaches the root's renderer at most. After a change of base,
 * delta or layer name, the renderers below the root follow only at the next RefreshAllOrder.
 */
#include "src/ui/RenderSortingOrder.h"

#include "engine/core/Console.h"
#include "engine/ui/ParticleSystem.h"

#include <deque>
#include <utility>

namespace Quarn::Extension {

RenderSortingOrder::RenderSortingOrder(Engine::GameObject* root) : gameObject(root) {
    if (root) mRenderer = Engine::Ref<Engine::Renderer>(root->GetComponent<Engine::Renderer>());
}

// try_emplace leaves an existing entry alone. A renderer first seen at 3 under a root order of 100
// is set to 103, and the next refresh still adds 3, not 103.
int32_t RenderSortingOrder::OwnOrder(const Engine::Renderer& r) {
    return m_OwnOrders.try_emplace(r.GetInstanceID(), r.sortingOrder()).first->second;
}

void RenderSortingOrder::RefreshAllOrder() {
    Engine::GameObject* root = gameObject.Get();
    if (!root) {
        Engine::Console::Error("RenderSortingOrder: the root object is gone; no orders set");
        return;
    }
    // The first renderer of each object below the root, and its own order.
    std::unordered_map<const Engine::Transform*, std::pair<Engine::Renderer*, int32_t>> renderers;
    // Own orders are read here, before any order is written below; inactive objects count too.
    for (Engine::Renderer* r : root->GetComponentsInChildren<Engine::Renderer>(true))
        renderers.try_emplace(r->transform(), r, OwnOrder(*r));

    m_CurOrder = baseOrder + orderDelta;
    if (Engine::Renderer* own = mRenderer.Get()) own->SetSortingOrder(m_CurOrder);

    // Each entry pairs a node with the order it hands to its children. With base 100 and delta 5
    // the root hands on 105, and a child whose own order is 2 gets 107 and hands that on.
    std::deque<std::pair<int32_t, const Engine::Transform*>> queue{{m_CurOrder, root->transform()}};
    while (!queue.empty()) {
        auto [order, node] = queue.front();
        queue.pop_front();
        const auto& children = node->children();
        // The direction among siblings does not affect the result, since an order depends only on
        // the nodes above.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            const Engine::Transform* child = (*it)->transform();
            int32_t childOrder = order;
            if (auto found = renderers.find(child); found != renderers.end()) {
                auto [renderer, own] = found->second;
                childOrder = order + own;
                renderer->SetSortingOrder(childOrder);
                if (!sortingLayerName.empty()) renderer->SetSortingLayerName(sortingLayerName);
            }
            if (!child->children().empty()) queue.emplace_back(childOrder, child);
        }
    }
}

void RenderSortingOrder::SetBaseOrder(int32_t order, bool refresh) {
    baseOrder = order;
    // Updated even without refresh, so curOrder() can differ from what the root's renderer has.
    m_CurOrder = order + orderDelta;
    if (!refresh) return;
    if (Engine::Renderer* own = mRenderer.Get()) own->SetSortingOrder(m_CurOrder);
}

bool RenderSortingOrder::SetSelfSortingLayerName(Engine::GameObject* obj, std::string slName) {
    sortingLayerName = std::move(slName);
    auto* r = obj ? obj->GetComponent<Engine::Renderer>() : nullptr;
    if (!r) return false;
    r->SetSortingLayerName(sortingLayerName);
    return true;
}

void RenderSortingOrder::SetPSSpeed(float speed) {
    Engine::GameObject* root = gameObject.Get();
    if (!root) return;
    for (Engine::ParticleSystem* ps : root->GetComponentsInChildren<Engine::ParticleSystem>(true))
        ps->simulationSpeed = speed;
}

}  // namespace Quarn::Extension
