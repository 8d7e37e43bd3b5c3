// The renderer on OpenGL ES 3.0: meshes and textures uploaded once and named by handles, lit draws
// (one sun, three-colour ambient), the blended six-sided sky behind everything, soft blob shadows on
// the floor, the interface batch on top, and frames read back for screenshots.
//
// A frame: BeginFrame, SetCamera, SetLighting, DrawSky / DrawMesh / DrawBlobShadow in any order
// (transparent meshes and shadows after the opaque meshes they lie on), Interface() draws, EndFrame,
// then ReadPixels if wanted, then the window's Swap. Needs the window's GL context to be current.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/backend/sdl/BackendHandle.h"
#include "engine/backend/sdl/BlendedSky.h"
#include "engine/backend/sdl/MeshData.h"
#include "engine/backend/sdl/PixelImage.h"
#include "engine/backend/sdl/SceneLighting.h"
#include "engine/backend/sdl/SurfaceLook.h"
#include "engine/backend/sdl/TextureSettings.h"

namespace Engine::Sdl {

class GlInterfaceBatch;
class GlTextureStore;

class GlRenderer {
public:
    struct Settings {
        // The interface font; without it the renderer still draws everything but text.
        std::string fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    };
    struct FrameStatistics {
        int meshDraws = 0;
        int triangles = 0;
        int interfaceQuads = 0;
        int interfaceDrawCalls = 0;
    };

    // Null with a reason when the context is not OpenGL ES 3 or a shader does not build.
    static std::unique_ptr<GlRenderer> Create(const Settings& settings, std::string* error = nullptr);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Copies the mesh to the GPU. An empty handle with a reason when the lists disagree in length,
    // the index count is not a multiple of three, both or neither index lists are given, or an index
    // points past the last vertex. Front faces wind counter-clockwise.
    MeshHandle UploadMesh(const MeshData& mesh, std::string* error = nullptr);
    void ReleaseMesh(MeshHandle mesh);
    // rgba: width * height * 4 bytes, top row first. An empty handle with a reason on a bad size.
    TextureHandle UploadTexture(int width, int height, std::span<const std::uint8_t> rgba, TextureSettings settings = {},
                                std::string* error = nullptr);
    bool UpdateTexture(TextureHandle texture, int width, int height, std::span<const std::uint8_t> rgba,
                       std::string* error = nullptr);
    void ReleaseTexture(TextureHandle texture);

    // Clears colour and depth over the whole frame (pixels) and starts counting statistics.
    void BeginFrame(int frameWidth, int frameHeight, glm::vec4 clearColor);
    // The camera for the 3D draws that follow: world to view, view to clip (GL conventions).
    void SetCamera(const glm::mat4& view, const glm::mat4& projection);
    void SetLighting(const SceneLighting& lighting);
    // The sky at infinite distance, seen wherever nothing else is drawn (through the room's window).
    void DrawSky(const BlendedSky& sky);
    // model: the mesh's local-to-world matrix. An unknown handle draws nothing.
    void DrawMesh(MeshHandle mesh, const glm::mat4& model, const SurfaceLook& look);
    // A round soft shadow lying on the horizontal floor at centre (centre.y is the floor's height):
    // darkest in the middle (opacity, 0..1), fading to nothing at radius (world units).
    void DrawBlobShadow(glm::vec3 centre, float radius, float opacity);
    // The interface drawn over the scene at EndFrame.
    GlInterfaceBatch& Interface() { return *_interface; }
    // Draws the interface; the frame is then complete.
    void EndFrame();

    // The frame as drawn so far (call before the swap), top row first, alpha forced opaque.
    PixelImage ReadPixels() const;
    const FrameStatistics& LastFrame() const { return _statistics; }
    // "OpenGL ES 3.2 Mesa … | llvmpipe …": what the driver calls itself, for the log.
    const std::string& Description() const { return _description; }
    glm::ivec2 TextureSize(TextureHandle texture) const;

private:
    struct GpuMesh {
        std::uint32_t vertexArray = 0;
        std::uint32_t vertexBuffer = 0;
        std::uint32_t indexBuffer = 0;
        int indexCount = 0;
        std::uint32_t indexType = 0;
    };
    struct LitProgram {
        std::uint32_t program = 0;
        int model = -1, viewProjection = -1, normalMatrix = -1, color = -1, gloss = -1, emission = -1;
        int toLight = -1, lightColor = -1, ambientSky = -1, ambientEquator = -1, ambientGround = -1, camera = -1;
    };
    struct SkyProgram {
        std::uint32_t program = 0;
        int viewProjection = -1, blend = -1, tint = -1, exposure = -1;
    };
    struct ShadowProgram {
        std::uint32_t program = 0;
        int viewProjection = -1, centre = -1, radius = -1, opacity = -1;
    };

    GlRenderer() = default;
    bool Build(const Settings& settings, std::string* error);
    void UseProgram(std::uint32_t program);
    void ApplyLitFrameUniforms();

    std::unique_ptr<GlTextureStore> _textures;
    std::unique_ptr<GlInterfaceBatch> _interface;
    std::unordered_map<std::uint32_t, GpuMesh> _meshes;
    std::uint32_t _nextMeshId = 1;

    LitProgram _lit;
    SkyProgram _sky;
    ShadowProgram _shadow;
    std::uint32_t _skyVertexArray = 0;
    std::uint32_t _skyVertexBuffer = 0;
    std::uint32_t _shadowVertexArray = 0;
    std::uint32_t _shadowVertexBuffer = 0;

    std::uint32_t _currentProgram = 0;
    bool _litUniformsStale = true;
    int _frameWidth = 0;
    int _frameHeight = 0;
    glm::mat4 _view{1.0f};
    glm::mat4 _projection{1.0f};
    glm::mat4 _viewProjection{1.0f};
    glm::vec3 _cameraPosition{0.0f};
    SceneLighting _lighting;
    FrameStatistics _statistics;
    std::string _description;
};

}  // namespace Engine::Sdl
