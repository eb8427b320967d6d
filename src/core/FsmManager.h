#pragma once
// Placeholder: the state-machine registry arrives with its own change; until then Init, OnUpdate and Dispose do nothing.

#include "src/core/ManagerBase.h"

namespace Quarn {

class FsmManager : public ManagerBase {
public:
    void Init() override {}
    void OnUpdate() {}
    void Dispose() {}
};

}  // namespace Quarn
