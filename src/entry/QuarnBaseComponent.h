#pragma once
// QuarnBaseComponent: a framework component that registers itself with the entry component at
// creation, one per exact type (GameEntry::GetBaseComponent<T>() finds it).

#include "src/core/QuarnComponent.h"
#include "src/entry/GameEntry.h"

namespace Quarn {

class QuarnBaseComponent : public QuarnComponent {
public:
    virtual void Shutdown() = 0;

protected:
    void OnAwake() override { GameEntry::RegisterBaseComponent(this); }
};

}  // namespace Quarn
