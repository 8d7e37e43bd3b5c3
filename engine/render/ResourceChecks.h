// What every render device checks before it keeps a mesh or a texture, and what it works out of a
// mesh once: one set of rules and messages, whichever device draws.
#pragma once

#include <cstddef>
#include <string>

#include <glm/vec3.hpp>

#include "engine/render/MeshData.h"

namespace Engine {

// Why the mesh cannot be drawn ("maillage : …"), or empty when it can: the lists disagree in
// length, there is no vertex, both or neither index lists are given, the index count is not a
// multiple of three, or an index points past the last vertex.
std::string MeshDataProblem(const MeshData& mesh);

// What a device keeps of a mesh it took (MeshDataProblem empty).
struct MeshShape {
    glm::vec3 boundsCentre{0.0f};  // local space, the middle of its box
    float boundsRadius = 0.0f;     // around boundsCentre
    int indexCount = 0;
    bool faceted = false;  // the three normals of every triangle alike (walls, floor, sharp boxes)
    bool painted = false;  // a colour per vertex
    bool jointed = false;  // a part per vertex
};
MeshShape ShapeOf(const MeshData& mesh);

// Why a width × height texture of `bytes` bytes at `bytesPerPixel` cannot be kept by a device
// whose largest side is `maxSize`, or empty when it can.
std::string TextureDataProblem(int width, int height, std::size_t bytes, std::size_t bytesPerPixel, int maxSize);

}  // namespace Engine
