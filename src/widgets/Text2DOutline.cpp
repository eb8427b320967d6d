/*
 * Prepares a text's mesh and material for an outline shader. Awake gives the graphic a material of
 * its own and opens the canvas channels that the extra vertex data travels in. Each setter stores
 * its value and calls Refresh, which updates the material and marks the vertices dirty so that the
 * mesh is built again. ModifyMesh then grows every triangle, adds a shadow copy if wanted, colours
 * both and writes them back. Growing comes before the gradients, which therefore span the enlarged
 * shape.
 */
#include "src/widgets/Text2DOutline.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/VertexHelper.h"

#include <algorithm>
#include <cmath>

namespace Quarn {

ENGINE_COMPONENT(Text2DOutline, ENGINE_FIELD(bUseTextGradient), ENGINE_FIELD(outlineColor), ENGINE_FIELD(outlineWidth),
                 ENGINE_FIELD(bUseShadow), ENGINE_FIELD(bShadowAlphaStand), ENGINE_FIELD(bUseShadowGradient),
                 ENGINE_FIELD(shadowOutlineColor), ENGINE_FIELD(shadowOutlineOffset), ENGINE_FIELD(shadowOutlineWidth));

using Engine::Vector2;
using Engine::UI::UIVertex;

namespace {
// A vector of almost no length gives zero instead of a division by zero.
Vector2 Normalised(Vector2 v) {
    const float m = v.magnitude();
    return m > 0.00001f ? v / m : Vector2{0, 0};
}

// The uv change per unit of position along an edge; nothing along an edge of no length.
Vector2 PerUnit(Vector2 uvEdge, Vector2 edge) {
    const float m = edge.magnitude();
    return m > 0.00001f ? uvEdge / m : Vector2{0, 0};
}

// Pushes each corner out by w on both axes and extends the uv at the same rate. A glyph 10 wide
// whose uv spans 0.1 has 0.01 per unit, so with w = 2 each side moves 2 units and 0.02 in uv. The
// list is read as separate triangles, three vertices each; an incomplete tail is left alone.
void Enlarge(std::vector<UIVertex>& list, float w) {
    for (size_t i = 0; i + 3 <= list.size(); i += 3) {
        UIVertex* v[3] = {&list[i], &list[i + 1], &list[i + 2]};
        Vector2 p[3], u[3];
        for (int k = 0; k < 3; ++k) {
            p[k] = {v[k]->position.x, v[k]->position.y};
            u[k] = {v[k]->uv0.x, v[k]->uv0.y};
        }
        const Vector2 lo{std::min({p[0].x, p[1].x, p[2].x}), std::min({p[0].y, p[1].y, p[2].y})};
        const Vector2 hi{std::max({p[0].x, p[1].x, p[2].x}), std::max({p[0].y, p[1].y, p[2].y})};
        // The centre of the bounding box, not of the triangle: the two halves of an upright glyph
        // quad share it, so their common corners move the same way and the quad stays closed.
        const Vector2 centre = (lo + hi) * 0.5f;
        const Vector2 e1 = p[1] - p[0], e2 = p[2] - p[1];
        // Takes the first two edges as the glyph's sides and picks the flatter one as x. This
        // relies on the right angle being at the middle vertex.
        const bool firstIsX = std::fabs(Normalised(e2).x) < std::fabs(Normalised(e1).x);
        const Vector2 xEdge = firstIsX ? e1 : e2, yEdge = firstIsX ? e2 : e1;
        // The uv differences follow the same edges as whole vectors, so a glyph stored turned in
        // the atlas, where moving in x changes v, is still extended correctly.
        const Vector2 xUv = firstIsX ? u[1] - u[0] : u[2] - u[1];
        const Vector2 yUv = firstIsX ? u[2] - u[1] : u[1] - u[0];
        const Vector2 xPer = PerUnit(xUv, xEdge), yPer = PerUnit(yUv, yEdge);
        // The rates run along the edge's own direction, so an edge drawn leftwards needs its sign
        // turned. From x 10 to 0 with u 0.2 to 0.1 the rate is -0.01; a move of +2 times -1 gives
        // +0.02, and the right corner goes to 0.22.
        const float sx = xEdge.x > 0 ? 1.0f : -1.0f, sy = yEdge.y > 0 ? 1.0f : -1.0f;
        const Vector2 uvMin{std::min({u[0].x, u[1].x, u[2].x}), std::min({u[0].y, u[1].y, u[2].y})};
        const Vector2 uvMax{std::max({u[0].x, u[1].x, u[2].x}), std::max({u[0].y, u[1].y, u[2].y})};
        for (int k = 0; k < 3; ++k) {
            const float dx = p[k].x > centre.x ? w : -w;
            const float dy = p[k].y > centre.y ? w : -w;
            v[k]->position.x += dx;
            v[k]->position.y += dy;
            const Vector2 du = xPer * (dx * sx) + yPer * (dy * sy);
            v[k]->uv0.x += du.x;
            v[k]->uv0.y += du.y;
            // The glyph's uv bounds from before the growth, equal on all three corners so that
            // interpolation leaves them constant. They tell the glyph's own area from the added
            // margin.
            v[k]->uv1 = {uvMin.x, uvMin.y, 0, 0};
            v[k]->uv2 = {uvMax.x, uvMax.y, 0, 0};
        }
    }
}

// One gradient covers the whole list, so several lines of text share it from the highest vertex to
// the lowest. With top 30 and bottom 10, a vertex at 25 is coloured from position 0.25.
void VerticalGradient(std::vector<UIVertex>& list, const Engine::Gradient& g) {
    if (list.empty()) return;
    float top = list[0].position.y, bottom = top;
    for (const auto& v : list) {
        top = std::max(top, v.position.y);
        bottom = std::min(bottom, v.position.y);
    }
    // Without height the position below would be 0 / 0.
    if (top == bottom) {
        Engine::Console::Warning("设置文字渐变色时，文字顶点的topY和bottomY相同，导致高度为0，先return掉");
        return;
    }
    for (auto& v : list) {
        const Engine::Color32 c = Engine::Color32::FromColor(g.Evaluate((top - v.position.y) / (top - bottom)));
        // The gradient replaces the colour but only scales the alpha, so a faded text stays faded.
        v.color = {c.r, c.g, c.b, Engine::ColorMath::MulDiv255(v.color.a, c.a)};
    }
}
}  // namespace

void Text2DOutline::Awake() {
    Engine::UI::Graphic* g = graphic();
    if (g) {
        const auto& current = g->material();
        if (!current || current->GetHashCode() != iMatHash) {
            if (auto shader = Engine::Shader::Find(sOutlineShader)) {
                // A material per component, so that the parameters of one text do not show on
                // another.
                m_Made = std::make_shared<Engine::Material>(std::move(shader));
                iMatHash = m_Made->GetHashCode();
                g->SetMaterial(m_Made);
            } else {
                Engine::Console::Error(
                    "Text2DOutline \"{}\": the content has no shader \"{}\"; the text keeps its "
                    "material",
                    name(), sOutlineShader);
            }
        }
    }
    // Also guarantees that g is not null for the canvas call below.
    if (!Check()) return;
    // Added to the channels already on, since other graphics on the canvas may need those. The
    // three carry the uv1 and uv2 written by Enlarge and the uv3 written by Shadow.
    if (Engine::Canvas* c = g->canvas())
        c->SetAdditionalShaderChannels(
            c->additionalShaderChannels() | Engine::AdditionalCanvasShaderChannels::TexCoord1 |
            Engine::AdditionalCanvasShaderChannels::TexCoord2 | Engine::AdditionalCanvasShaderChannels::TexCoord3);
    Refresh();
}

void Text2DOutline::OnDestroy() {
    // The graphic drops the material before this component releases its own reference.
    if (Engine::UI::Graphic* g = graphic()) g->SetMaterial(nullptr);
    m_Made.reset();
}

bool Text2DOutline::Check() const {
    const Engine::UI::Graphic* g = graphic();
    if (!g) {
        Engine::Console::Error("No Graphic Component !");
        return false;
    }
    if (!g->material()) {
        Engine::Console::Error("No Material !");
        return false;
    }
    return true;
}

void Text2DOutline::SetShaderParams() const {
    const Engine::UI::Graphic* g = graphic();
    Engine::Material* m = g ? g->material().get() : nullptr;
    if (!m) return;
    m->SetColor("_OutlineColor", outlineColor);
    m->SetFloat("_OutlineWidth", outlineWidth);
    m->SetVector("_OutlineOffset", {shadowOutlineOffset.x, shadowOutlineOffset.y, 0, 0});
    m->SetColor("_ShadowOutlineColor", shadowOutlineColor);
    m->SetFloat("_ShadowOutlineWidth", shadowOutlineWidth);
}

// Both steps are needed: the colours and widths go to the material, while the growth, the
// gradients and the shadow are baked into the vertices. The outline width is used in both.
void Text2DOutline::Refresh() {
    Engine::UI::Graphic* g = graphic();
    if (!g) return;
    SetShaderParams();
    g->SetVerticesDirty();
}

// clang-format off
void Text2DOutline::SetBUseTextGradient(bool v) { bUseTextGradient = v; Refresh(); }
void Text2DOutline::SetTextGradient(const Engine::Gradient& v) { textGradient = v; Refresh(); }
void Text2DOutline::SetOutlineColor(Engine::Color v) { outlineColor = v; Refresh(); }
void Text2DOutline::SetOutlineWidth(float v) { outlineWidth = v; Refresh(); }
void Text2DOutline::SetBUseShadow(bool v) { bUseShadow = v; Refresh(); }
void Text2DOutline::SetBShadowAlphaStand(bool v) { bShadowAlphaStand = v; Refresh(); }
void Text2DOutline::SetBUseShadowGradient(bool v) { bUseShadowGradient = v; Refresh(); }
void Text2DOutline::SetShadowGradient(const Engine::Gradient& v) { shadowGradient = v; Refresh(); }
void Text2DOutline::SetShadowOutlineColor(Engine::Color v) { shadowOutlineColor = v; Refresh(); }
void Text2DOutline::SetShadowOutlineOffset(Engine::Vector2 v) { shadowOutlineOffset = v; Refresh(); }
void Text2DOutline::SetShadowOutlineWidth(float v) { shadowOutlineWidth = v; Refresh(); }
// clang-format on

void Text2DOutline::ModifyColorKeys(const std::vector<Engine::Color>& colors) {
    // Also keeps the modulo below from dividing by zero.
    if (colors.empty()) {
        Engine::Console::Warning("Text2DOutline \"{}\": ModifyColorKeys without colours changes nothing", name());
        return;
    }
    std::vector<Engine::GradientColorKey> keys = textGradient.colorKeys();
    // Only the colours change; the keys keep their number and times. Two colours on three keys
    // give first, second, first, and surplus colours are unused.
    for (size_t i = 0; i < keys.size(); ++i) keys[i].color = colors[i % colors.size()];
    textGradient.SetColorKeys(std::move(keys));
    Refresh();
}

void Text2DOutline::Shadow(std::vector<UIVertex>& list, Engine::Color32 c) const {
    for (auto& v : list) {
        v.position.x += shadowOutlineOffset.x;
        v.position.y += shadowOutlineOffset.y;
        // With bShadowAlphaStand the shadow has its own alpha whatever the text's; otherwise it is
        // scaled by the text's alpha and fades along with it.
        v.color = {c.r, c.g, c.b, bShadowAlphaStand ? c.a : Engine::ColorMath::MulDiv255(v.color.a, c.a)};
        // Marks the vertex as part of the shadow, as both layers end up in one mesh.
        v.uv3.x = -1;
    }
}

void Text2DOutline::ModifyMesh(Engine::UI::VertexHelper& vh) {
    if (!IsActive()) return;
    vh.GetUIVertexStream(m_Text);
    // The buffer is a member that outlives the call, so it is emptied even with the shadow off;
    // otherwise the last shadow would be added again below.
    m_Shadow.clear();
    // Copied before the text is enlarged, because each layer grows from the original glyphs by its
    // own width.
    if (bUseShadow) m_Shadow.assign(m_Text.begin(), m_Text.end());
    Enlarge(m_Text, outlineWidth);
    if (bUseShadow) {
        Enlarge(m_Shadow, shadowOutlineWidth);
        // The plain shadow colour is the first key of shadowGradient, also when the gradient
        // itself is off.
        Shadow(m_Shadow, Engine::Color32::FromColor(shadowGradient.colorKeys().front().color));
        if (bUseShadowGradient) VerticalGradient(m_Shadow, shadowGradient);
    }
    if (bUseTextGradient) VerticalGradient(m_Text, textGradient);
    vh.Clear();
    // The shadow goes in first, as triangles of one mesh are drawn in order and the text has to
    // cover it.
    vh.AddUIVertexTriangleStream(m_Shadow);
    vh.AddUIVertexTriangleStream(m_Text);
}

}  // namespace Quarn
