// Mesh storage with its checks, normals and bounds.
#include "engine/render/Mesh.h"

#include <atomic>

#include <stdexcept>

namespace Engine {

namespace {
// One count for every mesh in the program; atomic, so meshes destroyed on different threads each
// add their one.
std::atomic<std::uint64_t> released{0};
}  // namespace

// Every destroyed object counts, temporaries and moved-from meshes included. Relaxed order is
// enough because the number orders no other memory.
Mesh::~Mesh() { released.fetch_add(1, std::memory_order_relaxed); }

std::uint64_t Mesh::Released() noexcept { return released.load(std::memory_order_relaxed); }

// Every check runs before the first member is assigned, so a throw leaves the old geometry, bounds
// and revision as they were.
void Mesh::SetGeometry(std::vector<glm::vec3> positions, std::vector<glm::vec3> normals, std::vector<glm::vec2> uvs,
                       std::vector<std::uint32_t> indices) {
    const std::string who = "Mesh '" + _name + "': ";
    if (!normals.empty() && normals.size() != positions.size()) {
        throw std::invalid_argument(who + std::to_string(normals.size()) + " normals for " +
                                    std::to_string(positions.size()) + " positions");
    }
    if (!uvs.empty() && uvs.size() != positions.size()) {
        throw std::invalid_argument(who + std::to_string(uvs.size()) + " uvs for " + std::to_string(positions.size()) +
                                    " positions");
    }
    if (indices.size() % 3 != 0) {
        throw std::invalid_argument(who + std::to_string(indices.size()) + " indices is not whole triangles");
    }
    // RecalculateNormals looks positions up without checking, so it relies on this loop: with 4
    // positions, index 3 passes and index 4 throws.
    for (const std::uint32_t index : indices) {
        if (index >= positions.size()) {
            throw std::invalid_argument(who + "index " + std::to_string(index) + " beyond " +
                                        std::to_string(positions.size()) + " positions");
        }
    }
    _positions = std::move(positions);
    _normals = std::move(normals);
    _uvs = std::move(uvs);
    _indices = std::move(indices);
    // RecalculateNormals bumps the revision too, so this path raises it by two. Compare revisions
    // for difference, not for steps of one.
    if (_normals.empty()) RecalculateNormals();
    RecalculateBounds();
    ++_revision;
}

void Mesh::RecalculateNormals() {
    _normals.assign(_positions.size(), glm::vec3(0.0f));
    for (std::size_t i = 0; i + 2 < _indices.size(); i += 3) {
        const glm::vec3 a = _positions[_indices[i]];
        const glm::vec3 b = _positions[_indices[i + 1]];
        const glm::vec3 c = _positions[_indices[i + 2]];
        const glm::vec3 face = glm::cross(b - a, c - a);  // length is twice the area: area weighting
        for (int k = 0; k < 3; ++k) _normals[_indices[i + static_cast<std::size_t>(k)]] += face;
    }
    for (glm::vec3& normal : _normals) {
        const float length = glm::length(normal);
        // A vertex used by no triangle, or whose faces cancel out, has no direction to normalise;
        // it gets +Y instead of a division by zero.
        normal = length > 1e-12f ? normal / length : glm::vec3(0.0f, 1.0f, 0.0f);
    }
    ++_revision;
}

void Mesh::RecalculateBounds() {
    if (_positions.empty()) {
        _bounds = Bounds();
        return;
    }
    // Starting from a real position, not from zero, keeps the origin out of the box of a mesh that
    // lies away from it.
    glm::vec3 low = _positions.front();
    glm::vec3 high = low;
    for (const glm::vec3& p : _positions) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    _bounds = Bounds::FromMinMax(low, high);
}

}  // namespace Engine
