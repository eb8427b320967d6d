#pragma once
// UISizeAnim2: pulses its object's scale between startSize and endSize (factors of (1, 1, 1))
// for as long as the object lives, with the same cycle and the same rules as UIAlphaAnim2:
// scale to endSize over duration, stay stayTime, scale back over duration, again. OnInit
// restarts the cycle.

#include "engine/content/ComponentDeclare.h"
#include "src/widgets/UIAnimBase.h"

namespace Quarn {

class UISizeAnim2 : public UIAnimBase {
public:
    float startSize = 0;
    float endSize = 0;
    float duration = 0;
    float stayTime = 0;

    void OnInit() override;
    void OnUpdate() override;

    int32_t pulseState() const { return state; }

private:
    int32_t state = 0;
    bool isOver = true;
};
ENGINE_DECLARE_COMPONENT(UISizeAnim2);

}  // namespace Quarn
