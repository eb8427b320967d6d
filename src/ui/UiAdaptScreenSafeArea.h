#pragma once
// UiAdaptScreenSafeArea: at creation, stretches its own rectangle over the screen's safe area:
// anchors from the safe area (pixels from the bottom-left) over the main display's size, no
// offsets. A display that reports no size leaves the anchors full-screen (logged).

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace Quarn {

class UiAdaptScreenSafeArea : public Engine::Component {
public:
    Engine::Ref<Engine::RectTransform> _rectTrans;

    // Stretches rect over the safe area, the bands (pixels) taken off its bottom and top; false
    // when the display has no size.
    static bool FitToSafeArea(Engine::RectTransform& rect, float bottomBand, float topBand, const char* who);

protected:
    void Awake() override;
};
ENGINE_DECLARE_COMPONENT(UiAdaptScreenSafeArea);

}  // namespace Quarn
