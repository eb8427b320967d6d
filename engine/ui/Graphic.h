#pragma once
// Graphic: the base of everything drawn on a canvas (Image, Text). It has a colour, and with
// raycastTarget it takes pointer rays over its rectangle (see GraphicRaycaster). It draws and
// is hit only while enabled, on an active object, under a visible canvas.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/ui/RectTransformUtility.h"

namespace Engine {
class Camera;
class Canvas;
class RectTransform;
}  // namespace Engine

namespace Engine::UI {

class Graphic : public Component {
public:
    Color color() const { return m_Color; }
    virtual void SetColor(Color c) { m_Color = c; }
    bool raycastTarget() const { return m_RaycastTarget; }
    void SetRaycastTarget(bool v) { m_RaycastTarget = v; }

    // The nearest canvas at or above its object; null outside a canvas.
    Canvas* canvas() const;
    RectTransform* rectTransform() const;

    // The colour as drawn: its alpha times the alpha of the canvas groups above it.
    Color drawnColor() const;

    // True when the screen point falls in its rectangle (edges included), seen through cam
    // (null for overlay canvases).
    virtual bool Raycast(Vector2 screen, const Camera* cam) const;
    // True when a point in its local space hits it; rect is its rectangle (edges as in
    // RectTransformUtility.h).
    virtual bool ContainsLocalPoint(Vector2 local, const Rect& rect) const {
        return RectTransformUtility::RectContainsPoint(rect, local);
    }

    // Makes the rectangle the size of its content (images: the sprite; texts: the preferred size).
    virtual void SetNativeSize() {}

private:
    Color m_Color = Color::white();
    bool m_RaycastTarget = true;
};

ENGINE_DECLARE_ABSTRACT_COMPONENT(Graphic);

}  // namespace Engine::UI
