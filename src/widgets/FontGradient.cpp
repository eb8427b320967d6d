/*
 * Recolours a UI mesh in two passes: the first finds its lowest and highest vertex, the second
 * blends each vertex's colour by its place between them.
 */
#include "src/widgets/FontGradient.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/VertexHelper.h"

#include <algorithm>

namespace Quarn {

ENGINE_COMPONENT(FontGradient, ENGINE_FIELD(useGraphicAlpha));

void FontGradient::ModifyMesh(Engine::UI::VertexHelper& vh) {
    if (!IsActive()) return;
    const int count = vh.currentVertCount();
    if (count == 0) return;
    const auto& vertices = vh.vertices();
    float top = vertices[0].position.y, bottom = top;
    for (const auto& v : vertices) {
        top = std::max(top, v.position.y);
        bottom = std::min(bottom, v.position.y);
    }
    const float height = top - bottom;
    // Leaves before the division below when the height is zero or not a number.
    if (!(height > 0)) return;
    Engine::UI::UIVertex v;
    for (int i = 0; i < count; ++i) {
        vh.PopulateUIVertex(v, i);
        // With a bottom of 10 and a top of 30, a vertex at 25 gets 0.75, three quarters of the way
        // to topColor.
        const float t = std::clamp((v.position.y - bottom) / height, 0.0f, 1.0f);
        v.color = Engine::Color32::Lerp(bottomColor, topColor, t);
        vh.SetUIVertex(v, i);
    }
}

}  // namespace Quarn
