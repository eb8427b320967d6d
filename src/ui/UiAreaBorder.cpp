/*
 * Scales two design heights by a ratio from the shared UserInterface slot and passes them as pixel
 * bands to FitToSafeArea, which sets the anchors. The ratio is read once, in Awake, so a later
 * change to it does not move the rectangle.
 */
#include "src/ui/UiAreaBorder.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "src/ui/UISlots.h"
#include "src/ui/UiAdaptScreenSafeArea.h"

namespace Quarn {

ENGINE_COMPONENT(UiAreaBorder, ENGINE_FIELD(_rectTrans), ENGINE_FIELD(UIRootRect), ENGINE_FIELD(TopRectsForm),
                 ENGINE_FIELD(BottomRectsForm), ENGINE_FIELD(TestRect), ENGINE_FIELD(ExHeight),
                 ENGINE_FIELD(ExTopToHeight), ENGINE_FIELD(scaleUseMax), ENGINE_FIELD(bottomHeight),
                 ENGINE_FIELD(maxScale));

void UiAreaBorder::Awake() {
    _rectTrans = Engine::Ref<Engine::RectTransform>(dynamic_cast<Engine::RectTransform*>(transform()));
    if (Engine::GameObject* root = Engine::GameObject::Find("UI/UIRoot"))
        UIRootRect = Engine::Ref<Engine::RectTransform>(dynamic_cast<Engine::RectTransform*>(root->transform()));
    if (!_rectTrans.Get()) {
        Engine::Console::Error("UiAreaBorder on \"{}\": the object has no RectTransform", gameObject()->name());
        return;
    }
    // Before the entry component has started, MinScaleRatio and MaxScaleRatio are 0, so both bands
    // come out as 0.
    const float s = scaleUseMax ? UserInterface.MaxScaleRatio : UserInterface.MinScaleRatio;
    // With s = 1.5 and ExHeight 0, the band is 1.5 * 228 = 342 pixels.
    bottomHeight = s * (ExHeight != 0 ? ExHeight : 228);
    const float top = s * (ExTopToHeight != 0 ? ExTopToHeight : 98);
    UiAdaptScreenSafeArea::FitToSafeArea(*_rectTrans.Get(), bottomHeight, top, "UiAreaBorder");
}

}  // namespace Quarn
