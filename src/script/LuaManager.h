#pragma once
// Placeholder: the script host arrives with its own change; until then Init, OnUpdate and Dispose do nothing.

#include "src/core/ManagerBase.h"

namespace Quarn {

class LuaManager : public ManagerBase {
public:
    void Init() override {}
    void OnUpdate() {}
    void Dispose() {}

    // The script hook `update`, ticked ninth in the entry component's frame once bound.
    bool HasUpdateHook() const { return false; }
    void CallUpdate(float) {}
};

}  // namespace Quarn
