#pragma once
// VarColor: a marker component with no behaviour.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"

namespace Quarn {

class VarColor : public Engine::Component {};

ENGINE_DECLARE_COMPONENT(VarColor);

}  // namespace Quarn
