#pragma once
// Placeholder: the UI effect manager arrives with its own change; until then Init, OnUpdate and Dispose do nothing.

#include "src/core/ManagerBase.h"

namespace Quarn {

class UIEffectManager : public ManagerBase {
public:
    void Init() override {}
    void OnUpdate() {}
    void Dispose() {}
};

}  // namespace Quarn
