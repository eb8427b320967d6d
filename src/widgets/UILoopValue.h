#pragma once
// UILoopValue: one step of a UILoopAnim, set on the template; it does nothing by itself. A step
// moves the anchored position (startPos to endPos, easeType), fades (startAlpha to endAlpha,
// default ease), scales (startSize to endSize, easeType2, both times MinScaleRatio with
// isUseScaleByWidth; at the end scrollBar, when set, goes to scrollEndPos) and rotates
// (startAngle to endAngle in Euler degrees, easeType3), each part it has after delayTime and over
// duration.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/ui/Scrollbar.h"

namespace Quarn {

class UILoopValue : public Engine::Component {
public:
    bool hasMoveAnim = true;
    bool hasAlphaAnim = false;
    bool hasSizeAnim = false;
    bool hasRotateAnim = false;
    float delayTime = 0;
    float duration = 0;
    Engine::Vector2 startPos;
    Engine::Vector2 endPos;
    int32_t easeType = 0;
    float startAlpha = 0;
    float endAlpha = 0;
    Engine::Vector3 startSize;
    Engine::Vector3 endSize;
    int32_t easeType2 = 0;
    bool isUseScaleByWidth = false;
    Engine::Ref<Engine::UI::Scrollbar> scrollBar;
    float scrollEndPos = 1;
    Engine::Vector3 startAngle;
    Engine::Vector3 endAngle;
    int32_t easeType3 = 0;
};
ENGINE_DECLARE_COMPONENT(UILoopValue);

}  // namespace Quarn
