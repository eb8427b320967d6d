#pragma once
// TextPointMove: slants a label's characters, a mesh effect. At each rebuild, while active, the
// two upper corners of every quad move right by `spacing` (left when negative), so a positive
// value leans the characters to the right. _textSpacing is kept for the template and unused.

#include "engine/content/ComponentDeclare.h"
#include "engine/ui/BaseMeshEffect.h"

namespace Quarn {

class TextPointMove : public Engine::UI::BaseMeshEffect {
public:
    float spacing = 0;
    float _textSpacing = 1;

    void ModifyMesh(Engine::UI::VertexHelper& vh) override;
};
ENGINE_DECLARE_COMPONENT(TextPointMove);

}  // namespace Quarn
