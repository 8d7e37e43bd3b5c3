// Uploads engine meshes and textures on first use and keeps them in step with their revisions.
#include "engine/render/DeviceResourceCache.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/platform/BackendLog.h"
#include "engine/render/IRenderDevice.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkyFace.h"
#include "engine/render/Texture.h"

namespace Engine {

using Engine::BackendLog;
using Engine::BackendLogLevel;

namespace {

TextureSettings SettingsOf(const Texture& texture) {
    TextureSettings settings;
    settings.smooth = texture.Filter() == TextureFilter::Linear;
    settings.repeat = texture.Wrap() == TextureWrap::Repeat;
    settings.mipmaps = texture.Mipmaps();
    return settings;
}

// A view of the pixels' own memory, not a copy: the vector must outlive the call that reads it. It
// relies on Color32 being four packed bytes.
std::span<const std::uint8_t> Bytes(const std::vector<Color32>& pixels) {
    return {reinterpret_cast<const std::uint8_t*>(pixels.data()), pixels.size() * sizeof(Color32)};
}

// What the renderer's face shows at each texel, read from the engine's face looking the same way.
std::vector<Color32> ResampleFace(const Texture& texture, BlendedSky::Face face) {
    const int width = texture.Width();
    const int height = texture.Height();
    const SkyFaceAxes& axes = BlendedSkyFaces[static_cast<std::size_t>(face)];
    std::vector<Color32> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The half moves the sample to the texel's centre: in a picture 4 wide, x = 0 gives u
            // = 0.125, which is -0.75 along the right axis.
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
            // v runs down the picture while axes.up points up, hence 1 - 2v.
            const glm::vec3 direction = axes.look + axes.right * (2.0f * u - 1.0f) + axes.up * (1.0f - 2.0f * v);
            glm::vec2 uv;
            SkyFaceFor(direction, uv);  // the same face by construction: only its axes differ
            // Takes the nearest texel; the clamp catches a uv of exactly 1, which would land one
            // past the last column.
            const int sx = glm::clamp(static_cast<int>(uv.x * static_cast<float>(width)), 0, width - 1);
            const int sy = glm::clamp(static_cast<int>(uv.y * static_cast<float>(height)), 0, height - 1);
            pixels[static_cast<std::size_t>(y * width + x)] = texture.GetPixel(sx, sy);
        }
    }
    return pixels;
}

// Which sixteenths of the picture (by columns and rows) hold only fully opaque pixels.
std::array<std::uint16_t, 16> OpaqueCells(const Texture& texture) {
    std::array<std::uint16_t, 16> cells{};
    const int width = texture.Width();
    const int height = texture.Height();
    const std::vector<Color32>& pixels = texture.Pixels();
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        // With no usable pixels every bit stays 0, so IsOpaqueWithin answers false instead of
        // reading past the end.
        return cells;
    }
    // Starts with each cell opaque; a single pixel with alpha below 255 is enough to clear its
    // cell's bit.
    cells.fill(0xFFFF);
    for (int y = 0; y < height; ++y) {
        // Scales the pixel row to 0..15: in a picture 64 high, y = 20 falls in row 5.
        const auto row = static_cast<std::size_t>(y * 16 / height);
        for (int x = 0; x < width; ++x) {
            if (pixels[static_cast<std::size_t>(y * width + x)].a != 255) {
                cells[row] = static_cast<std::uint16_t>(cells[row] & ~(1u << (x * 16 / width)));
            }
        }
    }
    return cells;
}

}  // namespace

// Hands back each remaining handle, whether or not its mesh or picture still lives. The device is
// held by reference and so must outlive this cache.
DeviceResourceCache::~DeviceResourceCache() {
    for (const auto& [key, cached] : _meshes) {
        _renderer.ReleaseMesh(cached.handle);
    }
    for (const auto& [key, cached] : _textures) {
        _renderer.ReleaseTexture(cached.handle);
    }
    for (const auto& [key, cached] : _skyFaces) {
        _renderer.ReleaseTexture(cached.handle);
    }
}

