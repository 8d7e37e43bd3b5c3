// A model whose parts move against each other (the creature: its body, head, wings and feathers)
// drawn in one draw instead of one per part: its parts' meshes are merged once, each vertex naming
// its part, and every frame each part's matrix, colour and finish (gloss, emission, glow) go to the
// draw as a palette. Only what one draw cannot vary (the texture, the sides drawn) splits the parts
// into more draws, and so does a model of more than the device's JointedParts(). Faceted parts are
// lit at their pixels with the rest: the same light, as their normals are alike over each triangle.
//
// The merged meshes are rebuilt the frame the model's parts change (a part shown or hidden, another
// mesh, texture or sides); moving, turning, scaling, recolouring and a change of sheen or glow cost
// nothing but the palette. A part seen through (a blended colour) is left to the caller.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/RenderHandle.h"
#include "engine/render/MergedGeometry.h"
#include "engine/render/SurfaceLook.h"

namespace Engine {
class IRenderDevice;
class Mesh;
class MeshRenderer;

class JointedBatcher {
public:
    // The device must outlive this.
    explicit JointedBatcher(IRenderDevice& renderer) : _renderer(renderer) {}
    ~JointedBatcher();
    JointedBatcher(const JointedBatcher&) = delete;
    JointedBatcher& operator=(const JointedBatcher&) = delete;

    // Off: every part is drawn on its own.
    bool enabled = true;

    // Takes a part as drawn this frame; true when a merged draw will show it, false when the caller
    // must draw it on its own. `mesh` is `source` on the GPU (the merged meshes are uploaded anew).
    bool Offer(const MeshRenderer& renderer, const std::shared_ptr<Mesh>& source, MeshHandle mesh,
               const glm::mat4& model, const SurfaceLook& look);
    // Rebuilds the merged meshes if the parts offered differ from the last frame's, then hands each
    // merged draw, with its palette, to the renderer.
    void Draw();

    int DrawCount() const { return static_cast<int>(_groups.size()); }
    int MergedParts() const { return _mergedParts; }
    int Rebuilds() const { return _rebuilds; }

private:
    // What the merged meshes are made of: a change in any of these is a rebuild.
    struct Shape {
        const MeshRenderer* renderer = nullptr;
        std::uint64_t mesh = 0;  // its Id()
        std::uint64_t revision = 0;
        TextureHandle texture;
        bool twoSided = false;
        friend bool operator==(const Shape&, const Shape&) = default;
    };
    struct Part {
        std::shared_ptr<Mesh> source;
        glm::mat4 model{1.0f};
        SurfaceLook look;
        int group = 0;
        int slot = 0;  // its palette entry in the group
    };
    struct Group {
        SurfaceLook look;  // its texture and sides; glossy if any of its parts is, this frame
        MeshHandle mesh;
        int parts = 0;
    };

    void Rebuild();

    IRenderDevice& _renderer;
    std::vector<Shape> _offered;
    std::vector<Shape> _built;
    std::vector<std::pair<int, int>> _slots;  // each built part's group and palette entry
    std::vector<Part> _parts;
    std::vector<Group> _groups;
    std::vector<glm::vec4> _places;
    std::vector<glm::vec4> _finishes;
    MergedGeometry _geometry;
    int _mergedParts = 0;
    int _rebuilds = 0;
};

}  // namespace Engine
