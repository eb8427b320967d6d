#pragma once
// UiAreaBorder: at creation, stretches its own rectangle over the screen's safe area less a band
// at the bottom (bottomHeight = s * ExHeight, 228 when ExHeight is 0) and one at the top
// (s * ExTopToHeight, 98 when 0), s being MaxScaleRatio when scaleUseMax, else MinScaleRatio.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/ui/RectTransform.h"

namespace Quarn {

class UiAreaBorder : public Engine::Component {
public:
    Engine::Ref<Engine::RectTransform> _rectTrans;
    Engine::Ref<Engine::RectTransform> UIRootRect;       // "UI/UIRoot", not read further
    Engine::Ref<Engine::RectTransform> TopRectsForm;     // not read
    Engine::Ref<Engine::RectTransform> BottomRectsForm;  // not read
    Engine::Rect TestRect;                               // not read
    float ExHeight = 0;
    float ExTopToHeight = 0;
    bool scaleUseMax = false;
    float bottomHeight = 0;  // the bottom band, in pixels
    float maxScale = 1;      // not read

protected:
    void Awake() override;
};
ENGINE_DECLARE_COMPONENT(UiAreaBorder);

}  // namespace Quarn
