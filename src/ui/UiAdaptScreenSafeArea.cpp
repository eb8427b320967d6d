/*
 * Turns the safe area, given in pixels, into anchor fractions of the main display. Awake runs this
 * once on the component's own rectangle with no bands, and UiAreaBorder calls the same static
 * function with bands of its own.
 */
#include "src/ui/UiAdaptScreenSafeArea.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"

namespace Quarn {

ENGINE_COMPONENT(UiAdaptScreenSafeArea, ENGINE_FIELD(_rectTrans));

bool UiAdaptScreenSafeArea::FitToSafeArea(Engine::RectTransform& rect, float bottomBand, float topBand,
                                          const char* who) {
    // The full-screen anchors go in first, so that the early return below still leaves a defined
    // layout.
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetAnchoredPosition({0, 0});
    rect.SetSizeDelta({0, 0});
    const float W = static_cast<float>(Engine::Screen::mainDisplayWidth());
    const float H = static_cast<float>(Engine::Screen::mainDisplayHeight());
    if (!(W > 0) || !(H > 0)) {
        Engine::Console::Error("{} on \"{}\": the main display reports a size of {}x{}; the anchors stay full-screen",
                               who, rect.gameObject()->name(), W, H);
        return false;
    }
    const Engine::Rect safe = Engine::Screen::safeArea();
    // On a 1000x2000 display, a safe area at y 100 with height 1800 and bands of 200 and 100 gives
    // vertical anchors of 300/2000 = 0.15 and 1800/2000 = 0.9.
    rect.SetAnchorMin({safe.x / W, (safe.y + bottomBand) / H});
    rect.SetAnchorMax({(safe.x + safe.width) / W, (safe.y + safe.height - topBand) / H});
    return true;
}

void UiAdaptScreenSafeArea::Awake() {
    _rectTrans = Engine::Ref<Engine::RectTransform>(dynamic_cast<Engine::RectTransform*>(transform()));
    if (!_rectTrans.Get()) {
        Engine::Console::Error("UiAdaptScreenSafeArea on \"{}\": the object has no RectTransform",
                               gameObject()->name());
        return;
    }
    FitToSafeArea(*_rectTrans.Get(), 0, 0, "UiAdaptScreenSafeArea");
}

}  // namespace Quarn
