#pragma once
// UILayer: one sorting counter per UI group. Opening a sorted form raises its group's counter by
// 5 and gives the form's canvas that order (override sorting on); closing leaves the counter
// (0 becomes 5) and gives the closing form the counter's value. A form whose group has no
// counter is left alone.
//
// Ceiling: a group's orders stay below the next group's base order minus 5 (65535 for the top
// group), so a busy group never climbs into the group above it. When an open would pass the
// ceiling, the group's other open sorted forms are renumbered in their current order from the
// base (base + 5, base + 10, ...) and the opening form goes above them; if even that does not
// fit, orders stop at the ceiling.

#include "src/ui/UIGroup.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace Quarn {

class UIFormBase;

class UILayer {
public:
    // The open forms of a group that take part in sorting, in open-list order.
    using SortedForms = std::function<std::vector<UIFormBase*>(uint8_t groupId)>;

    explicit UILayer(SortedForms sortedForms = {}) : m_SortedForms(std::move(sortedForms)) {}

    void Init(const std::vector<UIGroup>& groups);
    void SetSortingOrder(UIFormBase* formBase, bool isAdd);

    // The counter of a group, or -1 when it has none.
    int32_t Counter(uint8_t groupId) const;
    int32_t Ceiling(uint8_t groupId) const;

private:
    void Renumber(uint8_t groupId, const UIFormBase* except);

    std::map<uint8_t, uint16_t> m_UILayerDic;
    std::map<uint8_t, uint16_t> m_BaseOrder;
    std::map<uint8_t, int32_t> m_Ceiling;
    SortedForms m_SortedForms;
};

}  // namespace Quarn
