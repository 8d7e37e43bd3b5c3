// The scene's meshes and pictures as the render device holds them: uploaded the first time they are
// drawn, uploaded again when their revision changes, and released once the scene lets them go.
// Sky faces are kept apart: the engine paints them for its own axes, the renderer's cube wants them
// turned (see SkyFace.h and BlendedSky.h), so they are resampled once per revision.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/RenderHandle.h"
#include "engine/render/BlendedSky.h"

#include <glm/vec2.hpp>

namespace Engine {
class IRenderDevice;
class Mesh;
class Texture;

class DeviceResourceCache {
public:
    explicit DeviceResourceCache(IRenderDevice& renderer) : _renderer(renderer) {}
    ~DeviceResourceCache();
    DeviceResourceCache(const DeviceResourceCache&) = delete;
    DeviceResourceCache& operator=(const DeviceResourceCache&) = delete;

    // The mesh on the GPU (its triangles turned to the renderer's winding); an empty handle for an
    // empty mesh or one the renderer refuses (logged once per revision).
    MeshHandle MeshFor(const std::shared_ptr<Mesh>& mesh);
    // The picture on the GPU with its filter, wrap and mipmap settings; an empty handle for null.
    TextureHandle TextureFor(const std::shared_ptr<Texture>& texture);
    // Whether every pixel of the picture is fully opaque (as uploaded); false for null.
    bool IsOpaque(const std::shared_ptr<Texture>& texture);
    // Whether every pixel between two texture coordinates (0..1 from the top-left, v downwards) is
    // fully opaque: the middle of a card with rounded corners is, though its corners are not. Judged
    // on a grid of sixteenths of the picture, so a region is opaque only when the cells it touches are.
    bool IsOpaqueWithin(const std::shared_ptr<Texture>& texture, glm::vec2 low, glm::vec2 high);
    // One engine sky face resampled for the renderer's face of the same name; empty for null.
    TextureHandle SkyFaceFor(const std::shared_ptr<Texture>& texture, BlendedSky::Face face);

    // Releases what belongs to meshes and pictures nobody holds any more. Call once a frame: it only
    // looks through the cache when a mesh or a picture was destroyed since it last did.
    void ReleaseUnused();

    std::size_t MeshCount() const { return _meshes.size(); }
    std::size_t TextureCount() const { return _textures.size() + _skyFaces.size(); }
    int UploadsSinceStart() const { return _uploads; }

private:
    struct CachedMesh {
        std::weak_ptr<Mesh> source;
        std::uint64_t id = 0;  // the mesh's Id()
        std::uint64_t revision = 0;
        MeshHandle handle;
    };
    struct CachedTexture {
        std::weak_ptr<Texture> source;
        std::uint64_t id = 0;  // the picture's Id()
        std::uint64_t revision = 0;
        TextureHandle handle;
        bool opaque = false;
        std::array<std::uint16_t, 16> opaqueCells{};  // bit x of row y: that sixteenth of the picture is opaque
    };
    struct FaceKey {
        const Texture* texture;
        BlendedSky::Face face;
        friend bool operator==(const FaceKey&, const FaceKey&) = default;
    };
    struct FaceKeyHash {
        std::size_t operator()(const FaceKey& key) const noexcept {
            return std::hash<const void*>()(key.texture) ^ (static_cast<std::size_t>(key.face) << 1);
        }
    };

    IRenderDevice& _renderer;
    // One entry per engine object, found by its address but trusted only while it holds the same
    // Id(): an address a destroyed mesh leaves may come back as another mesh, and a mesh assigned
    // over is another, though its revision may read the same; its entry is then filled anew.
    std::unordered_map<const Mesh*, CachedMesh> _meshes;
    std::unordered_map<const Texture*, CachedTexture> _textures;
    std::unordered_map<FaceKey, CachedTexture, FaceKeyHash> _skyFaces;
    int _uploads = 0;
    std::uint64_t _meshesReleased = 0;    // Mesh::Released() when the cache was last looked through
    std::uint64_t _texturesReleased = 0;  // Texture::Released() likewise
};

}  // namespace Engine
