#pragma once
// Placeholder: the task-group manager arrives with its own change; until then Init, OnUpdate and Dispose do nothing.

#include "src/core/ManagerBase.h"

namespace Quarn {

class TaskManager : public ManagerBase {
public:
    void Init() override {}
    void OnUpdate() {}
    void Dispose() {}
};

}  // namespace Quarn
