/*
 * Supplies the shared behaviour of canvas graphics: colour, hit testing and mesh building. Changes
 * only set a dirty flag and register the graphic with GraphicRebuild; the mesh itself is made in
 * Rebuild.
 */
#include "engine/ui/Graphic.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRebuild.h"
#include "engine/ui/IMeshModifier.h"
#include "engine/ui/Material.h"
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

// Group alpha is applied here only. The base mesh uses m_Color, so its vertices do not carry the
// groups' fading.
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

void Graphic::SetMaterial(std::shared_ptr<Material> material) {
    m_Material = std::move(material);
    SetVerticesDirty();
}

void Graphic::SetVerticesDirty() {
    m_VerticesDirty = true;
    // While disabled, only the flag is set; OnEnable calls this again and so registers the graphic
    // then.
    if (isActiveAndEnabled()) GraphicRebuild::Track(*this);
}

void Graphic::OnEnable() {
    SetVerticesDirty();
}

bool Graphic::NeedsRebuild() const {
    if (m_VerticesDirty) return true;
    auto* rt = rectTransform();
    // Catches a rectangle that was resized or moved by layout, which sets no dirty flag here.
    return rt && (rt->rect() != m_BuiltRect);
}

void Graphic::Rebuild() {
    // Cleared before the mesh is populated, so a change marked during the rebuild stays dirty
    // afterwards.
    m_VerticesDirty = false;
    if (auto* rt = rectTransform()) m_BuiltRect = rt->rect();
    m_Builder.Clear();
    OnPopulateMesh(m_Builder);
    if (GameObject* go = gameObject())
        for (const auto& c : go->components())
            if (auto* modifier = dynamic_cast<IMeshModifier*>(c.get())) modifier->ModifyMesh(m_Builder);
    m_Builder.FillMesh(m_Mesh);
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
    auto* rt = rectTransform();
    // Without a RectTransform no quad is added, and the modifiers start from an empty builder.
    if (!rt) return;
    const Rect r = rt->rect();
    UIVertex quad[4];
    // Corners and uvs run in the same order, starting at (xMin, yMin) with uv (0, 0), then (xMin,
    // yMax) with (0, 1); reordering one list alone would twist the texture.
    const Vector2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    const Vector2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    const Color32 colour = Color32::FromColor(m_Color);
    for (int i = 0; i < 4; ++i) {
        quad[i].position = corners[i];
        quad[i].uv0 = {uvs[i].x, uvs[i].y, 0, 0};
        quad[i].color = colour;
    }
    vh.AddUIVertexQuad(quad);
}

}  // namespace Engine::UI
