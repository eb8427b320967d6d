#pragma once
// UIDrawCardAnim: one card of the card-draw carousel (SlideEvent), made of layers that move with
// their own delays, durations and follow factors. A form never animates it through its hooks
// (OnInit, OnOpen and OnClose do nothing); the carousel and scripts call it.
//
// Resting places of a layer: startPos (current card), leftEndPos and rightEndPos (startPos -/+
// width on x: the previous and the next card); a parked card (state 2) waits at (-4000, 0).
// width is the width of "UI/UIRoot" times widthSize, taken by Init().
//
// Tweens: each layer keeps its running delay (t) and move (t2); SetPos, ResetAnim, EnterAnim and
// ExitAnim kill both, without completing, before anything else. The moves are tied to the
// layer's rectangle: a destroyed layer's tweens end silently.
//
// Init(): the card's own set-up (the base's Init(form), which binds it to a form's animation
// events, stays reachable beside it).

#include "engine/content/ComponentDeclare.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "src/widgets/UIAnimBase.h"

#include <memory>
#include <vector>

namespace Engine {
class RectTransform;
}

namespace Quarn {

class SlideEvent;

class UIDrawCardAnim : public UIAnimBase {
public:
    // One layer of the card; shared so that scripts edit the card's own records.
    struct AnimInfo {
        Engine::Ref<Engine::RectTransform> rect;
        float delayTime = 0;
        float duration = 0;
        float delayTime2 = 0;
        float duration2 = 0;
        float offsetxSize = 0;   // follow factor while current (0 reads 1)
        float offsetxSize2 = 0;  // follow factor in any other state (0 reads 1)
        Engine::Vector2 startPos;
        Engine::Vector2 leftEndPos;
        Engine::Vector2 rightEndPos;
        int32_t easeType = 0;                         // an easing code of the tween library
        std::shared_ptr<Engine::Tweening::Tween> t;   // the running delay
        std::shared_ptr<Engine::Tweening::Tween> t2;  // the running move
    };

    std::vector<std::shared_ptr<AnimInfo>> AnimInfos;
    float width = 0;
    float widthSize = 1;
    int32_t state = 2;  // -1 previous, 0 current, 1 next, 2 parked
    int32_t index = 0;  // place in the ring
    Engine::Ref<SlideEvent> slideEvent;

    void OnInit() override {}
    void OnOpen() override {}
    void OnClose() override {}

    using UIAnimBase::Init;
    void Init();
    void SetPos();
    void ResetAnim();
    void EnterAnim(int32_t type);
    void ExitAnim(int32_t type);
    void OnFingerSlideHandler(float offsetX);
    void SetPosAtStart();

private:
    void Stop(AnimInfo& info);
    // After delay seconds, moves the layer to `to` over duration.
    void MoveLater(const std::shared_ptr<AnimInfo>& info, float delay, float duration, Engine::Vector2 to);
};

ENGINE_DECLARE_COMPONENT(UIDrawCardAnim);

}  // namespace Quarn
