#pragma once
// Camera2D: a script's handle on a 2D camera, tweening its orthographic size, its position and a
// shake. Each of the three kinds runs one tween at a time: a new one kills the running one of
// its kind without completing it. The tweens end by themselves when the camera is destroyed.
//
//   local cam = CS.Quarn.Extension.Camera2D()
//   cam:SetCamera(battleCamera)  cam:TweenToScale(2, 0.3)   -- zoom in to half the size

#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Camera.h"

#include <cstdint>
#include <memory>

namespace Quarn::Extension {

class Camera2D {
public:
    void SetCamera(Engine::Camera* camera);  // _dSize becomes its orthographic size
    void RemoveCamera();                     // kills the three tweens
    void SetFocusTarget(Engine::Vector3 ft, bool force);
    void UpdateFocusPosition();
    void Shake(float duration, Engine::Vector3 strength, int32_t vibrato, float randomness, bool snapping,
               bool fadeOut);
    // SetSize(_dSize / scale, durTime); a scale of 0 or less is refused with a console error.
    void TweenToScale(float scale, float durTime);
    std::shared_ptr<Engine::Tweening::Tween> SetSize(float size, float time);
    std::shared_ptr<Engine::Tweening::Tween> SetPosition(Engine::Vector3 position, float time);

    Engine::Ref<Engine::Camera> _camera;
    Engine::Vector3 _focusTarget;
    float _x = 0, _y = 0, _initX = 0, _initY = 0, _oldX = 0, _oldY = 0;
    float _scale = 0;
    float _dSize = 10.8f;
    std::shared_ptr<Engine::Tweening::Tween> _shakeChange, _sizeChange, _posChange;

private:
    Engine::Camera* CameraOrLog(const char* what) const;
};

}  // namespace Quarn::Extension
