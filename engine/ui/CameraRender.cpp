// Camera's manual rendering and settings copy: the headless render path (RenderLog).
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/RenderLog.h"
#include "engine/ui/RenderTexture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Engine {

void Camera::CopyFrom(const Camera& other) {
    orthographic = other.orthographic;
    orthographicSize = other.orthographicSize;
    fieldOfView = other.fieldOfView;
    nearClipPlane = other.nearClipPlane;
    farClipPlane = other.farClipPlane;
    depth = other.depth;
    cullingMask = other.cullingMask;
    rect = other.rect;
    backgroundColor = other.backgroundColor;
    clearFlags = other.clearFlags;
    depthTextureMode = other.depthTextureMode;
    // The texture is shared, not cloned: both cameras then render into the same one.
    targetTexture = other.targetTexture;
}

void Camera::RenderAll() {
    RenderLog::Clear();
    // A render may enable, disable or destroy cameras (effects do): walk a snapshot, and render
    // each camera only while it is still live.
    static std::vector<Ref<Camera>> order;
    order.assign(allCameras().begin(), allCameras().end());
    // Stable, so equal depths keep the order of enabling. Sorting ends before the first render, so
    // a depth changed by a render counts from the next frame.
    std::stable_sort(order.begin(), order.end(),
                     [](const Ref<Camera>& a, const Ref<Camera>& b) { return a->depth < b->depth; });
    for (const Ref<Camera>& ref : order)
        if (Camera* c = ref.Get(); c && c->isActiveAndEnabled()) c->Render();
    // Drops the refs but keeps the vector's capacity for the next frame.
    order.clear();
}

void Camera::Render() {
    RenderTexture* target = targetTexture.get();
    const int w = target ? target->width() : pixelWidth();
    const int h = target ? target->height() : pixelHeight();
    // Runs every frame: a camera without effects allocates nothing here.
    auto isEffect = [](const std::shared_ptr<Component>& c) {
        return c && c->enabled() && dynamic_cast<IPostRender*>(c.get()) != nullptr;
    };
    const auto& components = gameObject()->components();
    // Without effects the camera logs one entry straight against its target and needs no temporary
    // texture.
    if (std::none_of(components.begin(), components.end(), isEffect)) {
        RenderLog::Add({RenderLog::Kind::Render, name(), "", target ? target->name() : "screen", -1, w, h});
        return;
    }
    std::vector<IPostRender*> effects;
    for (const auto& c : components)
        if (isEffect(c)) effects.push_back(dynamic_cast<IPostRender*>(c.get()));
    auto picture = RenderTexture::GetTemporary(w, h, 24);
    RenderLog::Add({RenderLog::Kind::Render, name(), "", picture->name(), -1, w, h});
    // Each pass reads picture and writes next. With two effects, the first goes from the camera's
    // temporary into a second one, and the second from there into the target.
    for (size_t i = 0; i < effects.size(); ++i) {
        const bool last = i + 1 == effects.size();
        auto next = last ? nullptr : RenderTexture::GetTemporary(w, h, 24);
        // The last effect gets the target itself, which is null when the camera draws to the
        // screen.
        effects[i]->OnRenderImage(picture.get(), last ? target : next.get());
        // Given back only after the effect has read it, so the loop holds at most two temporaries
        // at once, and none after the last pass.
        RenderTexture::ReleaseTemporary(picture);
        picture = next;
    }
}

}  // namespace Engine
