// The GL device's meshes: vertex and index buffers behind the handles it hands out, with what the
// draws need to know of each (its bounds, whether it is faceted, painted or jointed).
#pragma once

#include <cstdint>
#include <unordered_map>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/render/MeshData.h"
#include "engine/render/RenderHandle.h"
#include "engine/render/ResourceChecks.h"
#include "engine/render/SurfaceLook.h"

namespace Engine::Sdl {

struct GpuMesh {
    std::uint32_t vertexArray = 0;
    std::uint32_t vertexBuffer = 0;
    std::uint32_t indexBuffer = 0;
    int indexCount = 0;
    std::uint32_t indexType = 0;
    glm::vec3 boundsCentre{0.0f};  // local space
    float boundsRadius = 0.0f;
    bool faceted = false;  // the three normals of every triangle alike (walls, floor, sharp boxes)
    bool painted = false;  // a colour per vertex
    bool jointed = false;  // a part per vertex (DrawJointedMesh)
};

// A mesh draw the device has queued for the frame.
struct QueuedMesh {
    const GpuMesh* mesh = nullptr;
    std::uint32_t id = 0;  // the mesh's handle
    glm::mat4 model{1.0f};
    SurfaceLook look;
    float distance = 0.0f;  // from the camera, along its view
    int order = 0;          // of the draw call: ties keep it
    int paletteFirst = -1;  // in the frame's palettes, for a jointed mesh: its parts' places, then their finishes
    int paletteCount = 0;   // parts
};

class GlMeshes {
public:
    GlMeshes() = default;
    ~GlMeshes();
    GlMeshes(const GlMeshes&) = delete;
    GlMeshes& operator=(const GlMeshes&) = delete;

    // `mesh` passed MeshDataProblem; `shape` is ShapeOf(mesh).
    MeshHandle Upload(const MeshData& mesh, const MeshShape& shape);
    void Release(MeshHandle mesh);
    const GpuMesh* Find(MeshHandle mesh) const;

private:
    std::unordered_map<std::uint32_t, GpuMesh> _meshes;
    std::uint32_t _nextId = 1;  // never given twice
};

}  // namespace Engine::Sdl
