#pragma once
// UIJump: a hop with a squash. PlayAnim: without a rectangle it logs "不存在Rect" and does
// nothing; the first time it takes the rest position and scale, which every later hop lands on
// and returns to, wherever the object stands then; it stops the hop in flight, hops to the rest
// position (jumpPower high, jumpTime long, easeType1; WidgetTweens.h gives the path) and
// stretches the y scale to changeSizeValue times the rest over changeSizeTime (easeType2), then
// back over changeSizeTime2 (easeType3). Its per-frame step (scripts may call it as Update)
// plays the hop when the space key goes down, logging "UI跳动" first.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

#include <memory>
#include <vector>

namespace Quarn {

class UIJump : public Engine::Component {
public:
    Engine::Ref<Engine::RectTransform> rect;
    bool isInit = false;
    float jumpPower = 50;
    float jumpTime = 0.5f;
    float changeSizeValue = 1.5f;
    float changeSizeTime = 0.5f;
    float changeSizeTime2 = 0.5f;
    int32_t easeType1 = 0;
    int32_t easeType2 = 0;
    int32_t easeType3 = 0;
    std::vector<std::shared_ptr<Engine::Tweening::Tween>> tweenList;

    void PlayAnim();
    void OnUpdate();

protected:
    void Update() override { OnUpdate(); }

private:
    Engine::Vector2 endPoint;
    Engine::Vector3 size;
};
ENGINE_DECLARE_COMPONENT(UIJump);

}  // namespace Quarn
