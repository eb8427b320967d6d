/*
 * Takes a mesh out as a flat list of triangles, splits each group of six vertices into bands and
 * hands the new triangles back. ModifyMesh drives this: Colour paints the outer corners and Cut
 * makes the vertices between them, both going through Multiply when the vertex's own colour is to
 * show through. Two member buffers hold the input and output of one rebuild and are refilled by
 * the next. SetColors works apart from the mesh pass, fading the graphic and marking its vertices
 * dirty.
 */
#include "src/widgets/UIImageGradient.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/VertexHelper.h"

#include <algorithm>
#include <cmath>

namespace Quarn {

ENGINE_COMPONENT(UIImageGradient, ENGINE_FIELD(isVertical), ENGINE_FIELD(isMultiplyTextColor), ENGINE_FIELD(FadoTime));

using Engine::UI::UIVertex;

// Dividing by 256 darkens even under white: 255 with 128 gives 127, and only a zero channel stays
// as it was.
Engine::Color32 UIImageGradient::Multiply(Engine::Color32 a, Engine::Color32 b) {
    using Engine::ColorMath::MulDiv256;
    return {MulDiv256(a.r, b.r), MulDiv256(a.g, b.g), MulDiv256(a.b, b.b), MulDiv256(a.a, b.a)};
}

void UIImageGradient::Colour(UIVertex& v, Engine::Color c) const {
    const Engine::Color32 c32 = Engine::Color32::FromColor(c);
    v.color = isMultiplyTextColor ? Multiply(v.color, c32) : c32;
}

UIVertex UIImageGradient::Cut(const UIVertex& s, const UIVertex& t, float tau) const {
    // std::clamp passes NaN through, which would spread to the position and texture coordinates,
    // so NaN counts as 0 and the cut falls on s.
    const float f = std::isnan(tau) ? 0 : std::clamp(tau, 0.0f, 1.0f);
    UIVertex v;
    v.position = s.position + (t.position - s.position) * f;
    v.normal = s.normal + (t.normal - s.normal) * f;
    v.tangent = s.tangent + (t.tangent - s.tangent) * f;
    v.uv0 = {s.uv0.x + (t.uv0.x - s.uv0.x) * f, s.uv0.y + (t.uv0.y - s.uv0.y) * f, 0, 0};
    v.uv1 = {s.uv1.x + (t.uv1.x - s.uv1.x) * f, s.uv1.y + (t.uv1.y - s.uv1.y) * f, 0, 0};
    v.uv2 = {};
    v.uv3 = {};
    const Engine::Color32 g = Engine::Color32::FromColor(gradientColor.Evaluate(tau));
    v.color = isMultiplyTextColor ? Multiply(Engine::Color32::Lerp(s.color, t.color, f), g) : g;
    return v;
}

void UIImageGradient::ModifyMesh(Engine::UI::VertexHelper& vh) {
    if (!IsActive()) return;
    // The stream has to be read before Clear empties the helper; from here on the mesh consists of
    // what m_Out collects.
    vh.GetUIVertexStream(m_Stream);
    vh.Clear();
    m_Out.clear();
    const auto& keys = gradientColor.colorKeys();
    const size_t K = keys.size();
    // Vertices left over after the last full group of six are dropped. K keys turn each group into
    // K - 1 bands, so three keys give 12 vertices.
    for (size_t q = 0; q + 6 <= m_Stream.size(); q += 6) {
        const UIVertex& c1 = m_Stream[q];
        const UIVertex& c2 = m_Stream[q + 1];
        const UIVertex& c3 = m_Stream[q + 2];
        const UIVertex& c4 = m_Stream[q + 4];
        // These are copies because they are recoloured and moved along the quad while m_Stream
        // keeps the source corners.
        UIVertex A = c1, B = isVertical ? c2 : c4, C = isVertical ? c4 : c2, D = c3;
        for (size_t k = 0; k < K; ++k) {
            if (k == 0) {
                Colour(A, keys[k].color);
                Colour(B, keys[k].color);
            } else if (k + 1 < K) {
                const UIVertex E = Cut(B, D, keys[k].time);
                const UIVertex F = Cut(A, C, keys[k].time);
                m_Out.insert(m_Out.end(), {A, B, E, E, F, A});
                A = F;
                B = E;
            } else {
                // C and D still carry their own vertex colours here, so multiplying happens once
                // per corner, as it did for A and B at key 0.
                Colour(C, keys[k].color);
                Colour(D, keys[k].color);
                m_Out.insert(m_Out.end(), {A, B, D, D, C, A});
            }
        }
    }
    vh.AddUIVertexTriangleStream(m_Out);
}

void UIImageGradient::SetColors() {
    Engine::Console::Log("设置渐变色");
    gameObject()->SetActive(true);
    Engine::UI::Graphic* g = graphic();
    if (!g) {
        Engine::Console::Warning("UIImageGradient \"{}\": no graphic to colour", name());
        return;
    }
    Engine::Ref<Engine::UI::Graphic> ref(g);
    auto alphaOf = [ref] { return ref ? ref->color().a : 0.0f; };
    auto setAlpha = [ref](float a) {
        // The colour is read afresh at each step so that only alpha changes and a tint set during
        // the fade survives.
        if (auto* gr = ref.Get()) {
            Engine::Color c = gr->color();
            c.a = a;
            gr->SetColor(c);
        }
    };
    Engine::Tweening::Tweens::To<float>(alphaOf, setAlpha, 0.0f, 0.001f)->SetTarget(Engine::Ref<Engine::Object>(g));
    g->SetVerticesDirty();
    Engine::Tweening::Tweens::To<float>(alphaOf, setAlpha, 1.0f, FadoTime)->SetTarget(Engine::Ref<Engine::Object>(g));
}

}  // namespace Quarn
