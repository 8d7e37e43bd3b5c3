/*
 * Turns mesh data into GL buffers and keeps them by number until they are released. Upload packs
 * the vertices into one buffer, records their layout in a vertex array and returns a handle; Find
 * gives the draws the record behind it. The attribute numbers set here must match the locations in
 * the lit pass's vertex shader. The calls that make or delete buffers need the GL context current.
 */
#include "engine/backend/sdl/GlMeshes.h"

#include <vector>

#include <GLES3/gl3.h>

namespace Engine::Sdl {

// Frees whatever was never released; pointers given out by Find end here too.
GlMeshes::~GlMeshes() {
    for (auto& [id, mesh] : _meshes) {
        glDeleteVertexArrays(1, &mesh.vertexArray);
        glDeleteBuffers(1, &mesh.vertexBuffer);
        glDeleteBuffers(1, &mesh.indexBuffer);
    }
}

// Positions, normals and picture coordinates, then a colour where the mesh has them and a part
// where it is jointed, interleaved in one buffer.
MeshHandle GlMeshes::Upload(const MeshData& mesh, const MeshShape& shape) {
    const std::size_t vertexCount = mesh.positions.size();
    const bool painted = !mesh.colors.empty();
    const bool jointed = !mesh.parts.empty();
    // Counted in floats: 3 + 3 + 2 = 8, and 4 more for a colour. A painted and jointed mesh has 13
    // floats, 52 bytes, to a vertex, with the part at byte 48.
    const std::size_t partAt = painted ? 12 : 8;
    const std::size_t floats = partAt + (jointed ? 1 : 0);
    std::vector<float> interleaved;
    interleaved.reserve(vertexCount * floats);
    // Normals, and any picture coordinates, colours or parts given, must be as many as the
    // positions, since all are read by the same index.
    for (std::size_t i = 0; i < vertexCount; ++i) {
        const glm::vec3& p = mesh.positions[i];
        const glm::vec3& n = mesh.normals[i];
        const glm::vec2 uv = mesh.uvs.empty() ? glm::vec2(0.0f) : mesh.uvs[i];
        interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
        if (painted) {
            const glm::vec4& c = mesh.colors[i];
            interleaved.insert(interleaved.end(), {c.r, c.g, c.b, c.a});
        }
        if (jointed) {
            interleaved.push_back(mesh.parts[i]);
        }
    }
    GpuMesh gpu;
    glGenVertexArrays(1, &gpu.vertexArray);
    glGenBuffers(1, &gpu.vertexBuffer);
    glGenBuffers(1, &gpu.indexBuffer);
    glBindVertexArray(gpu.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)), interleaved.data(),
                 GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(floats * sizeof(float));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
    // Without colours attribute 3 stays off, and the shader reads the context's current value for
    // it, which the flat variant multiplies into its colour.
    if (painted) {
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(8 * sizeof(float)));
    }
    if (jointed) {
        glEnableVertexAttribArray(4);
        glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(partAt * sizeof(float)));
    }
    gpu.painted = painted;
    gpu.jointed = jointed;
    // Bound while the vertex array is, so that the array remembers it and a draw need bind nothing
    // else.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    // The 32-bit indices win if both kinds are given. indexType must follow the choice, as the
    // draw reads the buffer by it.
    if (!mesh.indices32.empty()) {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices32.size_bytes()),
                     mesh.indices32.data(), GL_STATIC_DRAW);
        gpu.indexType = GL_UNSIGNED_INT;
    } else {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices16.size_bytes()),
                     mesh.indices16.data(), GL_STATIC_DRAW);
        gpu.indexType = GL_UNSIGNED_SHORT;
    }
    // Unbound so that a later index buffer binding cannot replace the one this mesh has recorded.
    glBindVertexArray(0);
    gpu.indexCount = shape.indexCount;
    gpu.boundsCentre = shape.boundsCentre;
    gpu.boundsRadius = shape.boundsRadius;
    gpu.faceted = shape.faceted;
    // As numbers are not reused, a handle kept after Release finds nothing instead of another
    // mesh.
    const std::uint32_t id = _nextId++;
    _meshes.emplace(id, gpu);
    return MeshHandle{id};
}

// An unknown or already released handle does nothing. A QueuedMesh holds a plain pointer to the
// record, so release a mesh after its queued draws are done.
void GlMeshes::Release(MeshHandle mesh) {
    const auto found = _meshes.find(mesh.id);
    if (found == _meshes.end()) {
        return;
    }
    glDeleteVertexArrays(1, &found->second.vertexArray);
    glDeleteBuffers(1, &found->second.vertexBuffer);
    glDeleteBuffers(1, &found->second.indexBuffer);
    _meshes.erase(found);
}

// Null for an unknown handle. The pointer stays good while other meshes come and go, since
// unordered_map does not move its elements, and ends when this mesh is released.
const GpuMesh* GlMeshes::Find(MeshHandle mesh) const {
    const auto found = _meshes.find(mesh.id);
    return found == _meshes.end() ? nullptr : &found->second;
}

}  // namespace Engine::Sdl
