#include "src/core/FsmManager.h"

namespace Quarn {

void FsmManager::DestroyFsm(int32_t fsmId) {
    auto it = m_FsmDic.find(fsmId);
    if (it == m_FsmDic.end()) return;
    auto fsm = it->second;  // kept through ShutDown, whose hooks may touch the registry
    fsm->ShutDown();
    m_FsmDic.erase(fsmId);
}

void FsmManager::Dispose() {
    auto machines = m_FsmDic;
    for (auto& [id, fsm] : machines) fsm->ShutDown();
    m_FsmDic.clear();
}

}  // namespace Quarn
