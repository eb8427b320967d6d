#pragma once
// The enter-game phase: only writes its hooks to the console.

#include "engine/core/Console.h"
#include "src/entry/ProcedureBase.h"

namespace Quarn {

class ProcedureEnterGame : public ProcedureBase {
public:
    void OnEnter() override {
        ProcedureBase::OnEnter();
        Engine::Console::Log("EnterGame OnEnter");
    }
    void OnUpdate() override {
        ProcedureBase::OnUpdate();
        Engine::Console::Log("EnterGame OnUpdate");
    }
    void OnLeave() override {
        ProcedureBase::OnLeave();
        Engine::Console::Log("EnterGame OnLeave");
    }
};

}  // namespace Quarn
