/*
 * Lets an image effect run only where the platform supports it, and supplies the material it draws
 * with. Start checks support before it calls OnStart, so a derived effect may already be disabled
 * when its OnStart runs.
 */
#include "src/widgets/PostEffectsBase.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Console.h"
#include "engine/ui/Graphics.h"

namespace Quarn::Effect {

ENGINE_COMPONENT(PostEffectsBase);

void PostEffectsBase::Start() {
    CheckResources();
    OnStart();
}

void PostEffectsBase::CheckResources() {
    if (!CheckSupport()) NotSupported();
}

bool PostEffectsBase::CheckSupport() const {
    return Engine::Graphics::supportsImageEffects();
}

void PostEffectsBase::NotSupported() {
    SetEnabled(false);
}

std::shared_ptr<Engine::Material> PostEffectsBase::CheckShaderAndCreateMaterial(
    const std::shared_ptr<Engine::Shader>& shader, const std::shared_ptr<Engine::Material>& material) {
    if (!shader) {
        Engine::Console::Error("shader is null {0}", 2);
        return nullptr;
    }
    // Reuse needs the very same shader object; a material built on another shader is left
    // untouched and a new one is returned.
    if (shader->isSupported && material && material->shader() == shader) return material;
    if (!shader->isSupported) {
        Engine::Console::Error("shader isSupported is false {0}", 2);
        return nullptr;
    }
    auto made = std::make_shared<Engine::Material>(shader);
    made->dontSave = true;
    return made;
}

}  // namespace Quarn::Effect
