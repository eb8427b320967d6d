#pragma once
// UILoopAnim: runs its object through the steps of Values (UILoopValue.h), forward and, with
// isLoop, back again: with three steps 0, 1, 2, 1, 0, 1, 2, ... Each step sets the start value of
// every part it has at once, plays the parts after its delayTime, and when delayTime + duration
// have passed the next step starts (the step rule of StepRule). Without isLoop the run stops
// after the last step, the object keeping its end values.
//
// PlayMoveAnim(curIndex) plays step curIndex (it does not change the current index: the step
// rule goes on from _index). It stops the step in flight first, the step timer included, so a
// second open of an open form restarts the step rather than running two cycles. An index outside
// Values, or an empty slot there, logs an error and plays nothing. A step that fades on an object
// without a canvas group skips its fade (warned once).
// Rotation: the object's world rotation jumps to startAngle, then its local rotation turns to
// endAngle by the shortest path (WidgetTweens.h).
// Close() goes back to step 0, forward, and stops every part and the step timer; the object keeps
// what it shows. With isEnable the object's enabling plays and its disabling closes instead of
// the form's hooks.

#include "engine/content/ComponentDeclare.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "src/widgets/UIAnimBase.h"
#include "src/widgets/UILoopValue.h"

#include <array>
#include <vector>

namespace Quarn {

class UILoopAnim : public UIAnimBase {
public:
    std::vector<Engine::Ref<UILoopValue>> Values;
    bool isLoop = true;
    bool isEnable = false;

    void OnOpen() override;
    void OnClose() override;
    void PlayMoveAnim(int32_t curIndex);
    void Close();

    void OnEnable() override;
    void OnDisable() override;

    int32_t index() const { return _index; }
    int32_t direction() const { return _state; }

protected:
    void Awake() override;

private:
    void StepRule();
    void TakeParts();

    int32_t _index = 0;
    int32_t _state = 1;
    Engine::Ref<Engine::RectTransform> rect;
    Engine::Ref<Engine::CanvasGroup> group;
    std::shared_ptr<Engine::Tweening::Tween> t;
    std::array<std::shared_ptr<Engine::Tweening::Tween>, 8> parts;  // t1 .. t8
    bool m_WarnedNoGroup = false;
};
ENGINE_DECLARE_COMPONENT(UILoopAnim);

}  // namespace Quarn
