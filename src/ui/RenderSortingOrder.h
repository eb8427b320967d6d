#pragma once
// RenderSortingOrder: sorts the renderers of one object tree for scripts. RefreshAllOrder gives
// the root's renderer baseOrder + orderDelta and each renderer below it the order of the nearest
// renderer above it plus its own order; nodes without a renderer pass their parent's order on.
//
// A renderer's own order is the order it had the first time this helper saw it, kept from then
// on: refreshing again (after a base order change, or just again) gives the same orders instead
// of adding the parents' orders once more. An object with two renderers sorts by its first.
//
//   local s = CS.Quarn.Extension.RenderSortingOrder(avatar)
//   s.baseOrder = 100  s.sortingLayerName = "Character"  s:RefreshAllOrder()

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Renderer.h"

#include <cstdint>
#include <string>
#include <unordered_map>

namespace Quarn::Extension {

class RenderSortingOrder {
public:
    explicit RenderSortingOrder(Engine::GameObject* root);

    Engine::Ref<Engine::GameObject> gameObject;
    int32_t baseOrder = 1;
    int32_t orderDelta = 0;
    std::string sortingLayerName = "Default";  // given to every renderer below the root (not when empty)

    void RefreshAllOrder();
    // Sets baseOrder, and with refresh the root renderer's order (the children keep theirs).
    void SetBaseOrder(int32_t order, bool refresh);
    void SetSortingLayerName(std::string slName) { sortingLayerName = std::move(slName); }
    // Stores the name and gives it to obj's renderer; false when obj has none.
    bool SetSelfSortingLayerName(Engine::GameObject* obj, std::string slName);
    // The simulation speed of every particle system of the tree, inactive ones included.
    void SetPSSpeed(float speed);

    int32_t curOrder() const { return m_CurOrder; }

private:
    int32_t OwnOrder(const Engine::Renderer& r);

    int32_t m_CurOrder = 0;
    Engine::Ref<Engine::Renderer> mRenderer;
    std::unordered_map<int32_t, int32_t> m_OwnOrders;  // by the renderer's instance id
};

}  // namespace Quarn::Extension
