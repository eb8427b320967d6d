#pragma once
// UIRotate: turns its object about its own z axis by `speed` degrees every frame, whatever the
// frame's length. The default of 360 turns a whole circle a frame, which looks still: a visible
// spin needs a smaller speed on the template.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"

namespace Quarn {

class UIRotate : public Engine::Component {
public:
    float speed = 360;

protected:
    void Update() override;
};
ENGINE_DECLARE_COMPONENT(UIRotate);

}  // namespace Quarn
