// The vertices and triangles of several engine meshes gathered into one mesh for the renderer,
// reused from one merge to the next.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/MeshData.h"

namespace Engine {
class Mesh;
}

namespace Engine {

struct MergedGeometry {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;  // empty unless a part has them
    std::vector<glm::vec4> colors;
    std::vector<float> parts;
    std::vector<std::uint32_t> indices;

    // Empties every list; `withUvs`: whether the merged parts have texture coordinates.
    void Clear(bool withUvs);
    // Appends the mesh's triangles (turned to the renderer's winding) and texture coordinates, and
    // returns the index its first vertex gets; the caller then appends its positions and normals
    // (placed as it wants them) and whatever else it gives each vertex.
    std::uint32_t AppendTriangles(const Mesh& mesh);
    MeshData Data() const;

private:
    bool _withUvs = false;
};

}  // namespace Engine
