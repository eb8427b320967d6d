#pragma once
// CheckTest: shows its object in test builds only: at start, when the entry component's
// isTestVersion is false, its own object is deactivated.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"

namespace Quarn {

class CheckTest : public Engine::Component {
protected:
    void Start() override;
};

ENGINE_DECLARE_COMPONENT(CheckTest);

}  // namespace Quarn
