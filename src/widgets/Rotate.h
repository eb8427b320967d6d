#pragma once
// Rotate: spins its object about the world y axis at 100 degrees a second of scaled time. At
// start it takes the object's world Euler angles and starts its spinning routine (RotateSelf),
// which turns the object every frame from then on. The routine stops when the object is
// deactivated and does not come back by itself; RotateSelf starts it again (each call one more
// routine: two spin twice as fast).

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

namespace Quarn {

class Rotate : public Engine::Component {
public:
    void RotateSelf();

protected:
    void Start() override;
    void OnDisable() override;

private:
    Engine::Routine Spin();

    Engine::Vector3 angle;
};
ENGINE_DECLARE_COMPONENT(Rotate);

}  // namespace Quarn
