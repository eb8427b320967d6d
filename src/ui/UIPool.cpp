/*
 * Keeps closed forms for reuse and destroys those that are no longer wanted. Enqueue hides a form
 * and appends it, and Dequeue takes out the first match and shows it again. CheckClear drops forms
 * by age and CheckByOpenUI by number, both from the oldest entry on and both sparing locked forms.
 */
#include "src/ui/UIPool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "src/ui/QuarnUIManager.h"
#include "src/ui/UIFormBase.h"

#include <iterator>

namespace Quarn {

UIFormBase* UIPool::Dequeue(int32_t uiformId) {
    for (auto it = m_UIFormList.begin(); it != m_UIFormList.end(); ++it) {
        UIFormBase* f = it->Get();
        if (!f || f->UIFormId != uiformId) continue;
        // The form pointer was read before the erase, since the iterator is invalid afterwards.
        m_UIFormList.erase(it);
        m_Owner.ShowUI(f);
        return f;
    }
    return nullptr;
}

void UIPool::Enqueue(UIFormBase* form) {
    if (!form) return;
    m_Owner.HideUI(form);
    m_UIFormList.emplace_back(form);
}

bool UIPool::Contains(const UIFormBase& form) const {
    for (auto& r : m_UIFormList)
        if (r.Get() == &form) return true;
    return false;
}

void UIPool::Remove(const UIFormBase& form) {
    m_UIFormList.remove_if([&form](const Engine::Ref<UIFormBase>& r) {
        UIFormBase* f = r.Get();
        return !f || f == &form;
    });
}

void UIPool::DestroyForm(UIFormBase& form) {
    // The instance id is the key of the resource registered in UIManager::Place, so it is read
    // before the object is destroyed.
    m_Owner.ReleaseInstanceResource(form.gameObject()->GetInstanceID());
    Engine::Object::Destroy(form.gameObject());
}

void UIPool::CheckClear(float now, int32_t expire) {
    for (auto it = m_UIFormList.begin(); it != m_UIFormList.end();) {
        auto next = std::next(it);
        UIFormBase* f = it->Get();
        if (!f) {
            m_UIFormList.erase(it);
        } else if (!f->IsLock && f->CloseTime + static_cast<float>(expire) < now) {
            m_UIFormList.erase(it);
            DestroyForm(*f);
        }
        it = next;
    }
}

void UIPool::CheckClear() {
    CheckClear(Engine::Time::time(), m_Owner.UIExpire);
}

void UIPool::CheckByOpenUI() {
    CheckByOpenUI(m_Owner.UIPoolMaxCount);
}

// Trimming stops at maxCount + 1 entries. With maxCount 5 and 8 unlocked forms, the two oldest go
// and 6 remain. Dead references are erased on the way and count as removals; if too many forms are
// locked, more stay.
void UIPool::CheckByOpenUI(int32_t maxCount) {
    if (static_cast<int32_t>(m_UIFormList.size()) <= maxCount) return;
    for (auto it = m_UIFormList.begin(); it != m_UIFormList.end();) {
        if (static_cast<int32_t>(m_UIFormList.size()) == maxCount + 1) break;
        auto next = std::next(it);
        UIFormBase* f = it->Get();
        if (!f) {
            m_UIFormList.erase(it);
        } else if (!f->IsLock) {
            m_UIFormList.erase(it);
            DestroyForm(*f);
        }
        it = next;
    }
}

}  // namespace Quarn
