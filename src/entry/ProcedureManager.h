#pragma once
// ProcedureManager (GameEntry::Procedure): the app's phases as the states of one machine owned
// by this manager. Init builds the nine procedures in index order and creates the machine with
// the registry (GameEntry::Fsm); nothing is entered until the entry component changes to
// Launch. Scripts move the phases on with ChangeState or by raising PreloadBegin in Login.

#include "src/core/Fsm.h"
#include "src/core/ManagerBase.h"
#include "src/entry/ProcedureBase.h"
#include "src/entry/ProcedureState.h"

#include <memory>

namespace Quarn {

class ProcedureManager : public ManagerBase, public std::enable_shared_from_this<ProcedureManager> {
public:
    void Init() override;
    // Same procedure: nothing happens. An index without a procedure is refused (FsmException).
    void ChangeState(ProcedureState state);
    void ChangeState(int state);  // the scripts' form
    void OnUpdate();
    void Dispose();

    const std::shared_ptr<Fsm<ProcedureManager>>& CuurFsm() const { return m_CurrFsm; }
    ProcedureState CurrProcedureState() const;
    std::shared_ptr<ProcedureBase> CurrProcedure() const;

private:
    std::shared_ptr<Fsm<ProcedureManager>> m_CurrFsm;
};

}  // namespace Quarn
