/*
 * Judges mesh and texture data before a device keeps it, and derives the facts drawing needs from
 * a mesh that passed. The two checks return a French message for the first rule broken, or an
 * empty string when the data is acceptable. ShapeOf indexes normals without checking, so it must
 * run only after MeshDataProblem came back empty. The functions share no state, and their results
 * depend on their arguments alone.
 */
#include "engine/render/ResourceChecks.h"

#include <algorithm>
#include <cstdint>
#include <span>

#include <glm/glm.hpp>

namespace Engine {

namespace {

template <typename Index>
bool IndicesInRange(std::span<const Index> indices, std::size_t vertexCount) {
    return std::all_of(indices.begin(), indices.end(),
                       [vertexCount](Index index) { return static_cast<std::size_t>(index) < vertexCount; });
}

}  // namespace

// Normals are required, one per vertex, while texture coordinates, colours and parts may each be
// left out, but must match the vertex count once given.
std::string MeshDataProblem(const MeshData& mesh) {
    const std::size_t vertexCount = mesh.positions.size();
    const std::size_t indexCount = !mesh.indices32.empty() ? mesh.indices32.size() : mesh.indices16.size();
    if (vertexCount == 0) {
        return "maillage sans sommets";
    }
    if (mesh.normals.size() != vertexCount) {
        return "maillage : " + std::to_string(mesh.normals.size()) + " normales pour " + std::to_string(vertexCount) +
               " sommets";
    }
    if (!mesh.uvs.empty() && mesh.uvs.size() != vertexCount) {
        return "maillage : " + std::to_string(mesh.uvs.size()) + " coordonnées de texture pour " +
               std::to_string(vertexCount) + " sommets";
    }
    if (!mesh.colors.empty() && mesh.colors.size() != vertexCount) {
        return "maillage : " + std::to_string(mesh.colors.size()) + " couleurs pour " + std::to_string(vertexCount) +
               " sommets";
    }
    if (!mesh.parts.empty() && mesh.parts.size() != vertexCount) {
        return "maillage : " + std::to_string(mesh.parts.size()) + " numéros de pièce pour " +
               std::to_string(vertexCount) + " sommets";
    }
    // The two empty() results are equal when both lists are filled or both are missing, so this
    // one test refuses either case.
    if (mesh.indices32.empty() == mesh.indices16.empty()) {
        return "maillage : une seule liste d'indices attendue (16 ou 32 bits)";
    }
    if (indexCount % 3 != 0) {
        return "maillage : " + std::to_string(indexCount) + " indices, pas un multiple de trois";
    }
    // The count is bounded first because ShapeOf stores it in an int. The scan then keeps every
    // index below the vertex count: with 4 vertices, 3 passes and 4 is refused.
    if (indexCount > static_cast<std::size_t>(INT32_MAX) ||
        !(mesh.indices32.empty() ? IndicesInRange(mesh.indices16, vertexCount)
                                 : IndicesInRange(mesh.indices32, vertexCount))) {
        return "maillage : un indice dépasse le dernier des " + std::to_string(vertexCount) + " sommets";
    }
    return {};
}

MeshShape ShapeOf(const MeshData& mesh) {
    MeshShape shape;
    shape.painted = !mesh.colors.empty();
    shape.jointed = !mesh.parts.empty();
    shape.indexCount = static_cast<int>(!mesh.indices32.empty() ? mesh.indices32.size() : mesh.indices16.size());
    // Without this return, positions[0] below would read an empty list.
    if (mesh.positions.empty()) {
        return shape;
    }
    glm::vec3 low = mesh.positions[0];
    glm::vec3 high = mesh.positions[0];
    for (const glm::vec3& p : mesh.positions) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    shape.boundsCentre = (low + high) * 0.5f;
    const auto faceted = [&mesh](auto indices) {
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            const glm::vec3& a = mesh.normals[indices[i]];
            // Normals are compared channel by channel with a tolerance of 1e-4, so rounding does
            // not make a flat triangle look smooth. One triangle beyond it settles the answer for
            // the whole mesh.
            if (glm::any(glm::greaterThan(glm::abs(a - mesh.normals[indices[i + 1]]), glm::vec3(1e-4f))) ||
                glm::any(glm::greaterThan(glm::abs(a - mesh.normals[indices[i + 2]]), glm::vec3(1e-4f)))) {
                return false;
            }
        }
        return true;
    };
    shape.faceted = mesh.indices32.empty() ? faceted(mesh.indices16) : faceted(mesh.indices32);
    // The radius needs the finished box centre, hence a second pass. Vertices at x = 0 and x = 4
    // on one line give centre 2 and radius 2.
    for (const glm::vec3& p : mesh.positions) {
        shape.boundsRadius = std::max(shape.boundsRadius, glm::length(p - shape.boundsCentre));
    }
    return shape;
}

std::string TextureDataProblem(int width, int height, std::size_t bytes, std::size_t bytesPerPixel, int maxSize) {
    if (width <= 0 || height <= 0 || width > maxSize || height > maxSize) {
        return "taille de texture hors limites : " + std::to_string(width) + " × " + std::to_string(height) +
               " (au plus " + std::to_string(maxSize) + ")";
    }
    // The sides are known to be positive here, so the casts cannot wrap, and widening before the
    // product avoids int overflow. A 4 × 2 texture at 4 bytes per pixel must bring exactly 32
    // bytes.
    const std::size_t expected = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * bytesPerPixel;
    if (bytes != expected) {
        return "texture de " + std::to_string(width) + " × " + std::to_string(height) + " : " +
               std::to_string(expected) + " octets attendus, " + std::to_string(bytes) + " reçus";
    }
    return {};
}

}  // namespace Engine
