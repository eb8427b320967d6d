#pragma once
// FsmManager (GameEntry::Fsm): the registry of state machines. Ids are handed out from 0 upward
// for the life of the manager; Create with an explicit id replaces a machine registered under it
// (without shutting that one down). Dispose shuts every machine down and empties the registry.

#include "src/core/Fsm.h"
#include "src/core/ManagerBase.h"

#include <cstdint>
#include <map>
#include <memory>

namespace Quarn {

class FsmManager : public ManagerBase {
public:
    void Init() override {}

    template <class T>
    std::shared_ptr<Fsm<T>> Create(std::weak_ptr<T> owner, const typename Fsm<T>::StateList& states) {
        return Create<T>(m_TemFsmId++, std::move(owner), states);
    }
    template <class T>
    std::shared_ptr<Fsm<T>> Create(int32_t fsmId, std::weak_ptr<T> owner, const typename Fsm<T>::StateList& states) {
        auto fsm = Fsm<T>::Create(fsmId, std::move(owner), states);
        m_FsmDic[fsmId] = fsm;
        return fsm;
    }

    void DestroyFsm(int32_t fsmId);
    void Dispose();

    bool Contains(int32_t fsmId) const { return m_FsmDic.count(fsmId) != 0; }
    size_t Count() const { return m_FsmDic.size(); }

private:
    std::map<int32_t, std::shared_ptr<FsmBase>> m_FsmDic;
    int32_t m_TemFsmId = 0;
};

}  // namespace Quarn