MeshHandle DeviceResourceCache::MeshFor(const std::shared_ptr<Mesh>& mesh) {
    if (!mesh) {
        return {};
    }
    // A new address gets a blank entry here, with an empty handle; the reference stays valid while
    // the entry is refilled below.
    CachedMesh& cached = _meshes[mesh.get()];
    // A refused or empty mesh also matches here and returns its empty handle, so it is not tried
    // again until its revision changes.
    if (cached.id == mesh->Id() && cached.revision == mesh->Revision()) {
        return cached.handle;
    }
    _renderer.ReleaseMesh(cached.handle);
    // Id and revision are recorded before the upload, so a failure is remembered too. The source
    // is a weak pointer: the cache must not keep the mesh alive, or ReleaseUnused would never find
    // it expired.
    cached = CachedMesh{mesh, mesh->Id(), mesh->Revision(), {}};
    if (mesh->TriangleCount() == 0) {
        return {};
    }
    // The engine's triangles face out clockwise on screen; the renderer's counter-clockwise.
    std::vector<std::uint32_t> indices(mesh->Indices());
    // Swapping the last two corners turns 0, 1, 2 into 0, 2, 1. It is done on a copy, so the
    // engine's mesh keeps its own order.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        std::swap(indices[i + 1], indices[i + 2]);
    }
    MeshData data;
    data.positions = mesh->Positions();
    data.normals = mesh->Normals();
    data.uvs = mesh->Uvs();
    data.indices32 = indices;
    std::string error;
    cached.handle = _renderer.UploadMesh(data, &error);
    ++_uploads;
    if (!cached.handle) {
        BackendLog(BackendLogLevel::Warning, "[SceneRenderer] Maillage « " + mesh->Name() + " » refusé : " + error);
    }
    return cached.handle;
}

TextureHandle DeviceResourceCache::TextureFor(const std::shared_ptr<Texture>& texture) {
    if (!texture) {
        return {};
    }
    CachedTexture& cached = _textures[texture.get()];
    if (cached.id == texture->Id() && cached.revision == texture->Revision()) {
        return cached.handle;
    }
    // Must be worked out before the id is overwritten below. It tells a new revision of the same
    // picture from another picture at a reused address; only the first may be updated in place.
    const bool sameTexture = cached.id == texture->Id() && cached.handle;
    cached.source = texture;
    cached.id = texture->Id();
    cached.revision = texture->Revision();
    const std::vector<Color32>& pixels = texture->Pixels();
    // all_of is true for an empty list, so a picture without pixels is ruled out first.
    cached.opaque = !pixels.empty() && std::all_of(pixels.begin(), pixels.end(), [](Color32 p) { return p.a == 255; });
    cached.opaqueCells = OpaqueCells(*texture);
    std::string error;
    // Overwrites the existing device texture when the size is unchanged, which keeps its handle.
    // If the size differs or the device declines, control falls through to release and a full
    // upload.
    if (sameTexture && _renderer.TextureSize(cached.handle) == glm::ivec2(texture->Width(), texture->Height()) &&
        _renderer.UpdateTexture(cached.handle, texture->Width(), texture->Height(), Bytes(texture->Pixels()), &error)) {
        ++_uploads;
        return cached.handle;
    }
    _renderer.ReleaseTexture(cached.handle);
    cached.handle = _renderer.UploadTexture(texture->Width(), texture->Height(), Bytes(texture->Pixels()),
                                            SettingsOf(*texture), &error);
    ++_uploads;
    if (!cached.handle) {
        BackendLog(BackendLogLevel::Warning, "[SceneRenderer] Image « " + texture->Name() + " » refusée : " + error);
    }
    return cached.handle;
}

bool DeviceResourceCache::IsOpaque(const std::shared_ptr<Texture>& texture) {
    // TextureFor runs first because it refreshes the entry: the flag read below then belongs to
    // the current revision. A picture the device refused counts as not opaque.
    if (!TextureFor(texture)) {
        return false;
    }
    return _textures[texture.get()].opaque;
}

