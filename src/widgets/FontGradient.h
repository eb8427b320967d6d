#pragma once
// FontGradient: a mesh effect that colours a text (or any graphic) from bottomColor at its lowest
// vertex to topColor at its highest, by each vertex's height; every channel, alpha included, is
// the truncated blend, and the vertex's own colour is replaced. A mesh whose vertices all lie at
// one height keeps its colours. useGraphicAlpha is kept for scripts and read by nothing.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Color32.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/UIVertex.h"

#include <vector>

namespace Quarn {

class FontGradient : public Engine::UI::BaseMeshEffect {
public:
    Engine::Color32 topColor{255, 255, 255, 255};
    Engine::Color32 bottomColor{0, 0, 0, 255};
    bool useGraphicAlpha = true;

    void ModifyMesh(Engine::UI::VertexHelper& vh) override;
};

ENGINE_DECLARE_COMPONENT(FontGradient);

}  // namespace Quarn
