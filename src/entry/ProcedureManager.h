#pragma once
// ProcedureManager (GameEntry::Procedure): the app's phases as the states of one machine owned
// by this manager. Init builds the nine procedures in index order and creates the machine with
// the registry (GameEntry::Fsm); nothing is entered until the entry component changes to
// Launch. Scripts move the phases on with ChangeState or by raising PreloadBegin in Login.

#include "src/core/Fsm.h"
#include "src/core/ManagerBase.h"
#include "src/entry/ProcedureBase.h"
#include "src/entry/ProcedureState.h"

#include <cstdint>
#include <memory>

namespace Quarn {

class ProcedureManager : public ManagerBase, public std::enable_shared_from_this<ProcedureManager> {
public:
    void Init() override;
    // Same procedure: nothing happens. An index without a procedure is refused (FsmException);
    // the scripts' form takes the whole 64-bit integer, so 4294967302 is refused, not EnterGame.
    // A change to a procedure whose own change is still under way is refused with a console
    // error (see Fsm.h): Main asking for Launch or CheckVersion while the launch chain is starting
    // it, which would otherwise start the scripts again without end.
    void ChangeState(ProcedureState state);
    void ChangeState(int64_t state);  // the scripts' form
    void OnUpdate();
    // Shuts the machine down, unless the state-machine registry already did (it is disposed
    // first at the entry component's destruction): the current procedure is left once.
    void Dispose();

    const std::shared_ptr<Fsm<ProcedureManager>>& CuurFsm() const { return m_CurrFsm; }
    ProcedureState CurrProcedureState() const;
    std::shared_ptr<ProcedureBase> CurrProcedure() const;

private:
    std::shared_ptr<Fsm<ProcedureManager>> m_CurrFsm;
};

}  // namespace Quarn
