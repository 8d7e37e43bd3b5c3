/*
 * Keeps the books of a render device without drawing anything: uploads are checked and reduced to
 * small records under fresh ids, and draw calls go into a frame log with running statistics.
 * BeginFrame wipes the log and the counts, so camera, occluders and draws belong after it.
 * SetCamera and SetOccluders feed the culling in Shows and affect only the mesh draws that follow
 * them. A mesh draw finds its record, passes Shows and only then is logged and counted; blob
 * shadows and interface lists skip that test. Uploads and texture changes that fail return an
 * empty handle or false, with an optional error text.
 */
#include "engine/render/NullRenderDevice.h"

#include <algorithm>
#include <utility>

#include <glm/glm.hpp>

#include "engine/render/ResourceChecks.h"

namespace Engine {

namespace {

// Callers may pass null when they do not want the reason, so errors go through here.
void SetError(std::string* error, std::string text) {
    if (error != nullptr) {
        *error = std::move(text);
    }
}

}  // namespace

// A refused mesh takes no id and is not counted as an upload. Of an accepted one only the shape
// stays, not the vertices.
MeshHandle NullRenderDevice::UploadMesh(const MeshData& mesh, std::string* error) {
    std::string problem = MeshDataProblem(mesh);
    if (!problem.empty()) {
        SetError(error, std::move(problem));
        return {};
    }
    const MeshShape shape = ShapeOf(mesh);
    const std::uint32_t id = _nextMesh++;
    _meshes.emplace(id, MeshRecord{shape.boundsCentre, shape.boundsRadius, static_cast<int>(mesh.positions.size()),
                                   shape.indexCount / 3, shape.faceted, shape.painted, shape.jointed});
    ++_meshUploads;
    return MeshHandle{id};
}

// UploadMesh counts ids upwards and does not hand a released one out again, so draws with an old
// handle find no record and are skipped.
void NullRenderDevice::ReleaseMesh(MeshHandle mesh) { _meshes.erase(mesh.id); }

bool NullRenderDevice::IsFaceted(MeshHandle mesh) const {
    const MeshRecord* record = FindMesh(mesh);
    return record != nullptr && record->faceted;
}

// Points into the device's own table: use it within the call and do not hold it past a
// ReleaseMesh.
const NullRenderDevice::MeshRecord* NullRenderDevice::FindMesh(MeshHandle mesh) const {
    const auto found = _meshes.find(mesh.id);
    return found == _meshes.end() ? nullptr : &found->second;
}

// Expects a size already checked by its caller. `coverage` marks one byte per pixel, which
// UpdateTexture needs to tell from RGBA.
TextureHandle NullRenderDevice::KeepTexture(int width, int height, bool coverage) {
    const std::uint32_t id = _nextTexture++;
    _textures.emplace(id, TextureRecord{{width, height}, coverage});
    ++_textureUploads;
    return TextureHandle{id};
}

TextureHandle NullRenderDevice::UploadTexture(int width, int height, std::span<const std::uint8_t> rgba,
                                              TextureSettings, std::string* error) {
    // Four bytes per pixel are expected, so a 16 by 8 picture brings 512. Only the size is kept
    // afterwards.
    std::string problem = TextureDataProblem(width, height, rgba.size(), 4, MaxTextureSize());
    if (!problem.empty()) {
        SetError(error, std::move(problem));
        return {};
    }
    return KeepTexture(width, height, false);
}

bool NullRenderDevice::UpdateTexture(TextureHandle texture, int width, int height, std::span<const std::uint8_t> rgba,
                                     std::string* error) {
    const auto found = _textures.find(texture.id);
    // A coverage texture is refused like an unknown one, since the data brought here has four
    // bytes per pixel.
    if (found == _textures.end() || found->second.coverage) {
        SetError(error, "texture inconnue : " + std::to_string(texture.id));
        return false;
    }
    std::string problem = TextureDataProblem(width, height, rgba.size(), 4, MaxTextureSize());
    if (!problem.empty()) {
        SetError(error, std::move(problem));
        return false;
    }
    // The handle stays the same while the size may change. Uploads are not counted here, only new
    // textures in KeepTexture.
    found->second.size = {width, height};
    return true;
}

void NullRenderDevice::ReleaseTexture(TextureHandle texture) { _textures.erase(texture.id); }

glm::ivec2 NullRenderDevice::TextureSize(TextureHandle texture) const {
    const auto found = _textures.find(texture.id);
    return found == _textures.end() ? glm::ivec2(0) : found->second.size;
}

TextureHandle NullRenderDevice::AllocateTexture(int width, int height, TextureSettings, std::string* error) {
    // No pixels are given, so the byte count is made to match the size and only the size itself is
    // judged. Negative sides are raised to 0 first, as the cast to an unsigned type would make
    // them huge.
    const std::size_t bytes =
        static_cast<std::size_t>(std::max(width, 0)) * static_cast<std::size_t>(std::max(height, 0)) * 4;
    std::string problem = TextureDataProblem(width, height, bytes, 4, MaxTextureSize());
    if (!problem.empty()) {
        SetError(error, std::move(problem));
        return {};
    }
    return KeepTexture(width, height, false);
}

TextureHandle NullRenderDevice::UploadCoverage(int width, int height, std::span<const std::uint8_t> coverage,
                                               std::string* error) {
    // One byte per pixel here, against four for the RGBA uploads.
    std::string problem = TextureDataProblem(width, height, coverage.size(), 1, MaxTextureSize());
    if (!problem.empty()) {
        SetError(error, std::move(problem));
        return {};
    }
    return KeepTexture(width, height, true);
}

bool NullRenderDevice::UpdateTextureRegion(TextureHandle texture, int x, int y, int width, int height,
                                           std::span<const std::uint8_t> rgba, std::string* error) {
    const glm::ivec2 size = TextureSize(texture);
    // An unknown texture has size (0, 0), so this test refuses it too. On a texture 64 wide, x =
    // 60 takes a width of 4 but not 5.
    if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > size.x || y + height > size.y) {
        SetError(error, "région de texture hors limites");
        return false;
    }
    if (rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        SetError(error, "région de texture : taille des données fausse");
        return false;
    }
    return true;
}

