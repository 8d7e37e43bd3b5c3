// The vertex and index data of one triangle mesh, as the renderer uploads it (the caller keeps the memory).
#pragma once

#include <cstdint>
#include <span>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Engine {

struct MeshData {
    std::span<const glm::vec3> positions;
    std::span<const glm::vec3> normals;  // one per position
    std::span<const glm::vec2> uvs;      // one per position, or empty (all zero)
    // One per position, or empty (white): multiplies the draw's colour, so that parts of many
    // colours merged into one mesh keep theirs.
    std::span<const glm::vec4> colors;
    // One per position, or empty: which part of a jointed mesh the vertex belongs to (0, 1, 2 …),
    // placed and coloured by that part's entry of the palette it is drawn with.
    std::span<const float> parts;
    // Triangles, three indices each: fill exactly one of the two lists.
    std::span<const std::uint32_t> indices32;
    std::span<const std::uint16_t> indices16;
};

}  // namespace Engine
