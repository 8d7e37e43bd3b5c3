// The renderer on OpenGL ES 3.0: meshes and textures uploaded once and named by handles, lit draws
// (one sun, three-colour ambient), the blended six-sided sky behind everything, soft blob shadows on
// the floor, the interface batch on top, and frames read back for screenshots.
//
// A frame: BeginFrame, SetCamera, SetLighting, then DrawMesh / DrawSky / DrawBlobShadow and
// Interface() draws in any order, EndFrame, ReadPixels if wanted, and the window's Swap. The 3D
// draws are queued and drawn in the order that costs least and looks right: opaque meshes front to
// back (hidden pixels are never shaded), the sky behind them, shadows on top of the floor,
// transparent meshes back to front, and the interface over everything. Meshes wholly outside the
// camera's view are skipped. What stands still may be kept drawn in a layer of its own and copied
// into each frame (DrawStillMesh). Needs the window's GL context to be current.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/backend/sdl/BackendHandle.h"
#include "engine/render/BlendedSky.h"
#include "engine/backend/sdl/GlFrame.h"
#include "engine/backend/sdl/GlMeshes.h"
#include "engine/backend/sdl/GlOccluderDepth.h"
#include "engine/backend/sdl/GlProgramCache.h"
#include "engine/render/MeshData.h"
#include "engine/render/interface/PixelImage.h"
#include "engine/render/PixelRect.h"
#include "engine/render/SceneLighting.h"
#include "engine/render/SurfaceLook.h"
#include "engine/render/TextureSettings.h"
#include "engine/render/IRenderDevice.h"

namespace Engine {
class InterfaceBatch;
}  // namespace Engine

namespace Engine::Sdl {

class GlFlatPass;
class GlInterfacePass;
class GlLitPass;
class GlShadowPass;
class GlSkyPass;
class GlStillLayer;
class GlTextureStore;

class GlRenderer final : public IRenderDevice {
public:
    struct Settings {
        // The interface font; without it the renderer still draws everything but text.
        std::string fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        // The font file's bytes, when they come from the game's asset source; used before fontPath.
        std::shared_ptr<const std::vector<unsigned char>> fontBytes;
        // Where linked programs are kept for the next start (see GlProgramCache); empty: nowhere,
        // every start compiles them.
        std::string programCacheFolder;
    };

    // Null with a reason when the context is not OpenGL ES 3 or a shader does not build.
    static std::unique_ptr<GlRenderer> Create(const Settings& settings, std::string* error = nullptr);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Copies the mesh to the GPU. An empty handle with a reason when the lists disagree in length,
    // the index count is not a multiple of three, both or neither index lists are given, or an index
    // points past the last vertex. Front faces wind counter-clockwise.
    MeshHandle UploadMesh(const MeshData& mesh, std::string* error = nullptr) override;
    void ReleaseMesh(MeshHandle mesh) override;
    // Whether the three normals of every triangle of the mesh are alike (false for an unknown handle):
    // such a plain surface is lit at its vertices.
    bool IsFaceted(MeshHandle mesh) const override;
    // rgba: width * height * 4 bytes, top row first. An empty handle with a reason on a bad size.
    TextureHandle UploadTexture(int width, int height, std::span<const std::uint8_t> rgba,
                                TextureSettings settings = {}, std::string* error = nullptr) override;
    bool UpdateTexture(TextureHandle texture, int width, int height, std::span<const std::uint8_t> rgba,
                       std::string* error = nullptr) override;
    void ReleaseTexture(TextureHandle texture) override;
    TextureHandle AllocateTexture(int width, int height, TextureSettings settings, std::string* error) override;
    TextureHandle UploadCoverage(int width, int height, std::span<const std::uint8_t> coverage,
                                 std::string* error) override;
    bool UpdateTextureRegion(TextureHandle texture, int x, int y, int width, int height,
                             std::span<const std::uint8_t> rgba, std::string* error) override;
    bool GrowTexture(TextureHandle texture, int height, std::string* error) override;
    int MaxTextureSize() const override;