bool NullRenderDevice::GrowTexture(TextureHandle texture, int height, std::string* error) {
    const auto found = _textures.find(texture.id);
    // Only the height changes. The present height is accepted and changes nothing; a smaller one
    // is refused.
    if (found == _textures.end() || height < found->second.size.y || height > MaxTextureSize()) {
        SetError(error, "texture non agrandie");
        return false;
    }
    found->second.size.y = height;
    return true;
}

void NullRenderDevice::BeginFrame(int frameWidth, int frameHeight, glm::vec4 clearColor) {
    // Clears the occluders, camera and sky opening of the last frame as well, so they have to be
    // set again for each frame.
    _frame = {};
    _frame.size = {std::max(frameWidth, 0), std::max(frameHeight, 0)};
    _frame.clearColor = clearColor;
    _statistics = {};
    _view.SetFrame(frameWidth, frameHeight);
}

// Bumps a counter whenever it refuses, so call it once per draw. The view is tested first: a mesh
// both outside it and behind an occluder counts as culled, not as hidden.
bool NullRenderDevice::Shows(glm::vec3 centre, float radius) {
    if (_view.OutsideView(centre, radius)) {
        ++_statistics.culledMeshes;
        return false;
    }
    if (_view.BehindOccluder(centre, radius, _frame.occluders)) {
        ++_statistics.hiddenMeshes;
        return false;
    }
    return true;
}

void NullRenderDevice::SetCamera(const glm::mat4& view, const glm::mat4& projection) {
    _frame.view = view;
    _frame.projection = projection;
    _frame.cameraSet = true;
    _view.SetCamera(view, projection);
}

void NullRenderDevice::SetOccluders(std::span<const PixelRect> occluders) {
    // Copied, because the span's memory belongs to the caller and Shows reads the list at later
    // draws.
    _frame.occluders.assign(occluders.begin(), occluders.end());
}

void NullRenderDevice::SetSkyOpening(glm::vec3 low, glm::vec3 high) {
    // The corners may come in any order; they are sorted on each axis.
    _frame.skyOpening.emplace(glm::min(low, high), glm::max(low, high));
}

