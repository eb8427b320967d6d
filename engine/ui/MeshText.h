#pragma once
// MeshText: a text drawn with per-character meshes, so effects can move its characters one by
// one. It lays out and measures as Text does. Each rebuild (ForceMeshUpdate rebuilds at once)
// also fills its character data: characterCount is the text's code points, each with isVisible
// (it has a quad: it is not white space and its line is drawn), vertexIndex (its quad's first
// vertex, four a quad in the order Text gives them) and meshIndex (always 0: the headless engine
// keeps one mesh). Effects change meshVertices(0) and call UpdateVertexData to show them: the
// vertices stay as changed until the next rebuild. With rich text, a "<...>" tag is not a
// character.

#include "engine/content/ComponentDeclare.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIVertex.h"

#include <vector>

namespace Engine::UI {

struct MeshCharacterInfo {
    int vertexIndex = 0;
    int meshIndex = 0;
    bool isVisible = false;
};

class MeshText : public Text {
public:
    int characterCount() const { return static_cast<int>(m_Characters.size()); }
    // Character i of the last rebuild; a default (invisible) one outside the range.
    MeshCharacterInfo characterInfo(int i) const;
    int meshCount() const { return 1; }
    // The vertices of mesh i (mesh 0 is the only one; any other index reads an empty list).
    std::vector<UIVertex>& meshVertices(int i);
    void ForceMeshUpdate() { Rebuild(); }
    // Shows the changed vertices (counted, so effects can be checked).
    void UpdateVertexData() { ++m_VertexUpdates; }
    int vertexUpdates() const { return m_VertexUpdates; }

protected:
    void OnPopulateMesh(VertexHelper& vh) override;

private:
    std::vector<MeshCharacterInfo> m_Characters;
    std::vector<UIVertex> m_Vertices;
    std::vector<UIVertex> m_None;
    int m_VertexUpdates = 0;
};

ENGINE_DECLARE_COMPONENT(MeshText);

}  // namespace Engine::UI