    // Clears colour and depth over the whole frame (pixels) and starts counting statistics.
    void BeginFrame(int frameWidth, int frameHeight, glm::vec4 clearColor) override;
    // The camera and light for the 3D draws that follow: world to view, view to clip (GL
    // conventions). Changing either mid-frame first draws what was queued under the previous one.
    void SetCamera(const glm::mat4& view, const glm::mat4& projection) override;
    void SetLighting(const SceneLighting& lighting) override;
    // The sky at infinite distance, seen wherever nothing else is drawn (through the room's window).
    // One per camera: a second call replaces the first.
    void DrawSky(const BlendedSky& sky) override;
    // The box (world space) of the opening the sky is seen through: the sky is shaded only within its
    // outline on screen, not over the whole frame for the depth test to throw away. Until the next
    // BeginFrame; none: the whole frame.
    void SetSkyOpening(glm::vec3 low, glm::vec3 high) override;
    // model: the mesh's local-to-world matrix. An unknown handle draws nothing. Opaque meshes are
    // drawn nearest first by the distance of their centre, or by `sortDistance` when given (a merged
    // mesh spread through the room).
    void DrawMesh(MeshHandle mesh, const glm::mat4& model, const SurfaceLook& look,
                  std::optional<float> sortDistance = std::nullopt) override;
    // A mesh that stands still in world space (a merged batch of the room's parts): drawn with the
    // opaque meshes, nearest first by `sortDistance`. With the still layer on, the still meshes of a
    // frame are drawn once into a layer of their own (colour and depth) and that layer is copied into
    // the frames that follow, for as long as the camera, the light, the frame's size and the still
    // meshes stay the same.
    void DrawStillMesh(MeshHandle mesh, const SurfaceLook& look, float sortDistance) override;
    // On by default on a CPU rasteriser, where laying a finished layer into the frame costs far less
    // than drawing the room again; a GPU draws the room faster than it copies a frame. It goes off
    // for good when the driver cannot give the layer its own frame buffer.
    void SetStillLayer(bool on);
    bool StillLayer() const;
    // Lays the layer drawn for an earlier frame into this one at once, before the frame's meshes are
    // known, when the camera, the light and the frame's size still fit it (call it after SetCamera,
    // SetLighting and SetOccluders), so that the rasteriser's threads copy it while this thread works
    // out the rest. The still meshes queued later confirm it, or the layer is drawn again and laid
    // over it; a frame without them is cleared as if nothing had been laid.
    void LayStillLayerAhead() override;
    // The parts of a model that move against each other (a creature) in one draw: the mesh's vertices
    // name their part (MeshData::parts); `places` holds, for each part, the three rows of its
    // local-to-world matrix, and `finishes` its colour (rgb) and emission, then its glow (rgb) and
    // gloss. `look` gives the texture and the sides, and whether any part is glossy. At most
    // JointedParts() parts, as many as the driver's uniforms hold (80 at the least OpenGL ES 3
    // allows) up to MostJointedParts; opaque only. The model is culled and sorted by the sphere
    // around it in world space.
    std::size_t JointedParts() const override { return _jointedParts; }
    void DrawJointedMesh(MeshHandle mesh, std::span<const glm::vec4> places, std::span<const glm::vec4> finishes,
                         const SurfaceLook& look, glm::vec3 centre, float radius) override;
    // Opaque rectangles the interface lays over this frame (frame pixels from the top-left): a mesh
    // wholly behind one of them is not drawn. Until the next BeginFrame.
    void SetOccluders(std::span<const PixelRect> occluders) override;
    // On by default: before the first 3D draw of a frame, the occluders' whole pixels are laid into
    // the depth buffer at the near plane (no colour), so that what lies under the opaque interface
    // is rejected pixel by pixel by the depth test rather than shaded and painted over. Off draws
    // the scene under them as before (tests compare the two pictures).
    void SetOpaqueInterfaceFirst(bool on) { _opaqueInterfaceFirst = on; }
    // A round soft shadow lying on the horizontal floor at centre (centre.y is the floor's height):
    // darkest in the middle (opacity, 0..1), fading to nothing at radius (world units).
    void DrawBlobShadow(glm::vec3 centre, float radius, float opacity) override;
    // A veil of one colour laid over the 3D scene, under the interface, at EndFrame (alpha 0: none;
    // the room fading in from the clear colour). Until the next BeginFrame.
    void SetVeil(glm::vec4 colour) override;
    // The interface drawn over the scene at EndFrame.
    InterfaceBatch& Interface() { return *_interface; }
    // Draws what was queued of the scene, the veil, then the list. A frame that draws a list has its
    // interface from it alone: EndFrame then leaves Interface() for the next frame.
    void DrawInterface(const InterfaceDrawList& list, int frameWidth, int frameHeight) override;
    // Draws the interface, unless DrawInterface did; the frame is then complete.
    void EndFrame() override;

