/*
 * Shrinks a form's image on tall screens, once, after the base form's own start.
 */
#include "src/ui/ScreenAdaptation.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"

namespace Quarn {

ENGINE_COMPONENT(ScreenAdaptation, ENGINE_BASE(UIFormBase), ENGINE_FIELD(ScaleImage));

void ScreenAdaptation::Start() {
    UIFormBase::Start();
    const float k = static_cast<float>(Engine::Screen::height()) / 1920.0f;
    if (k <= 1 || !ScaleImage.Get()) return;
    Engine::Transform* t = ScaleImage->transform();
    const Engine::Vector3 s = t->localScale();
    // At 2400 pixels k is 1.25, so a scale of 1 becomes 0.8.
    t->SetLocalScale({s.x * (1 / k), s.y * (1 / k), 1});
}

}  // namespace Quarn
