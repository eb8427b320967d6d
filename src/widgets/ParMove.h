#pragma once
// ParMove: a burst of particles that fly to a target. PlayParticleAni(target, endShow) destroys
// the particles of the last play, makes createNum copies of particlePrefab under this object
// ("Particle0", "Particle1", ...) at its origin, and sends copy i out to point i of
// GetPointOnCircle(120, createNum, 0, 0) in diffuseTime seconds. After diffuseWaitTime more, each
// copy flies in world space to where the target stands then, at moveSpeed units a second, and is
// destroyed on arrival. The first copy to set off starts the target's pulse: after scaleWaitTime
// its uniform scale goes to endScale1 in endScaleTime1, to endScale2 in endScaleTime2 when
// needReScale, and back to 1 in endScaleTime3. When all createNum have arrived, prefabList is
// emptied and endShow runs (a script error in it is logged with this object's name).
//
// A new play during a play destroys the particles in flight: their tweens end silently and the
// earlier endShow never runs. With createNum 0 or less nothing flies and endShow never runs. A
// moveSpeed of 0 or less makes the flight instant. Without a target or a particle template the
// play is refused with a console error.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "src/base/BaseAction.h"

#include <cstdint>
#include <vector>

namespace Quarn {

class ParMove : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> particlePrefab;
    int32_t createNum = 0;
    float diffuseTime = 0.3f;
    float diffuseWaitTime = 0.2f;
    float moveSpeed = 6;
    float scaleWaitTime = 0;
    float endScale1 = 1.2f;
    float endScaleTime1 = 0.5f;
    bool needReScale = false;
    float endScale2 = 0.8f;
    float endScaleTime2 = 0.2f;
    float endScaleTime3 = 0.2f;
    std::vector<Engine::Ref<Engine::GameObject>> prefabList;
    std::vector<int32_t> hasMoveEndList2;  // the numbers of the particles that arrived
    bool hasStartScale = false;

    void PlayParticleAni(Engine::GameObject* targetT, BaseAction<> endShow);
    // n points on a circle of radius r around (px, py): point i at angle 2*pi*i/n; none for n <= 0.
    std::vector<Engine::Vector3> GetPointOnCircle(float r, int32_t n, float px, float py) const;

private:
    void Arrive(int32_t index);
    void Pulse(Engine::Transform* target);

    Engine::Ref<Engine::GameObject> m_Target;
    BaseAction<> m_EndShow;
    uint32_t m_Play = 0;  // counts plays, so the steps of an earlier one know they are stale
};
ENGINE_DECLARE_COMPONENT(ParMove);

}  // namespace Quarn
