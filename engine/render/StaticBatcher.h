// The parts of the scene that stand still (the room and its furniture) drawn as a few merged meshes,
// one per look, instead of one draw each: every draw has a fixed price in the driver, and on a CPU
// rasteriser a high one. Each part keeps its own colour in the merged mesh (a colour per vertex), so
// a look is what the lit shader cannot vary inside one draw: texture, sheen, glow, sides, and whether
// the surface is faceted (lit at its vertices).
//
// A part joins its batch once it has stood still for `settleFrames` frames. The first frame it
// moves, changes colour or mesh, or is no longer offered (hidden, destroyed), its batch is rebuilt
// without it and the caller draws it on its own again: the picture is never stale, and something
// that keeps moving (a bouncing ball) simply stays out. A part seen through a blended colour is
// never merged (blended meshes are drawn back to front, one by one).
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/render/RenderHandle.h"
#include "engine/render/MergedGeometry.h"
#include "engine/render/MergedLook.h"
#include "engine/render/SurfaceLook.h"
#include "engine/core/Ref.h"

namespace Engine {
class IRenderDevice;
class Mesh;
class MeshRenderer;

class StaticBatcher {
public:
    // The device must outlive this.
    explicit StaticBatcher(IRenderDevice& renderer) : _renderer(renderer) {}
    ~StaticBatcher();
    StaticBatcher(const StaticBatcher&) = delete;
    StaticBatcher& operator=(const StaticBatcher&) = delete;

    // Frames a part must stand still before it is merged: joining costs a rebuild of its batch, so a
    // part that moves now and then is not merged and unmerged over and over.
    int settleFrames = 30;
    // Off: every part is drawn on its own (and every batch let go at the next frame).
    bool enabled = true;

    // Takes the part as it is drawn this frame. True when its batch draws it (the caller draws
    // nothing); false when the caller must draw it on its own. `mesh` is `source` on the GPU.
    bool Offer(const MeshRenderer& renderer, const std::shared_ptr<Mesh>& source, MeshHandle mesh,
               const glm::mat4& model, const SurfaceLook& look);
    // Lets go of the parts not offered this frame, rebuilds the batches whose parts changed (their
    // parts ordered front to back as seen from `camera`) and hands each batch's draw to the renderer.
    void Draw(const glm::mat4& view);

    int BatchCount() const;
    // Parts drawn by a batch in the last frame.
    int MergedParts() const { return _mergedParts; }
    // Batches built since the start: a still scene stops adding to it.
    int Rebuilds() const { return _rebuilds; }

private:
    struct Part {
        Ref<MeshRenderer> renderer;  // tells an address reused by a new renderer from the old one
        std::weak_ptr<Mesh> source;
        MeshHandle mesh;
        glm::mat4 model{1.0f};
        SurfaceLook look;
        int stillFrames = 0;
        int batch = -1;  // index in _batches, or none
        std::uint64_t offeredFrame = 0;
    };
    struct Batch {
        MergedLook look;
        MeshHandle mesh;  // empty while it has no parts
        bool stale = false;
        int parts = 0;
        // Along the camera's view to its farthest part: a batch goes after whatever stands in
        // front of all of it, the room's shell after the furniture standing against it.
        float sortDistance = 0.0f;
    };

    int BatchFor(const MergedLook& look);
    void Rebuild(int batch, const glm::mat4& view);
    void Leave(Part& part);

    IRenderDevice& _renderer;
    std::unordered_map<const MeshRenderer*, Part> _parts;
    std::vector<Batch> _batches;
    std::uint64_t _frame = 1;
    int _mergedParts = 0;
    int _rebuilds = 0;
    // Reused by every rebuild.
    std::vector<const Part*> _order;
    MergedGeometry _geometry;
};

}  // namespace Engine