bool DeviceResourceCache::IsOpaqueWithin(const std::shared_ptr<Texture>& texture, glm::vec2 low, glm::vec2 high) {
    if (!TextureFor(texture)) {
        return false;
    }
    const auto& cells = _textures[texture.get()].opaqueCells;
    // The sixteenth a coordinate falls in: 0.5 gives 8, and 1.0 would give 16 but is held to 15.
    const auto cell = [](float at) { return std::clamp(static_cast<int>(std::floor(at * 16.0f)), 0, 15); };
    // The cells the region touches; a coordinate exactly on a cell's edge touches only the cell inside.
    const int left = cell(std::min(low.x, high.x));
    // Steps just below the far edge, so a region from 0.25 to 0.5 covers cells 4 to 7 and not 8.
    // Taking min and max lets the two corners come in either order, as for a flipped picture.
    const int right = cell(std::nextafter(std::max(low.x, high.x), -1.0f));
    const int top = cell(std::min(low.y, high.y));
    const int bottom = cell(std::nextafter(std::max(low.y, high.y), -1.0f));
    if (std::min(low.x, high.x) < 0.0f || std::max(low.x, high.x) > 1.0f || std::min(low.y, high.y) < 0.0f ||
        std::max(low.y, high.y) > 1.0f) {
        return false;  // repeated or clamped beyond the picture: not worth judging
    }
    // Sets bits left to right inclusive: for 4 to 7 it is 0xFF without 0x0F, so 0xF0. For right =
    // 15 the shift by 16 still fits the unsigned int.
    const auto wanted = static_cast<std::uint16_t>(((1u << (right + 1)) - 1u) & ~((1u << left) - 1u));
    for (int row = top; row <= bottom; ++row) {
        if ((cells[static_cast<std::size_t>(row)] & wanted) != wanted) {
            return false;
        }
    }
    return true;
}

TextureHandle DeviceResourceCache::SkyFaceFor(const std::shared_ptr<Texture>& texture, BlendedSky::Face face) {
    if (!texture) {
        return {};
    }
    // Keyed by picture and face together, since each face turns the pixels its own way; one
    // picture used on two faces is uploaded twice.
    CachedTexture& cached = _skyFaces[FaceKey{texture.get(), face}];
    if (cached.id == texture->Id() && cached.revision == texture->Revision()) {
        return cached.handle;
    }
    // Unlike TextureFor, a new revision always replaces the device texture rather than updating it
    // in place.
    _renderer.ReleaseTexture(cached.handle);
    cached.source = texture;
    cached.id = texture->Id();
    cached.revision = texture->Revision();
    const std::vector<Color32> pixels = ResampleFace(*texture, face);
    // Only the filter is taken from the picture; wrap and mipmaps keep the defaults of
    // TextureSettings.
    TextureSettings settings;
    settings.smooth = texture->Filter() == TextureFilter::Linear;
    std::string error;
    cached.handle = _renderer.UploadTexture(texture->Width(), texture->Height(), Bytes(pixels), settings, &error);
    ++_uploads;
    if (!cached.handle) {
        BackendLog(BackendLogLevel::Warning,
                   "[SceneRenderer] Face de ciel « " + texture->Name() + " » refusée : " + error);
    }
    return cached.handle;
}

void DeviceResourceCache::ReleaseUnused() {
    const std::uint64_t meshes = Mesh::Released();
    const std::uint64_t textures = Texture::Released();
    // Either count changing leads to a sweep of all three maps, as the counts do not say which
    // object went.
    if (meshes == _meshesReleased && textures == _texturesReleased) {
        return;
    }
    _meshesReleased = meshes;
    _texturesReleased = textures;
    std::erase_if(_meshes, [this](const auto& entry) {
        // An entry whose source still lives stays, even if it was not drawn lately. For an expired
        // one the handle is released before the entry goes, since nothing else here remembers it.
        if (!entry.second.source.expired()) return false;
        _renderer.ReleaseMesh(entry.second.handle);
        return true;
    });
    // Generic because the two maps have different keys but the same CachedTexture values.
    const auto releaseExpired = [this](auto& map) {
        std::erase_if(map, [this](const auto& entry) {
            if (!entry.second.source.expired()) return false;
            _renderer.ReleaseTexture(entry.second.handle);
            return true;
        });
    };
    releaseExpired(_textures);
    releaseExpired(_skyFaces);
}

}  // namespace Engine
