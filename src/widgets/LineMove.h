#pragma once
// LineMove: moves its object along a straight line each time the object is enabled. The local
// position snaps to startPos; after delayTime seconds (t, a delay tween) it goes to endPos over
// duration seconds, eased by curve and not snapped to whole units (t2). Enabling again kills
// both tweens, without completing them, and starts over; disabling stops nothing.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/tween/Tween.h"

#include <memory>

namespace Quarn {

class LineMove : public Engine::Component {
public:
    Engine::Vector3 startPos;
    Engine::Vector3 endPos;
    float delayTime = 0;
    float duration = 0;
    Engine::AnimationCurve curve;  // no keys: linear
    std::shared_ptr<Engine::Tweening::Tween> t;
    std::shared_ptr<Engine::Tweening::Tween> t2;

protected:
    void OnEnable() override;

private:
    void Play();
};
ENGINE_DECLARE_COMPONENT(LineMove);

}  // namespace Quarn
