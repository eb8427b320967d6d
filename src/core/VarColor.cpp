/*
 * Registers the VarColor component type with the engine's component registry.
 */
#include "src/core/VarColor.h"

#include "engine/content/ComponentRegistry.h"

namespace Quarn {

ENGINE_COMPONENT(VarColor);

}  // namespace Quarn
