#pragma once
// ChangeSize: grows or shrinks its object each time the object is enabled. The local scale snaps
// to startSize; after delayTime seconds (t, a delay tween) the scale goes to endSize over
// duration seconds, eased by curve (t2). Enabling again kills both tweens, without completing
// them, and starts over from startSize with a fresh delay; disabling stops nothing.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/tween/Tween.h"

#include <memory>

namespace Quarn {

class ChangeSize : public Engine::Component {
public:
    Engine::Vector3 startSize;
    Engine::Vector3 endSize;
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
ENGINE_DECLARE_COMPONENT(ChangeSize);

}  // namespace Quarn
