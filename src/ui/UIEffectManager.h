#pragma once
// UIEffectManager: the click-effect manager the entry component creates and initialises
// (GameEntry::UIEffectManager). It shows no effect in this host: Init, OnUpdate and Dispose do
// nothing.

#include "src/core/ManagerBase.h"

namespace Quarn {

class UIEffectManager : public ManagerBase {
public:
    void Init() override {}
    void OnUpdate() {}
    void Dispose() {}
};

}  // namespace Quarn
