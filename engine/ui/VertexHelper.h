#pragma once
// VertexHelper: the mesh builder a graphic fills when it rebuilds and its mesh effects rework.
// It holds vertices and triangle indices (three per triangle). A quad is added as four corners
// with the triangles (0, 1, 2) and (2, 3, 0), so its triangle stream reads corners 1, 2, 3, 3, 4, 1.
// Images give their corners bottom-left, top-left, top-right, bottom-right; texts give each
// character's top-left, top-right, bottom-right, bottom-left.
//
// A triangle stream is the triangles written out, three vertices each (GetUIVertexStream);
// AddUIVertexTriangleStream appends one back. Clear keeps the capacity, so a builder reused
// frame after frame stops allocating once it has held its largest mesh.

#include "engine/ui/UIVertex.h"

#include <vector>

namespace Engine::UI {

// What a graphic draws: the last rebuild's vertices and triangle indices.
struct UIMesh {
    std::vector<UIVertex> vertices;
    std::vector<int> indices;
};

class VertexHelper {
public:
    void Clear();
    int currentVertCount() const { return static_cast<int>(m_Vertices.size()); }
    int currentIndexCount() const { return static_cast<int>(m_Indices.size()); }

    // Reads / writes vertex i; an index outside the vertices is a console error and reads a new
    // vertex / writes nothing.
    void PopulateUIVertex(UIVertex& vertex, int i) const;
    void SetUIVertex(const UIVertex& vertex, int i);

    void AddVert(const UIVertex& vertex) { m_Vertices.push_back(vertex); }
    // A triangle naming a vertex that does not exist is a console error and is not added.
    void AddTriangle(int a, int b, int c);
    void AddUIVertexQuad(const UIVertex (&corners)[4]);
    // Vertices with their own indices (relative to the first vertex added here).
    void AddUIVertexStream(const std::vector<UIVertex>& vertices, const std::vector<int>& indices);
    // Three vertices per triangle; a trailing one or two vertices are ignored.
    void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream);
    // Replaces stream by the triangles, three vertices each.
    void GetUIVertexStream(std::vector<UIVertex>& stream) const;

    const std::vector<UIVertex>& vertices() const { return m_Vertices; }
    const std::vector<int>& indices() const { return m_Indices; }
    void FillMesh(UIMesh& mesh) const;

private:
    std::vector<UIVertex> m_Vertices;
    std::vector<int> m_Indices;
};

}  // namespace Engine::UI
