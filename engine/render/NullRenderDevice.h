// A render device that draws nothing and keeps what it was asked to draw: tests read a frame's
// draw list (which meshes, with which look, in which order) without a window. It culls as the GL
// device culls (FrameView): a mesh wholly outside the camera's view or wholly behind an opaque
// rectangle of the interface is counted in the statistics, not kept.
// Meshes and textures are checked as the real device checks them, and named by handles the same
// way: a released handle names nothing, and its number never comes back.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/render/FrameView.h"
#include "engine/render/IRenderDevice.h"

namespace Engine {

class NullRenderDevice final : public IRenderDevice {
public:
    enum class DrawKind : std::uint8_t { Mesh, StillMesh, JointedMesh, BlobShadow };
    // One draw as asked for, in the order asked.
    struct Draw {
        DrawKind kind = DrawKind::Mesh;
        MeshHandle mesh;
        glm::mat4 model{1.0f};
        SurfaceLook look;
        std::optional<float> sortDistance;
        int parts = 0;           // a jointed draw's
        glm::vec3 centre{0.0f};  // a jointed draw's sphere, or a shadow's centre
        float radius = 0.0f;
        float opacity = 0.0f;  // a shadow's
    };
    // What one frame was asked to draw.
    struct Frame {
        glm::ivec2 size{0};
        glm::vec4 clearColor{0.0f};
        glm::mat4 view{1.0f};
        glm::mat4 projection{1.0f};
        bool cameraSet = false;
        SceneLighting lighting;
        std::vector<PixelRect> occluders;
        std::optional<BlendedSky> sky;
        std::optional<std::pair<glm::vec3, glm::vec3>> skyOpening;
        glm::vec4 veil{0.0f};
        std::vector<Draw> draws;
        int interfaceQuads = 0;  // sent to be drawn (the statistics count those recorded)
        int interfaceRanges = 0;
        int interfaceLists = 0;  // DrawInterface calls
        bool ended = false;
    };

    struct MeshRecord {
        glm::vec3 boundsCentre{0.0f};  // local space
        float boundsRadius = 0.0f;
        int vertices = 0;
        int triangles = 0;
        bool faceted = false;
        bool painted = false;
        bool jointed = false;
    };

    // As many jointed parts as the least OpenGL ES 3 driver holds, unless a test asks otherwise.
    std::size_t jointedParts = 80;

    MeshHandle UploadMesh(const MeshData& mesh, std::string* error = nullptr) override;
    void ReleaseMesh(MeshHandle mesh) override;
    bool IsFaceted(MeshHandle mesh) const override;
    TextureHandle UploadTexture(int width, int height, std::span<const std::uint8_t> rgba,
                                TextureSettings settings = {}, std::string* error = nullptr) override;
    bool UpdateTexture(TextureHandle texture, int width, int height, std::span<const std::uint8_t> rgba,
                       std::string* error = nullptr) override;
    void ReleaseTexture(TextureHandle texture) override;
    glm::ivec2 TextureSize(TextureHandle texture) const override;
    TextureHandle AllocateTexture(int width, int height, TextureSettings settings, std::string* error) override;
    TextureHandle UploadCoverage(int width, int height, std::span<const std::uint8_t> coverage,
                                 std::string* error) override;
    bool UpdateTextureRegion(TextureHandle texture, int x, int y, int width, int height,
                             std::span<const std::uint8_t> rgba, std::string* error) override;
    bool GrowTexture(TextureHandle texture, int height, std::string* error) override;
    int MaxTextureSize() const override { return 2048; }

    void BeginFrame(int frameWidth, int frameHeight, glm::vec4 clearColor) override;
    void SetCamera(const glm::mat4& view, const glm::mat4& projection) override;
    void SetLighting(const SceneLighting& lighting) override { _frame.lighting = lighting; }
    void SetOccluders(std::span<const PixelRect> occluders) override;
    void DrawSky(const BlendedSky& sky) override { _frame.sky = sky; }
    void SetSkyOpening(glm::vec3 low, glm::vec3 high) override;
    void DrawMesh(MeshHandle mesh, const glm::mat4& model, const SurfaceLook& look,
                  std::optional<float> sortDistance = std::nullopt) override;
    void DrawStillMesh(MeshHandle mesh, const SurfaceLook& look, float sortDistance) override;
    void LayStillLayerAhead() override {}
    std::size_t JointedParts() const override { return jointedParts; }
    void DrawJointedMesh(MeshHandle mesh, std::span<const glm::vec4> places, std::span<const glm::vec4> finishes,
                         const SurfaceLook& look, glm::vec3 centre, float radius) override;
    void DrawBlobShadow(glm::vec3 centre, float radius, float opacity) override;
    void SetVeil(glm::vec4 colour) override { _frame.veil = colour; }
    void DrawInterface(const InterfaceDrawList& list, int frameWidth, int frameHeight) override;
    void EndFrame() override;
    const FrameStatistics& LastFrame() const override { return _statistics; }

    // The frame being asked for, or the last one once it ended.
    const Frame& CurrentFrame() const { return _frame; }
    int FramesEnded() const { return _framesEnded; }
    // What the device holds: a mesh or texture nobody released is still counted.
    std::size_t MeshCount() const { return _meshes.size(); }
    std::size_t TextureCount() const { return _textures.size(); }
    const MeshRecord* FindMesh(MeshHandle mesh) const;
    int MeshUploads() const { return _meshUploads; }
    int TextureUploads() const { return _textureUploads; }

private:
    struct TextureRecord {
        glm::ivec2 size{0};
        bool coverage = false;
    };
    TextureHandle KeepTexture(int width, int height, bool coverage);
    // Whether a mesh of that sphere is drawn this frame; counted in the statistics when it is not.
    bool Shows(glm::vec3 centre, float radius);

    std::unordered_map<std::uint32_t, MeshRecord> _meshes;
    std::unordered_map<std::uint32_t, TextureRecord> _textures;
    std::uint32_t _nextMesh = 1;
    std::uint32_t _nextTexture = 1;
    int _meshUploads = 0;
    int _textureUploads = 0;
    Frame _frame;
    FrameView _view;
    int _framesEnded = 0;
    FrameStatistics _statistics;
};

}  // namespace Engine
