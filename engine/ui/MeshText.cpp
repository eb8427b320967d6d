/*
 * Derives per-character data by walking the text beside the quads that Text has just produced,
 * keeping its own copy of the vertices for effects to change.
 */
#include "engine/ui/MeshText.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/text/NumberParse.h"
#include "engine/text/Utf.h"
#include "engine/ui/VertexHelper.h"

namespace Engine::UI {

ENGINE_COMPONENT(MeshText, ENGINE_BASE(Text));

MeshCharacterInfo MeshText::characterInfo(int i) const {
    if (i < 0 || i >= characterCount()) return {};
    return m_Characters[static_cast<size_t>(i)];
}

std::vector<UIVertex>& MeshText::meshVertices(int i) {
    // Cleared on each call, so nothing a caller added to the empty list survives.
    m_None.clear();
    return i == 0 ? m_Vertices : m_None;
}

void MeshText::OnPopulateMesh(VertexHelper& vh) {
    Text::OnPopulateMesh(vh);
    m_Vertices = vh.vertices();
    m_Characters.clear();
    const int quads = vh.currentVertCount() / 4;
    int quad = 0;
    const std::string& s = text();
    for (size_t pos = 0; pos < s.size();) {
        if (supportRichText() && s[pos] == '<') {
            const size_t close = s.find('>', pos);
            if (close != std::string::npos) {
                pos = close + 1;
                continue;
            }
        }
        // DecodeUtf8 moves pos past the code point. With rich text, "a <b>c" gives a at vertex 0,
        // an invisible space and c at vertex 4; an unclosed '<' counts as a character.
        const char32_t cp = Engine::Text::DecodeUtf8(s, pos);
        MeshCharacterInfo info;
        if (!Engine::Text::IsWhiteSpace(cp) && quad < quads) {
            info.isVisible = true;
            info.vertexIndex = 4 * quad++;
        }
        m_Characters.push_back(info);
    }
}

}  // namespace Engine::UI
