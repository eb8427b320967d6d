#pragma once
// Width: at creation, its own rectangle takes the UI root's width less ReduceWidth, keeping its
// current height; CurrWidth is the root's width.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"

namespace Quarn {

class Width : public Engine::Component {
public:
    float ReduceWidth = 0;
    float CurrWidth = 0;

protected:
    void Awake() override;
};
ENGINE_DECLARE_COMPONENT(Width);

}  // namespace Quarn
