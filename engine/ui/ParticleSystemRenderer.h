#pragma once
// ParticleSystemRenderer: the renderer of a particle system's particles; it sorts like any
// renderer and draws them with its material.

#include "engine/content/ComponentDeclare.h"
#include "engine/ui/Material.h"
#include "engine/ui/Renderer.h"

#include <memory>

namespace Engine {

class ParticleSystemRenderer : public Renderer {
public:
    std::shared_ptr<Material> material;
};

ENGINE_DECLARE_COMPONENT(ParticleSystemRenderer);

}  // namespace Engine
