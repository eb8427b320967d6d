/*
 * Builds a mesh in two lists, vertices and the indices that name them three at a time. The methods
 * that add whole shapes append their vertices first and number the new triangles from the vertex
 * count taken before that. AddTriangle refuses an index outside the present vertices, and
 * GetUIVertexStream and FillMesh rely on this, as they check nothing themselves.
 */
#include "engine/ui/VertexHelper.h"

#include "engine/core/Console.h"

namespace Engine::UI {

void VertexHelper::Clear() {
    m_Vertices.clear();
    m_Indices.clear();
}

void VertexHelper::PopulateUIVertex(UIVertex& vertex, int i) const {
    if (i < 0 || i >= currentVertCount()) {
        Console::Error("VertexHelper: vertex {} of {} does not exist", i, currentVertCount());
        vertex = UIVertex{};
        return;
    }
    vertex = m_Vertices[static_cast<size_t>(i)];
}

void VertexHelper::SetUIVertex(const UIVertex& vertex, int i) {
    if (i < 0 || i >= currentVertCount()) {
        Console::Error("VertexHelper: vertex {} of {} does not exist; not set", i, currentVertCount());
        return;
    }
    m_Vertices[static_cast<size_t>(i)] = vertex;
}

void VertexHelper::AddTriangle(int a, int b, int c) {
    const int n = currentVertCount();
    // The vertices must be added before the triangle that names them: with four held, (2, 3, 0) is
    // kept and (2, 3, 4) is dropped whole.
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) {
        Console::Error("VertexHelper: triangle ({}, {}, {}) names a vertex outside the {} there are", a, b, c, n);
        return;
    }
    m_Indices.push_back(a);
    m_Indices.push_back(b);
    m_Indices.push_back(c);
}

void VertexHelper::AddUIVertexQuad(const UIVertex (&corners)[4]) {
    // Taken before the corners go in: with six vertices held, they become 6 to 9 and the triangles
    // (6, 7, 8) and (8, 9, 6).
    const int first = currentVertCount();
    for (const auto& v : corners) m_Vertices.push_back(v);
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first + 2, first + 3, first);
}

void VertexHelper::AddUIVertexStream(const std::vector<UIVertex>& vertices, const std::vector<int>& indices) {
    const int first = currentVertCount();
    m_Vertices.insert(m_Vertices.end(), vertices.begin(), vertices.end());
    // Adding to i, not subtracting from the unsigned size, keeps an empty list from wrapping
    // round. Seven indices give two triangles and the last is ignored.
    for (size_t i = 0; i + 2 < indices.size(); i += 3)
        AddTriangle(first + indices[i], first + indices[i + 1], first + indices[i + 2]);
}

void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
    const size_t whole = stream.size() - stream.size() % 3;
    int next = currentVertCount();
    m_Vertices.insert(m_Vertices.end(), stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(whole));
    // No bounds check is needed, since each index names a vertex just appended; eight vertices in
    // the stream give whole = 6.
    for (size_t i = 0; i < whole; ++i) m_Indices.push_back(next++);
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
    stream.clear();
    // Shared vertices are repeated, so a quad's four come out as six.
    for (int i : m_Indices) stream.push_back(m_Vertices[static_cast<size_t>(i)]);
}

void VertexHelper::FillMesh(UIMesh& mesh) const {
    mesh.vertices.assign(m_Vertices.begin(), m_Vertices.end());
    mesh.indices.assign(m_Indices.begin(), m_Indices.end());
}

}  // namespace Engine::UI
