#pragma once
// PostEffectsBase: the base of image effects on a camera. At start it turns itself off where the
// platform runs no image effects, then calls OnStart. CheckShaderAndCreateMaterial gives the
// material an effect draws with: the one it has when that already uses the shader, else a new
// one (not saved with the scene); none, with a console error, for a missing or unsupported
// shader.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"
#include "engine/ui/Material.h"
#include "engine/ui/Shader.h"

#include <memory>

namespace Quarn::Effect {

class PostEffectsBase : public Engine::Component {
public:
    virtual void OnStart() {}

    void CheckResources();
    bool CheckSupport() const;
    void NotSupported();
    std::shared_ptr<Engine::Material> CheckShaderAndCreateMaterial(const std::shared_ptr<Engine::Shader>& shader,
                                                                   const std::shared_ptr<Engine::Material>& material);

protected:
    void Start() override;
};
ENGINE_DECLARE_COMPONENT(PostEffectsBase);

}  // namespace Quarn::Effect
