#pragma once
// Bloom: a glow for the camera it sits on, of its own (not the post-processing volume's). A
// hidden child camera "bloomCamera" renders only the CullingLayer layers into a texture; after
// the main camera has rendered, the bright parts of that texture (pass 0 of bloomShader, over
// luminanceThreshold) are blurred `iterations` times at 1/downSample of the source's size
// (passes 1 and 2, "_BlurSize" 1 + blurSpread) and added onto the picture (pass 3, "_Bloom").
// Blur textures are temporary within each render.
//
// The bloom camera's texture is the screen's size; one taken here is given back when the effect
// is disabled or destroyed and whenever the screen's size changes (a new one is taken), so none
// outlives the effect. downSample below 1 reads as 1. Without a usable shader the picture passes
// unchanged and the effect turns itself off, with one console error.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/RenderTexture.h"
#include "src/widgets/PostEffectsBase.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Quarn::Effect {

class Bloom : public PostEffectsBase, public Engine::IPostRender {
public:
    std::shared_ptr<Engine::Shader> bloomShader;
    std::vector<int32_t> CullingLayer;
    std::shared_ptr<Engine::Material> bloomMaterial;
    int32_t iterations = 3;
    float blurSpread = 1;
    int32_t downSample = 2;
    float luminanceThreshold = 0;
    std::shared_ptr<Engine::RenderTexture> bloomCameraTargetRenderTexture;
    Engine::Ref<Engine::GameObject> goBloomCamera;
    Engine::Ref<Engine::Camera> currBloomCamera;
    Engine::Ref<Engine::Camera> currCamera;

    std::shared_ptr<Engine::Material> material();
    void OnStart() override;
    Engine::Camera* CreateBloomCamera();
    void OnRenderImage(Engine::RenderTexture* source, Engine::RenderTexture* dest) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void TakeTarget();
    void ReleaseTarget();

    bool m_OwnsTarget = false;
    bool m_Started = false;
};
ENGINE_DECLARE_COMPONENT(Bloom);

}  // namespace Quarn::Effect
