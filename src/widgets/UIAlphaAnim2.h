#pragma once
// UIAlphaAnim2: pulses its object's alpha for as long as the object lives: fade to endAlpha over
// duration, stay stayTime, fade back to startAlpha over duration, and again. Its per-frame step
// replaces the base's, so it never waits through waitLoadingState: a frame with the loading
// screen up starts nothing, and neither does a frame with the object inactive (no step runs).
// The step in flight is not kept: it finishes during loading, while hidden and after the form
// closes, and the next one starts on the first frame the step runs again. The pulse never sets
// the start value itself; the first fade starts from what the object shows. OnInit (and the
// first OnOpen when the group is not known yet) takes the canvas group and restarts the cycle.

#include "engine/content/ComponentDeclare.h"
#include "engine/ui/CanvasGroup.h"
#include "src/widgets/UIAnimBase.h"

namespace Quarn {

class UIAlphaAnim2 : public UIAnimBase {
public:
    float startAlpha = 0;
    float endAlpha = 0;
    float duration = 0;
    float stayTime = 0;

    void OnInit() override;
    void OnOpen() override;
    void OnUpdate() override;

    int32_t pulseState() const { return state; }

private:
    void Restart();

    Engine::Ref<Engine::CanvasGroup> group;
    int32_t state = 0;
    bool isOver = true;
};
ENGINE_DECLARE_COMPONENT(UIAlphaAnim2);

}  // namespace Quarn
