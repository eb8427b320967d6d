/*
 * Hands out canvas sorting orders per UI group, so that a newly opened form lies above the earlier
 * ones of its group. Init fixes the base and ceiling of the groups; SetSortingOrder then moves a
 * group's counter and calls Renumber when the next step would pass the ceiling. Init must come
 * first, since a form whose group has no counter is ignored.
 */
#include "src/ui/UILayer.h"

#include "engine/ui/Canvas.h"
#include "src/ui/UIFormBase.h"

#include <algorithm>

namespace Quarn {
namespace {
constexpr int32_t kStep = 5;
constexpr int32_t kTopCeiling = 65535;

void ApplyOrder(UIFormBase& form, int32_t order) {
    if (auto* canvas = form.CurrCanvas.Get()) {
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(order);
    }
}
}  // namespace

void UILayer::Init(const std::vector<UIGroup>& groups) {
    for (const auto& g : groups) {
        m_UILayerDic[g.Id] = g.BaseOrder;
        m_BaseOrder[g.Id] = g.BaseOrder;
    }
    // Needs all bases stored first, since a ceiling comes from the nearest higher base: bases 100
    // and 200 give 195 for the lower group. Closer bases still leave one step, so 100 and 103 give
    // 105.
    for (const auto& [id, base] : m_BaseOrder) {
        int32_t ceiling = kTopCeiling;
        for (const auto& [other, otherBase] : m_BaseOrder)
            if (otherBase > base) ceiling = std::min<int32_t>(ceiling, otherBase - kStep);
        m_Ceiling[id] = std::max<int32_t>(ceiling, base + kStep);
    }
}

int32_t UILayer::Counter(uint8_t groupId) const {
    auto it = m_UILayerDic.find(groupId);
    return it == m_UILayerDic.end() ? -1 : it->second;
}

int32_t UILayer::Ceiling(uint8_t groupId) const {
    auto it = m_Ceiling.find(groupId);
    return it == m_Ceiling.end() ? kTopCeiling : it->second;
}

void UILayer::Renumber(uint8_t groupId, const UIFormBase* except) {
    std::vector<UIFormBase*> forms;
    if (m_SortedForms) forms = m_SortedForms(groupId);
    // The opening form may be listed from an earlier open; its old order must not take up a step.
    forms.erase(std::remove(forms.begin(), forms.end(), except), forms.end());
    auto order = [](UIFormBase* f) { return f->CurrCanvas.Get() ? f->CurrCanvas->sortingOrder() : 0; };
    std::stable_sort(forms.begin(), forms.end(), [&](UIFormBase* a, UIFormBase* b) { return order(a) < order(b); });
    const int32_t ceiling = Ceiling(groupId);
    int32_t next = m_BaseOrder[groupId];
    for (UIFormBase* f : forms) {
        next = std::min(next + kStep, ceiling);
        ApplyOrder(*f, next);
    }
    m_UILayerDic[groupId] = static_cast<uint16_t>(next);
}

void UILayer::SetSortingOrder(UIFormBase* formBase, bool isAdd) {
    if (!formBase) return;
    auto it = m_UILayerDic.find(formBase->GrooupId);
    if (it == m_UILayerDic.end()) return;
    const uint8_t group = formBase->GrooupId;
    if (isAdd) {
        // With base 100, ceiling 195 and the counter at 195, two other forms at 150 and 195 become
        // 105 and 110, and the opening form gets 115.
        if (static_cast<int32_t>(it->second) + kStep > Ceiling(group)) Renumber(group, formBase);
        it = m_UILayerDic.find(group);
        it->second = static_cast<uint16_t>(std::min<int32_t>(it->second + kStep, Ceiling(group)));
    } else if (it->second == 0) {
        it->second = kStep;
    }
    ApplyOrder(*formBase, it->second);
}

}  // namespace Quarn
