#pragma once
// VarColor: a marker component with no behaviour.

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"

namespace Quarn {

class VarColor : public Engine::Component {};

ENGINE_COMPONENT(VarColor);

}  // namespace Quarn
