#pragma once
// Placeholder: the resource manager arrives with its own change; until then Init, OnUpdate and Dispose do nothing.

#include "src/core/ManagerBase.h"

namespace Quarn {

class AddressableManager : public ManagerBase {
public:
    void Init() override {}
    void OnUpdate() {}
    void Dispose() {}
};

}  // namespace Quarn
