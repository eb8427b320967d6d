#pragma once
// TextSpacing: letter spacing for a text label, a mesh effect. At each rebuild, while active and
// with a mesh, every character moves right by _textSpacing times its place in its line (the
// first character of a line stays), so each line grows by _textSpacing per character after the
// first; a negative value tightens the text. Centred lines then move back by half their growth
// and right-aligned lines by all of it, so they keep their place; left-aligned lines grow to the
// right. Without a text label on the object "Missing Text component" is logged.
//
// Lines are the text split at "\n". The label draws one quad per character that is not white
// space, so a line's characters are found by walking its text: a space takes a place in the line
// but has no quad. Rich-text tags and automatic wrapping are not followed (they would shift the
// mapping); labels with letter spacing use neither.
//
// Line: the quads of one text line as a range of the triangle stream (six vertices a quad):
// Line(start, count) covers start .. start + 6 * count - 1.

#include "engine/content/ComponentDeclare.h"
#include "engine/ui/BaseMeshEffect.h"

#include <cstdint>
#include <vector>

namespace Quarn {

class TextSpacingLine {
public:
    TextSpacingLine(int32_t startVertexIndex, int32_t length)
        : m_Start(startVertexIndex), m_End(startVertexIndex + length * 6 - 1), m_Count(length * 6) {}
    int32_t StartVertexIndex() const { return m_Start; }
    int32_t EndVertexIndex() const { return m_End; }
    int32_t VertexCount() const { return m_Count; }

private:
    int32_t m_Start, m_End, m_Count;
};

class TextSpacing : public Engine::UI::BaseMeshEffect {
public:
    using Line = TextSpacingLine;

    float _textSpacing = 1;

    void ModifyMesh(Engine::UI::VertexHelper& vh) override;

private:
    std::vector<float> m_Places;  // per quad, its place in its line; kept so rebuilds stop allocating
};
ENGINE_DECLARE_COMPONENT(TextSpacing);

}  // namespace Quarn
