#pragma once
// Placeholder: the script data-table component arrives with its own change; until then Init, OnUpdate and Dispose do
// nothing.

#include "src/core/ManagerBase.h"

namespace Quarn {

class LuaComponent : public ManagerBase {
public:
    void Init() override {}
    void OnUpdate() {}
    void Dispose() {}
};

}  // namespace Quarn
