/*
 * Adds a glow from selected layers to a camera's finished picture, using a second camera that
 * renders on demand. OnStart prepares the target texture and then that camera; from then on
 * OnRenderImage runs the second camera, extracts and blurs its output at reduced size and
 * composites the result. The target texture is shared state: TakeTarget and ReleaseTarget keep it,
 * m_OwnsTarget and the second camera's targetTexture in step. A texture assigned from outside is
 * used but neither resized nor released here.
 */
#include "src/widgets/Bloom.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Console.h"
#include "engine/core/Screen.h"

#include <algorithm>

namespace Quarn::Effect {

ENGINE_COMPONENT(Bloom, ENGINE_FIELD(iterations), ENGINE_FIELD(blurSpread), ENGINE_FIELD(downSample),
                 ENGINE_FIELD(luminanceThreshold));

std::shared_ptr<Engine::Material> Bloom::material() {
    bloomMaterial = CheckShaderAndCreateMaterial(bloomShader, bloomMaterial);
    return bloomMaterial;
}

// On the call from OnStart the second camera does not exist yet, so CreateBloomCamera attaches the
// texture itself; later calls attach it here.
void Bloom::TakeTarget() {
    bloomCameraTargetRenderTexture =
        Engine::RenderTexture::GetTemporary(Engine::Screen::width(), Engine::Screen::height(), 16);
    m_OwnsTarget = true;
    if (currBloomCamera) currBloomCamera->targetTexture = bloomCameraTargetRenderTexture;
}

// Leaves a texture that was not taken here alone, and clears the flag, so the calls from disable,
// resize and destroy release each taken texture once.
void Bloom::ReleaseTarget() {
    if (!m_OwnsTarget) return;
    Engine::RenderTexture::ReleaseTemporary(bloomCameraTargetRenderTexture);
    bloomCameraTargetRenderTexture.reset();
    m_OwnsTarget = false;
    if (currBloomCamera) currBloomCamera->targetTexture.reset();
}

void Bloom::OnStart() {
    m_Started = true;
    // Turned off at start (no image effects): the texture waits for the effect to come on.
    if (!bloomCameraTargetRenderTexture && enabled()) TakeTarget();
    // The main camera has to be found before CreateBloomCamera runs, because that method copies
    // its settings.
    currCamera = Engine::Ref<Engine::Camera>(gameObject()->GetComponent<Engine::Camera>());
    if (currCamera) currCamera->depthTextureMode = Engine::DepthTextureMode::Depth;
    currBloomCamera = Engine::Ref<Engine::Camera>(CreateBloomCamera());
}

Engine::Camera* Bloom::CreateBloomCamera() {
    if (currBloomCamera) return currBloomCamera.Get();
    uint32_t mask = 0;
    // Each layer number becomes one bit: layers 5 and 8 give 32 + 256 = 288. The & 31 keeps the
    // shift within 32 bits, so 33 wraps to bit 1; an empty list leaves the mask 0.
    for (int32_t layer : CullingLayer) mask |= 1u << (static_cast<uint32_t>(layer) & 31u);
    Engine::GameObject* go = Engine::GameObject::Create("bloomCamera", transform());
    go->transform()->SetPosition(transform()->position());
    go->SetActive(false);
    goBloomCamera = Engine::Ref<Engine::GameObject>(go);
    auto* camera = go->AddComponent<Engine::Camera>();
    if (currCamera) camera->CopyFrom(*currCamera.Get());
    // These settings must follow CopyFrom, which would otherwise overwrite them with the main
    // camera's.
    camera->cullingMask = mask;
    camera->clearFlags = Engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = {0, 0, 0, 1};
    camera->targetTexture = bloomCameraTargetRenderTexture;
    camera->depthTextureMode = Engine::DepthTextureMode::Depth;
    return camera;
}

// Before OnStart has run this takes nothing and leaves the first texture to OnStart.
void Bloom::OnEnable() {
    // Back on after a disable gave the texture back: take a new one.
    if (m_Started && !bloomCameraTargetRenderTexture) TakeTarget();
}

void Bloom::OnDisable() {
    ReleaseTarget();
}

void Bloom::Update() {
    if (currBloomCamera && currCamera) currBloomCamera->orthographicSize = currCamera->orthographicSize;
}

void Bloom::OnRenderImage(Engine::RenderTexture* source, Engine::RenderTexture* dest) {
    using Engine::RenderTexture;
    std::shared_ptr<Engine::Material> mat = material();
    if (!mat) {
        Engine::Graphics::Blit(source, dest);
        SetEnabled(false);  // the error is logged once, not every frame
        return;
    }
    if (m_OwnsTarget && bloomCameraTargetRenderTexture &&
        (bloomCameraTargetRenderTexture->width() != Engine::Screen::width() ||
         bloomCameraTargetRenderTexture->height() != Engine::Screen::height())) {
        ReleaseTarget();
        TakeTarget();
    }
    if (!bloomCameraTargetRenderTexture || !currBloomCamera || !source) {
        Engine::Graphics::Blit(source, dest);
        return;
    }
    currBloomCamera->Render();
    mat->SetFloat("_LuminanceThreshold", luminanceThreshold);
    const int divisor = std::max(downSample, 1);
    // Integer division: a 1920x1080 source with downSample 2 is blurred at 960x540.
    const int w = source->width() / divisor;
    const int h = source->height() / divisor;
    auto buffer0 = RenderTexture::GetTemporary(w, h, 0);
    buffer0->filterMode = Engine::FilterMode::Bilinear;
    Engine::Graphics::Blit(bloomCameraTargetRenderTexture.get(), buffer0.get(), mat.get(), 0);
    // Each round goes from buffer0 through pass 1 into buffer1, then through pass 2 into a fresh
    // buffer0. Every input is released once it has been read, so at most two blur textures are
    // held at a time. Three iterations make six blits; with zero, the unblurred bright parts go
    // straight to the final pass.
    for (int i = 0; i < iterations; ++i) {
        mat->SetFloat("_BlurSize", 1 + blurSpread);
        auto buffer1 = RenderTexture::GetTemporary(w, h, 0);
        Engine::Graphics::Blit(buffer0.get(), buffer1.get(), mat.get(), 1);
        RenderTexture::ReleaseTemporary(buffer0);
        buffer0 = RenderTexture::GetTemporary(w, h, 0);
        Engine::Graphics::Blit(buffer1.get(), buffer0.get(), mat.get(), 2);
        RenderTexture::ReleaseTemporary(buffer1);
    }
    mat->SetTexture("_Bloom", buffer0);
    Engine::Graphics::Blit(source, dest, mat.get(), 3);
    // Released only now, since the final pass reads it as "_Bloom".
    RenderTexture::ReleaseTemporary(buffer0);
}

void Bloom::OnDestroy() {
    Engine::Console::Log("销毁泛光摄像机");
    // Must come while currBloomCamera is still set, so that the texture is detached from the
    // camera before its object is destroyed.
    ReleaseTarget();
    if (goBloomCamera) {
        Engine::Console::Log("销毁泛光摄像机2");
        Engine::Object::DestroyImmediate(goBloomCamera.Get());
    }
    currCamera = {};
    currBloomCamera = {};
    CullingLayer.clear();
    bloomMaterial.reset();
    bloomShader.reset();
}

}  // namespace Quarn::Effect
