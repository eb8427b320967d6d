#pragma once
// CurveMove: moves its object through the points of pathList each time the object is enabled.
// The local position snaps to that of the first transform of pathList, and the local positions
// of all of them, the first included, are recorded in order; after delayTime seconds (t, a
// delay tween) the object runs through the recorded points in local space, in straight
// segments at an even speed over duration seconds, eased by curve (t2). Enabling again kills
// both tweens, without completing them, and starts over; disabling stops nothing.
//
// Null entries of pathList are skipped with a console error; with none left nothing moves.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

#include <memory>
#include <vector>

namespace Quarn {

class CurveMove : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::Transform>> pathList;
    float delayTime = 0;
    float duration = 0;
    Engine::AnimationCurve curve;  // no keys: linear
    std::shared_ptr<Engine::Tweening::Tween> t;
    std::shared_ptr<Engine::Tweening::Tween> t2;

protected:
    void OnEnable() override;

private:
    void Play();

    std::vector<Engine::Vector3> m_Points;
};
ENGINE_DECLARE_COMPONENT(CurveMove);

}  // namespace Quarn
