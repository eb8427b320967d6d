/*
 * Scales the object on press and release, working from the scale stored at Start and not the
 * current one, so presses in quick succession do not shrink it further.
 */
#include "src/widgets/ButtonScaleEffect.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "src/widgets/WidgetTweens.h"

namespace Quarn {

ENGINE_COMPONENT(ButtonScaleEffect);

void ButtonScaleEffect::Start() {
    restScale = transform()->localScale();
}

void ButtonScaleEffect::OnPointerDown(Engine::PointerEventData&) {
    WidgetTweens::ScaleTo(*transform(), restScale * 0.9f, 0.1f);
}

void ButtonScaleEffect::OnPointerUp(Engine::PointerEventData&) {
    WidgetTweens::ScaleTo(*transform(), restScale, 0.1f);
}

}  // namespace Quarn
