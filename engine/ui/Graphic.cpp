#include "engine/ui/Graphic.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace Engine::UI {

ENGINE_ABSTRACT_COMPONENT(Graphic, ENGINE_PROPERTY("color", color, SetColor),
                          ENGINE_PROPERTY("raycastTarget", raycastTarget, SetRaycastTarget));

Canvas* Graphic::canvas() const {
    return GetComponentInParent<Canvas>();
}

RectTransform* Graphic::rectTransform() const {
    return dynamic_cast<RectTransform*>(transform());
}

Color Graphic::drawnColor() const {
    Color c = m_Color;
    if (gameObject()) c.a *= CanvasGroup::GroupAlpha(*gameObject());
    return c;
}

bool Graphic::Raycast(Vector2 screen, const Camera* cam) const {
    auto* rt = rectTransform();
    Vector2 local;
    return rt && RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, screen, cam, local) &&
           ContainsLocalPoint(local, rt->rect());
}

}  // namespace Engine::UI
