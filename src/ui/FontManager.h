#pragma once
// Placeholder: the font manager arrives with its own change; until then Init, OnUpdate and Dispose do nothing.

#include "src/core/ManagerBase.h"

class FontManager : public Quarn::ManagerBase {
public:
    void Init() override {}
    void OnUpdate() {}
    void Dispose() {}
};
