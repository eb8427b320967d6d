/*
 * Registers the component on its Renderer base, with color as its field.
 */
#include "engine/ui/SpriteRenderer.h"

#include "engine/content/ComponentRegistry.h"

namespace Engine {

ENGINE_COMPONENT(SpriteRenderer, ENGINE_BASE(Renderer), ENGINE_FIELD(color));

}  // namespace Engine
