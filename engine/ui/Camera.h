#pragma once
// Camera: a view of the scene onto the screen. It sits at its Transform's position and looks
// along its local +z (rotation applies; scale does not). Orthographic cameras see a box whose
// half height is orthographicSize world units; perspective ones a frustum of fieldOfView degrees
// (vertical). rect is the viewport as fractions of the screen.
//
// Every frame, once the layout is rebuilt (Player step 8, FrameHook::Render), each enabled
// camera on an active object renders (Render below) in order of depth, the lowest first; equal
// depths in the order they were enabled. That render step first clears the RenderLog, so the
// log holds what the last frame drew and whatever ran since. A camera on an inactive object
// renders only when asked.
//
// Screen points are in pixels from the lower-left corner of the screen, z the distance in
// world units in front of the camera. main() is the enabled camera (on an active object) with
// the lowest depth, the first enabled one on a tie.
//
// Hit tests through a camera: RectTransformUtility::RectangleContainsScreenPoint for UI
// rectangles (the edge rule is written there) and Collider2D::ScreenPointHits for colliders in
// the world. What draws over what: DrawOrder.h.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class RenderTexture;

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };
enum class DepthTextureMode { None = 0, Depth = 1 };

class Camera : public Component {
public:
    bool orthographic = true;
    float orthographicSize = 5;
    float fieldOfView = 60;  // degrees, vertical
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;
    uint32_t cullingMask = 0xFFFFFFFFu;  // bits of object layers drawn
    Rect rect{0, 0, 1, 1};               // viewport, fractions of the screen
    Color backgroundColor{0.19f, 0.3f, 0.47f, 0};
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    DepthTextureMode depthTextureMode = DepthTextureMode::None;
    // Where it renders: the texture, or the screen when null (then the viewport applies).
    std::shared_ptr<RenderTexture> targetTexture;

    // Takes every setting above from other (the object and its enabling stay).
    void CopyFrom(const Camera& other);
    // Renders now, on an active object or not: a Render entry in the RenderLog at the target's
    // size, then the post-render effects (Graphics.h, IPostRender) enabled on its object, in
    // order, each from the picture so far (a temporary texture) into the next one, the last into
    // the target.
    void Render();
    // The frame's render step (above); it runs by itself once a camera has been enabled.
    static void RenderAll();

    static Camera* main();
    static const std::vector<Camera*>& allCameras();  // enabled ones, in order of enabling

    // The viewport in pixels and its aspect ratio (width / height).
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

ENGINE_DECLARE_COMPONENT(Camera);

}  // namespace Engine