    // A debug pass for benchmarks: while on, frames are drawn off screen and every pixel that passes
    // the depth test is counted, so that EndFrame leaves in LastFrame().overdraw how many pixels were
    // shaded per pixel of the frame (1 when each is shaded once). The window shows nothing meanwhile.
    void SetOverdrawCounting(bool on);

    // Waits until the GPU has drawn everything submitted (benchmarks, timing).
    void Finish() const;
    // The frame as drawn so far (call before the swap), top row first, alpha forced opaque.
    PixelImage ReadPixels() const;
    const FrameStatistics& LastFrame() const override { return _frame.statistics; }
    // See InterfaceBatch::LastFlushDigest: equal from frame to frame while the interface stands still.
    std::uint64_t InterfaceDigest() const;
    // How the programs of this run were made: compiled, or taken from the cache.
    const GlProgramCache& Programs() const { return *_programs; }
    // "OpenGL ES 3.2 Mesa … | llvmpipe …": what the driver calls itself, for the log.
    const std::string& Description() const { return _description; }
    glm::ivec2 TextureSize(TextureHandle texture) const override;

private:
    struct QueuedShadow {
        glm::vec3 centre{0.0f};
        float radius = 0.0f;
        float opacity = 0.0f;
    };
    struct Sphere {
        glm::vec3 centre{0.0f};
        float radius = 0.0f;
    };

    GlRenderer() = default;
    bool Build(const Settings& settings, std::string* error);
    void ClearIfPending();
    void DrawQueued();
    void DrawVeilOnce();
    void Queue(std::vector<QueuedMesh>& queue, MeshHandle mesh, const glm::mat4& model, const SurfaceLook& look,
               std::optional<float> sortDistance, std::optional<Sphere> bounds = std::nullopt);

    // Declared in the order they are made; GL objects are let go of in the reverse order.
    std::unique_ptr<GlProgramCache> _programs;
    std::unique_ptr<GlTextureStore> _textures;
    std::unique_ptr<InterfaceBatch> _interface;
    std::unique_ptr<GlInterfacePass> _interfacePass;
    GlMeshes _meshes;
    std::unique_ptr<GlLitPass> _lit;
    std::unique_ptr<GlSkyPass> _sky;
    std::unique_ptr<GlShadowPass> _shadow;
    std::unique_ptr<GlFlatPass> _flat;
    std::unique_ptr<GlStillLayer> _stillLayer;
    GlOccluderDepth _occluderDepth;

    GlFrame _frame;
    std::size_t _jointedParts = 1;
    std::string _description;
    bool _rasterisesOnCpu = false;  // a software driver: no GPU does the pixels
    bool _clearPending = false;
    bool _opaqueInterfaceFirst = true;
    bool _occludersLaid = false;   // into this frame's depth
    bool _laidAhead = false;       // this frame's first draw: the still layer, yet to be confirmed
    bool _interfaceDrawn = false;  // this frame's, by DrawInterface
    bool _veilDrawn = false;
    glm::vec4 _veil{0.0f};
    // The frame's queued draws.
    std::vector<QueuedMesh> _opaque;
    std::vector<QueuedMesh> _still;
    std::vector<QueuedMesh> _transparent;
    std::vector<glm::vec4> _palettes;  // the jointed draws'
    std::vector<QueuedShadow> _shadows;
    std::optional<BlendedSky> _skyQueued;
    std::optional<std::pair<glm::vec3, glm::vec3>> _skyOpening;
};

}  // namespace Engine::Sdl
