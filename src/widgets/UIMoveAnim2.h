#pragma once
// UIMoveAnim2: moves, fades and scales its own object when a script asks (ShowAnim), each part
// with its own delay and length, and reports the end.
//
// OnInit takes the rectangle and the canvas group and puts the object at the start of each part
// it has (anchored position startPos, alpha startAlpha, scale startSize * (1, 1, 1), times
// MinScaleRatio with isUseScaleByWidth); a part it does not have gets a delay and a length of 0,
// so it never lengthens the show.
// ShowAnim(startShow, endShow): run startShow; each part it has jumps to its start, stops its
// kept delay and tween, and after its delay tweens to its end (move: easeType; fade and scale:
// the default ease; while the scale tweens, _ScrollBar, when set, is held at ScrollPos); then the
// end timer (stopped first) runs endShow once the longest part has ended, once per show.
// The callbacks are script callbacks: an error in one is logged with the object's name.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/MathTypes.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "src/base/BaseAction.h"
#include "src/widgets/UIAnimBase.h"

#include <array>

namespace Quarn {

class UIMoveAnim2 : public UIAnimBase {
public:
    bool hasMoveAnim = true;
    bool hasAlphaAnim = true;
    bool hasSizeAnim = true;
    Engine::Vector2 startPos;
    Engine::Vector2 endPos;
    float delayTime = 0;
    float duration = 0;
    int32_t easeType = 0;
    float startAlpha = 0;
    float endAlpha = 0;
    float delayTime2 = 0;
    float duration2 = 0;
    float startSize = 0;
    float endSize = 0;
    float delayTime3 = 0;
    float duration3 = 0;
    bool isUseScaleByWidth = false;
    Engine::Ref<Engine::UI::Scrollbar> _ScrollBar;
    float ScrollPos = 1;

    void OnInit() override;
    void ShowAnim(BaseAction<> startShow, BaseAction<> endShow);

private:
    float Ratio() { return isUseScaleByWidth ? ScaleByWidthRatio() : 1.0f; }

    Engine::Ref<Engine::RectTransform> rect;
    Engine::Ref<Engine::CanvasGroup> group;
    std::shared_ptr<Engine::Tweening::Tween> t;
    std::array<std::shared_ptr<Engine::Tweening::Tween>, 6> parts;  // t1 .. t6
};
ENGINE_DECLARE_COMPONENT(UIMoveAnim2);

}  // namespace Quarn
