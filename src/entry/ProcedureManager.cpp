/*
 * Builds the phase machine and passes changes, updates and shutdown on to it. Init must come
 * first: until then the calls do nothing and the getters answer -1 or null.
 */
#include "src/entry/ProcedureManager.h"

#include "src/core/FsmManager.h"
#include "src/entry/GameEntry.h"
#include "src/entry/ProcedureChangeScene.h"
#include "src/entry/ProcedureCheckVersion.h"
#include "src/entry/ProcedureEnterGame.h"
#include "src/entry/ProcedureGameLevel.h"
#include "src/entry/ProcedureLaunch.h"
#include "src/entry/ProcedureLogin.h"
#include "src/entry/ProcedurePreload.h"
#include "src/entry/ProcedureSelectRole.h"
#include "src/entry/ProcedureWorldMap.h"

namespace Quarn {

void ProcedureManager::Init() {
    // Position is the state's number: Login stands fifth, so it is index 4. Keep this order in
    // step with ProcedureState, whose values are cast straight to indexes.
    Fsm<ProcedureManager>::StateList states = {
        std::make_shared<ProcedureLaunch>(),    std::make_shared<ProcedureCheckVersion>(),
        std::make_shared<ProcedurePreload>(),   std::make_shared<ProcedureChangeScene>(),
        std::make_shared<ProcedureLogin>(),     std::make_shared<ProcedureSelectRole>(),
        std::make_shared<ProcedureEnterGame>(), std::make_shared<ProcedureWorldMap>(),
        std::make_shared<ProcedureGameLevel>(),
    };
    // The machine gets only a weak pointer to its owner, so the two do not keep each other alive.
    // Without the registry it is created directly, under id -1.
    if (GameEntry::Fsm)
        m_CurrFsm = GameEntry::Fsm->Create<ProcedureManager>(weak_from_this(), states);
    else
        m_CurrFsm = Fsm<ProcedureManager>::Create(-1, weak_from_this(), states);
}

void ProcedureManager::ChangeState(ProcedureState state) {
    ChangeState(static_cast<int64_t>(state));
}

void ProcedureManager::ChangeState(int64_t state) {
    if (m_CurrFsm) m_CurrFsm->ChangeState(state);
}

void ProcedureManager::OnUpdate() {
    if (m_CurrFsm) m_CurrFsm->OnUpate();
}

void ProcedureManager::Dispose() {
    if (m_CurrFsm && !m_CurrFsm->IsShutDown()) m_CurrFsm->ShutDown();
}

ProcedureState ProcedureManager::CurrProcedureState() const {
    return static_cast<ProcedureState>(m_CurrFsm ? m_CurrFsm->CurrStateType : -1);
}

std::shared_ptr<ProcedureBase> ProcedureManager::CurrProcedure() const {
    // The cast is unchecked; it holds because Init puts nothing but ProcedureBase objects into the
    // machine.
    return m_CurrFsm ? std::static_pointer_cast<ProcedureBase>(m_CurrFsm->CurrState()) : nullptr;
}

}  // namespace Quarn
