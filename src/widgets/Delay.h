#pragma once
// Delay: holds its object back for a while. At start it deactivates its object's children and
// the object itself, and delayTime seconds of scaled time later activates them all again (every
// child, also one that was inactive before). The wait is a tween, so it runs while the object is
// inactive; destroying the object cancels it.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

#include <memory>

namespace Quarn {

class Delay : public Engine::Component {
public:
    float delayTime = 1;

protected:
    void Start() override;

private:
    void ShowAll();

    std::shared_ptr<Engine::Tweening::Tween> m_Wait;
};
ENGINE_DECLARE_COMPONENT(Delay);

}  // namespace Quarn
