// Gathers engine meshes into one renderer mesh.
#include "engine/render/MergedGeometry.h"

#include "engine/render/Mesh.h"

namespace Engine {

// Gathers the triangles of several meshes into one set of lists. Clear starts a merge and fixes
// whether it has UVs; AppendTriangles then adds a mesh's UVs and indices, while the caller adds
// its positions afterwards.
void MergedGeometry::Clear(bool withUvs) {
    positions.clear();
    normals.clear();
    uvs.clear();
    colors.clear();
    parts.clear();
    indices.clear();
    _withUvs = withUvs;
}

std::uint32_t MergedGeometry::AppendTriangles(const Mesh& mesh) {
    const auto first = static_cast<std::uint32_t>(positions.size());
    if (_withUvs) {
        if (mesh.Uvs().empty()) {
            // Zeros keep the UV list as long as the vertex list.
            uvs.resize(uvs.size() + mesh.VertexCount(), glm::vec2(0.0f));
        } else {
            uvs.insert(uvs.end(), mesh.Uvs().begin(), mesh.Uvs().end());
        }
    }
    // The engine's triangles face out clockwise on screen; the renderer's counter-clockwise.
    const std::vector<std::uint32_t>& triangles = mesh.Indices();
    // Swapping the last two corners reverses the winding: with first 10, triangle 0, 1, 2 becomes
    // 10, 12, 11. An incomplete last triple is dropped.
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        indices.insert(indices.end(), {first + triangles[i], first + triangles[i + 2], first + triangles[i + 1]});
    }
    return first;
}

MeshData MergedGeometry::Data() const {
    MeshData data;
    data.positions = positions;
    data.normals = normals;
    data.uvs = uvs;
    data.colors = colors;
    data.parts = parts;
    data.indices32 = indices;
    return data;
}

}  // namespace Engine
