// Triangle geometry shared by renderers: positions, normals, texture coordinates, triangle indices
// and the local bounds around them. Winding: for every triangle (a, b, c), cross(b - a, c - a)
// points out of the surface, so through a Camera front faces appear clockwise on screen
// (a GL renderer sets glFrontFace(GL_CW)). Every change bumps Revision() for re-upload.
#pragma once

#include "engine/math/Bounds.h"
#include "engine/render/ResourceId.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string name) : _name(std::move(name)) {}
    ~Mesh();
    Mesh(const Mesh&) = default;
    Mesh(Mesh&&) = default;
    Mesh& operator=(const Mesh&) = default;
    Mesh& operator=(Mesh&&) = default;

    // How many meshes have been destroyed since the program began: a renderer's cache looks for
    // meshes to let go of only when this has moved.
    static std::uint64_t Released() noexcept;

    const std::string& Name() const noexcept { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    const std::vector<glm::vec3>& Positions() const noexcept { return _positions; }
    const std::vector<glm::vec3>& Normals() const noexcept { return _normals; }
    const std::vector<glm::vec2>& Uvs() const noexcept { return _uvs; }
    // Three per triangle.
    const std::vector<std::uint32_t>& Indices() const noexcept { return _indices; }

    // Replaces the geometry and recomputes the bounds. Normals and UVs may be empty (normals are
    // then computed, UVs left empty) or must have one entry per position; every index must name a
    // position and their count be a multiple of three. Throws std::invalid_argument otherwise.
    void SetGeometry(std::vector<glm::vec3> positions, std::vector<glm::vec3> normals, std::vector<glm::vec2> uvs,
                     std::vector<std::uint32_t> indices);

    // Smooth normals: the area-weighted average of the faces around each vertex.
    void RecalculateNormals();
    void RecalculateBounds();

    std::size_t VertexCount() const noexcept { return _positions.size(); }
    std::size_t TriangleCount() const noexcept { return _indices.size() / 3; }
    // The local box around every position (empty box at the origin for an empty mesh).
    const Bounds& LocalBounds() const noexcept { return _bounds; }

    std::uint64_t Revision() const noexcept { return _revision; }
    // Which mesh this is, for the run (see ResourceId): a copy, or a mesh assigned over, is another.
    std::uint64_t Id() const noexcept { return _id.Value(); }

private:
    std::string _name;
    std::vector<glm::vec3> _positions;
    std::vector<glm::vec3> _normals;
    std::vector<glm::vec2> _uvs;
    std::vector<std::uint32_t> _indices;
    Bounds _bounds;
    std::uint64_t _revision = 1;
    ResourceId _id;
};

}  // namespace Engine
