/*
 * Starts camera tweens and keeps one handle per kind. Each starter first kills the tween in its
 * slot, then asks CameraOrLog for the camera and stores the new tween in that slot. The focus
 * methods only write fields and never touch the camera.
 */
#include "src/ui/Camera2D.h"

#include "engine/core/Console.h"
#include "engine/tween/Shortcuts.h"

namespace Quarn::Extension {

using Engine::Tweening::Shortcuts;

namespace {
void KillRunning(std::shared_ptr<Engine::Tweening::Tween>& t) {
    if (t) t->Kill(false);  // harmless on one that ended already
    t.reset();
}
}  // namespace

Engine::Camera* Camera2D::CameraOrLog(const char* what) const {
    Engine::Camera* cam = _camera.Get();
    if (!cam) Engine::Console::Error("Camera2D.{}: no camera is set (or it was destroyed)", what);
    return cam;
}

void Camera2D::SetCamera(Engine::Camera* camera) {
    _camera = Engine::Ref<Engine::Camera>(camera);
    // A null camera leaves _dSize at its last value, so later scales still have a base.
    if (camera) _dSize = camera->orthographicSize;
}

void Camera2D::RemoveCamera() {
    KillRunning(_shakeChange);
    KillRunning(_sizeChange);
    KillRunning(_posChange);
}

void Camera2D::SetFocusTarget(Engine::Vector3 ft, bool force) {
    _focusTarget = ft;
    // Without force only the target is stored; UpdateFocusPosition can apply it to the position
    // fields later.
    if (!force) return;
    _x = _initX = _oldX = ft.x;
    _y = _initY = _oldY = ft.y;
}

void Camera2D::UpdateFocusPosition() {
    SetFocusTarget(_focusTarget, true);
}

void Camera2D::Shake(float duration, Engine::Vector3 strength, int32_t vibrato, float randomness, bool snapping,
                     bool fadeOut) {
    KillRunning(_shakeChange);
    if (Engine::Camera* cam = CameraOrLog("Shake"))
        _shakeChange =
            Shortcuts::ShakePosition(cam->transform(), duration, strength, vibrato, randomness, snapping, fadeOut);
}

void Camera2D::TweenToScale(float scale, float durTime) {
    // Written as a negation so that NaN is refused too.
    if (!(scale > 0)) {
        Engine::Console::Error("Camera2D.TweenToScale: a scale of {} is refused (it must be above 0)", scale);
        return;
    }
    // With _dSize 10.8, scale 2 tweens to 5.4, and a smaller size shows less of the world.
    SetSize(_dSize / scale, durTime);
}

std::shared_ptr<Engine::Tweening::Tween> Camera2D::SetSize(float size, float time) {
    // Killed before the camera check, so without a camera the old tween still stops and null is
    // returned.
    KillRunning(_sizeChange);
    if (Engine::Camera* cam = CameraOrLog("SetSize")) _sizeChange = Shortcuts::OrthoSizeTo(cam, size, time);
    return _sizeChange;
}

std::shared_ptr<Engine::Tweening::Tween> Camera2D::SetPosition(Engine::Vector3 position, float time) {
    KillRunning(_posChange);
    if (Engine::Camera* cam = CameraOrLog("SetPosition"))
        _posChange = Shortcuts::MoveTo(cam->transform(), position, time, false);
    return _posChange;
}

}  // namespace Quarn::Extension
