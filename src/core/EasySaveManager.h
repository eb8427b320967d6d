#pragma once
// Placeholder: the saved-settings store arrives with its own change; until then Init, OnUpdate and Dispose do nothing.

#include "src/core/ManagerBase.h"


class EasySaveManager : public Quarn::ManagerBase {
public:
    void Init() override {}
    void OnUpdate() {}
    void Dispose() {}
};

