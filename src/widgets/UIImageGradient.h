#pragma once
// UIImageGradient: a mesh effect that colours an image (or any graphic) with a gradient of
// several colours, cutting every quad into bands at the colour keys. Each quad of the triangle
// stream (corners 1, 2, 3, 3, 4, 1; for an image 1 bottom-left, 2 top-left, 3 top-right, 4
// bottom-right) has a start edge A-B and a far edge C-D (isVertical: from the left edge to the
// right, else from the bottom to the top). Key 0 colours A and B; each middle key of time τ cuts
// E at τ from B towards D and F at τ from A towards C, emits (A, B, E) and (E, F, A) and goes on
// from the cut (A = F, B = E); the last key colours C and D and emits (A, B, D) and (D, C, A).
// The cuts are taken along what is left of the quad, not the whole of it, so with four or more
// keys the second and later cuts fall past their key's time (keys 0, 0.3, 0.6, 1 cut at 30 % and
// at 72 %), each coloured with its key: the layout content was made for. The first and last
// key's times are not used; one key leaves the mesh empty.
//
// Corners take their key's colour (Color32::FromColor), cuts the gradient evaluated at the key's
// time; a cut's position, normal, tangent and the x, y of uv0 and uv1 are blended, its other
// texture components 0. With isMultiplyTextColor each colour is Multiply'd with the vertex's own
// (for a cut, the truncated blend of its two ends).
//
// SetColors logs "设置渐变色", activates the object, fades the image out within 0.001 s and in
// again over FadoTime, and asks the graphic to rebuild, so the gradient is laid again.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Color32.h"
#include "engine/core/Gradient.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/UIVertex.h"

#include <vector>

namespace Quarn {

class UIImageGradient : public Engine::UI::BaseMeshEffect {
public:
    Engine::Gradient gradientColor;
    bool isVertical = true;
    bool isMultiplyTextColor = false;
    float FadoTime = 2;

    void ModifyMesh(Engine::UI::VertexHelper& vh) override;
    void SetColors();
    // Each channel a * b / 256, cut to a whole number (255 * 255 gives 254).
    static Engine::Color32 Multiply(Engine::Color32 a, Engine::Color32 b);

private:
    void Colour(Engine::UI::UIVertex& v, Engine::Color c) const;
    Engine::UI::UIVertex Cut(const Engine::UI::UIVertex& s, const Engine::UI::UIVertex& t, float tau) const;

    std::vector<Engine::UI::UIVertex> m_Stream;  // kept so rebuilds stop allocating
    std::vector<Engine::UI::UIVertex> m_Out;
};

ENGINE_DECLARE_COMPONENT(UIImageGradient);

}  // namespace Quarn
