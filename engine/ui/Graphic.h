#pragma once
// Graphic: the base of everything drawn on a canvas (Image, Text). It has a colour, and with
// raycastTarget it takes pointer rays over its rectangle (see GraphicRaycaster). It draws and
// is hit only while enabled, on an active object, under a visible canvas.
//
// Its mesh: once per frame (frame step 8, after the layout rebuilds) every enabled graphic on an
// active object whose vertices are dirty, or whose rectangle changed since its
// last rebuild, rebuilds: OnPopulateMesh fills a VertexHelper with its own shape (the base: its
// rectangle as one quad in its colour, uv0 0..1), then every IMeshModifier on its object reworks
// it in component order, and the result becomes mesh(). Changing the colour, the material or
// (for texts) what is drawn marks the vertices dirty; so do enabling it and enabling or
// disabling a mesh effect beside it. Rebuild() does the same at once.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/VertexHelper.h"

#include <memory>

namespace Engine {
class Camera;
class Canvas;
class Material;
class RectTransform;
}  // namespace Engine

namespace Engine::UI {

class Graphic : public Component {
public:
    Color color() const { return m_Color; }
    virtual void SetColor(Color c) {
        m_Color = c;
        SetVerticesDirty();
    }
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

    // The material it is drawn with; null for the canvas's default.
    const std::shared_ptr<Material>& material() const { return m_Material; }
    virtual void SetMaterial(std::shared_ptr<Material> material);

    void SetVerticesDirty();
    bool verticesDirty() const { return m_VerticesDirty; }
    void Rebuild();
    const UIMesh& mesh() const { return m_Mesh; }

protected:
    void OnEnable() override;
    virtual void OnPopulateMesh(VertexHelper& vh);

private:
    friend class GraphicRebuild;
    bool NeedsRebuild() const;

    std::shared_ptr<Material> m_Material;
    VertexHelper m_Builder;  // kept between rebuilds so they stop allocating
    UIMesh m_Mesh;
    Rect m_BuiltRect{};
    bool m_VerticesDirty = true;
    bool m_Tracked = false;

    Color m_Color = Color::white();
    bool m_RaycastTarget = true;
};

ENGINE_DECLARE_ABSTRACT_COMPONENT(Graphic);

}  // namespace Engine::UI
