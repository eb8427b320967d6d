/*
 * Registers the renderer component with Renderer as its base.
 */
#include "engine/ui/ParticleSystemRenderer.h"

#include "engine/content/ComponentRegistry.h"

namespace Engine {

ENGINE_COMPONENT(ParticleSystemRenderer, ENGINE_BASE(Renderer));

}  // namespace Engine