void NullRenderDevice::DrawMesh(MeshHandle mesh, const glm::mat4& model, const SurfaceLook& look,
                                std::optional<float> sortDistance) {
    const MeshRecord* record = FindMesh(mesh);
    if (record == nullptr) {
        return;  // as the real device: an unknown handle draws nothing
    }
    // The longest axis of the model matrix scales the sphere, so that it still encloses an
    // unevenly stretched mesh: axes of length 1, 3 and 2 turn radius 0.5 into 1.5.
    const float scale = std::max(
        {glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])), glm::length(glm::vec3(model[2]))});
    if (!Shows(glm::vec3(model * glm::vec4(record->boundsCentre, 1.0f)), record->boundsRadius * scale)) {
        return;
    }
    Draw draw;
    draw.kind = DrawKind::Mesh;
    draw.mesh = mesh;
    draw.model = model;
    draw.look = look;
    draw.sortDistance = sortDistance;
    _frame.draws.push_back(draw);
    ++_statistics.meshDraws;
    _statistics.triangles += record->triangles;
}

void NullRenderDevice::DrawStillMesh(MeshHandle mesh, const SurfaceLook& look, float sortDistance) {
    const MeshRecord* record = FindMesh(mesh);
    // There is no model matrix, so the bounds from the upload are taken as world space as they
    // are.
    if (record == nullptr || !Shows(record->boundsCentre, record->boundsRadius)) {
        return;
    }
    Draw draw;
    draw.kind = DrawKind::StillMesh;
    draw.mesh = mesh;
    draw.look = look;
    draw.sortDistance = sortDistance;
    _frame.draws.push_back(draw);
    ++_statistics.meshDraws;
    ++_statistics.stillMeshes;
    _statistics.triangles += record->triangles;
}

void NullRenderDevice::DrawJointedMesh(MeshHandle mesh, std::span<const glm::vec4> places,
                                       std::span<const glm::vec4> finishes, const SurfaceLook& look, glm::vec3 centre,
                                       float radius) {
    // Each part takes three vectors in `places` and two in `finishes`: 10 parts need 30 and 20.
    // The division rounds down, so 31 places also give 10 parts and are caught by the comparison
    // with parts * 3. Shows comes last, so a palette that does not fit is not counted as culled.
    const std::size_t parts = places.size() / 3;
    const MeshRecord* record = FindMesh(mesh);
    // Refused as the real device refuses it: a palette that does not fit draws nothing.
    if (record == nullptr || parts == 0 || parts > jointedParts || places.size() != parts * 3 ||
        finishes.size() != parts * 2 || !Shows(centre, radius)) {
        return;
    }
    Draw draw;
    draw.kind = DrawKind::JointedMesh;
    draw.mesh = mesh;
    draw.look = look;
    draw.parts = static_cast<int>(parts);
    draw.centre = centre;
    draw.radius = radius;
    _frame.draws.push_back(draw);
    ++_statistics.meshDraws;
    _statistics.triangles += record->triangles;
}

// Logged without a culling test, and left out of the mesh and triangle counts.
void NullRenderDevice::DrawBlobShadow(glm::vec3 centre, float radius, float opacity) {
    Draw draw;
    draw.kind = DrawKind::BlobShadow;
    draw.centre = centre;
    draw.radius = radius;
    draw.opacity = opacity;
    _frame.draws.push_back(draw);
}

void NullRenderDevice::DrawInterface(const InterfaceDrawList& list, int, int) {
    ++_frame.interfaceLists;
    // Four vertices make a quad. The sums add up over all lists drawn in the frame.
    _frame.interfaceQuads += static_cast<int>(list.vertices.size() / 4);
    _frame.interfaceRanges += static_cast<int>(list.ranges.size());
    _statistics.interfaceQuads += list.recordedQuads;  // as the GL device counts them: before hiding
    _statistics.interfaceDrawCalls += static_cast<int>(list.ranges.size());
}

void NullRenderDevice::EndFrame() {
    // The log and statistics stay readable until the next BeginFrame clears them.
    _frame.ended = true;
    ++_framesEnded;
}

}  // namespace Engine
