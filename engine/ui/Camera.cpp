/*
 * Keeps the list of enabled cameras and converts points between world, viewport and screen space.
 * OnEnable and OnDisable maintain the list that main() and allCameras() read, and enabling also
 * makes sure the frame's render step is hooked. World and screen points convert through viewport
 * space, where 0..1 spans the view and z stays the distance in front of the camera.
 */
#include "engine/ui/Camera.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Screen.h"

#include <algorithm>
#include <cmath>

namespace Engine {

ENGINE_COMPONENT(Camera, ENGINE_FIELD(orthographic), ENGINE_FIELD(orthographicSize), ENGINE_FIELD(fieldOfView),
                 ENGINE_FIELD(nearClipPlane), ENGINE_FIELD(farClipPlane), ENGINE_FIELD(depth),
                 ENGINE_FIELD(cullingMask), ENGINE_FIELD(rect), ENGINE_FIELD(backgroundColor));
namespace {
std::vector<Camera*>& LiveCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
// The frame's render step, registered with the player by the first camera enabled after a
// reset (a reset drops the player's hooks).
void EnsureRenderStep() {
    static int hookId = 0;
    // The static id outlives a player reset, so a nonzero id alone does not prove that the hook
    // still exists.
    if (hookId == 0 || !Player::HasHook(hookId)) hookId = Player::AddHook(FrameHook::Render, &Camera::RenderAll);
}
constexpr float kDegToRad = 3.14159265358979f / 180;
}  // namespace

void Camera::OnEnable() {
    EnsureRenderStep();
    LiveCameras().push_back(this);
}

void Camera::OnDisable() {
    auto& cams = LiveCameras();
    // The remaining cameras keep their order, which settles ties in depth.
    cams.erase(std::remove(cams.begin(), cams.end(), this), cams.end());
}

Camera* Camera::main() {
    Camera* best = nullptr;
    // The strict comparison keeps the first enabled camera on a tie; an empty list gives null.
    for (Camera* c : LiveCameras())
        if (!best || c->depth < best->depth) best = c;
    return best;
}

const std::vector<Camera*>& Camera::allCameras() {
    return LiveCameras();
}

Rect Camera::pixelRect() const {
    float w = static_cast<float>(Screen::width());
    float h = static_cast<float>(Screen::height());
    return Rect(rect.x * w, rect.y * h, rect.width * w, rect.height * h);
}

int Camera::pixelWidth() const {
    return static_cast<int>(std::lround(pixelRect().width));
}

int Camera::pixelHeight() const {
    return static_cast<int>(std::lround(pixelRect().height));
}

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Transform* t = transform();
    Vector3 local = Quaternion::Inverse(t->rotation()) * (world - t->position());
    float halfH = 0;
    if (orthographic) {
        halfH = orthographicSize;
    } else {
        // The half height grows with distance: 60 degrees at z = 10 gives 10 * tan(30) = 5.77.
        // Behind the camera it is negative, which mirrors x and y.
        halfH = local.z * std::tan(fieldOfView * 0.5f * kDegToRad);
    }
    float halfW = halfH * aspect();
    // A view without extent, such as perspective at z = 0, gives the centre instead of dividing by
    // zero.
    if (halfH == 0 || halfW == 0) return {0.5f, 0.5f, local.z};
    // With orthographicSize 5, local y = 2.5 gives 2.5 / 5 * 0.5 + 0.5 = 0.75.
    return {local.x / halfW * 0.5f + 0.5f, local.y / halfH * 0.5f + 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 vp) const {
    const Transform* t = transform();
    // In perspective vp.z sets the extent, so z = 0 turns every point into the camera's position.
    float halfH = orthographic ? orthographicSize : vp.z * std::tan(fieldOfView * 0.5f * kDegToRad);
    float halfW = halfH * aspect();
    Vector3 local{(vp.x - 0.5f) * 2 * halfW, (vp.y - 0.5f) * 2 * halfH, vp.z};
    return t->position() + t->rotation() * local;
}

Vector3 Camera::ViewportToScreenPoint(Vector3 vp) const {
    Rect r = pixelRect();
    return {r.x + vp.x * r.width, r.y + vp.y * r.height, vp.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 sp) const {
    Rect r = pixelRect();
    return {r.width > 0 ? (sp.x - r.x) / r.width : 0, r.height > 0 ? (sp.y - r.y) / r.height : 0, sp.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

}  // namespace Engine
