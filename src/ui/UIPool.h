#pragma once
// UIPool: hidden forms kept for reuse, oldest first. Forms come in by Enqueue (scripts) and leave
// by Dequeue (an open of their id), by expiry (CheckClear: unlocked forms closed longer than the
// expiry ago) or by the trim after an open (CheckByOpenUI: oldest unlocked forms until
// maxCount + 1 remain). Expired and trimmed forms are destroyed; a destroyed form leaves the pool
// (and the open list) when it is destroyed. A form enqueued twice is listed twice.

#include "engine/core/Ref.h"

#include <cstdint>
#include <list>

namespace Quarn {

class QuarnUIManager;
class UIFormBase;

class UIPool {
public:
    explicit UIPool(QuarnUIManager& owner) : m_Owner(owner) {}

    UIFormBase* Dequeue(int32_t uiformId);
    void Enqueue(UIFormBase* form);
    void CheckClear(float now, int32_t expire);
    void CheckByOpenUI(int32_t maxCount);
    // The same with the owner's settings (UIExpire at the current game time, UIPoolMaxCount).
    void CheckClear();
    void CheckByOpenUI();
    // Takes every entry of the form out (its destruction).
    void Remove(const UIFormBase& form);

    int32_t Count() const { return static_cast<int32_t>(m_UIFormList.size()); }
    bool Contains(const UIFormBase& form) const;

private:
    void DestroyForm(UIFormBase& form);

    QuarnUIManager& m_Owner;
    std::list<Engine::Ref<UIFormBase>> m_UIFormList;
};

}  // namespace Quarn
