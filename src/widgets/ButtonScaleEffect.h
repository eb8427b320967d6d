#pragma once
// ButtonScaleEffect: press feedback. At start it takes the object's scale as its rest scale; a
// pointer down tweens the scale to 0.9 times the rest over 0.1 s, a pointer up back to the rest
// over 0.1 s (default ease). The tweens are not kept: a quick press and release run both, the
// later made one setting the scale last in each step.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/ui/EventInterfaces.h"

namespace Quarn {

class ButtonScaleEffect : public Engine::Component,
                          public Engine::IPointerDownHandler,
                          public Engine::IPointerUpHandler {
public:
    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;

protected:
    void Start() override;

private:
    Engine::Vector3 restScale = Engine::Vector3::one();
};
ENGINE_DECLARE_COMPONENT(ButtonScaleEffect);

}  // namespace Quarn
