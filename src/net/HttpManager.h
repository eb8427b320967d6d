#pragma once
// Placeholder: the HTTP manager arrives with its own change; until then Init, OnUpdate and Dispose do nothing.

#include "src/core/ManagerBase.h"


class HttpManager : public Quarn::ManagerBase {
public:
    void Init() override {}
    void OnUpdate() {}
    void Dispose() {}
};

