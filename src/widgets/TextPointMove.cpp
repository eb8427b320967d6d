/*
 * Shears quads in place: of every four vertices, indices 0 and 1 are read, shifted in x and
 * written back, while 2 and 3 keep the bottom edge where it was.
 */
#include "src/widgets/TextPointMove.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/VertexHelper.h"

namespace Quarn {

ENGINE_COMPONENT(TextPointMove, ENGINE_FIELD(spacing), ENGINE_FIELD(_textSpacing));

void TextPointMove::ModifyMesh(Engine::UI::VertexHelper& vh) {
    if (!IsActive()) return;
    Engine::UI::UIVertex v;
    // Quads give their corners top-left, top-right, bottom-right, bottom-left.
    for (int i = 0; i < vh.currentVertCount(); ++i) {
        if (i % 4 > 1) continue;
        vh.PopulateUIVertex(v, i);
        v.position.x += spacing;
        vh.SetUIVertex(v, i);
    }
}

}  // namespace Quarn
