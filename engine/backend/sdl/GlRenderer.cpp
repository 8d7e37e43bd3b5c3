// The GL ES 3 render device: the frame's life and its queue of draws, culled and ordered here and
// drawn by the passes of their own files (lit meshes, sky, shadows, the still layer, the opaque
// interface's depth, the veil and the overdraw count, the interface).
#include "engine/backend/sdl/GlRenderer.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include <GLES3/gl3.h>
#include <glm/glm.hpp>

#include "engine/backend/sdl/GlFlatPass.h"
#include "engine/backend/sdl/GlInterfacePass.h"
#include "engine/backend/sdl/GlLitPass.h"
#include "engine/backend/sdl/GlShadowPass.h"
#include "engine/backend/sdl/GlSkyPass.h"
#include "engine/backend/sdl/GlStillLayer.h"
#include "engine/backend/sdl/GlTextureStore.h"
#include "engine/platform/BackendLog.h"
#include "engine/render/ResourceChecks.h"
#include "engine/render/interface/FontFace.h"
#include "engine/render/interface/InterfaceBatch.h"

namespace Engine::Sdl {

namespace {

// Callers may pass a null error when they don't want the reason; the text is then dropped.
void SetError(std::string* error, std::string text) {
    if (error != nullptr) {
        *error = std::move(text);
    }
}

}  // namespace

// Needs a current OpenGL context on the calling thread. The renderer is handed out only once Build
// has succeeded whole; after a failure the half-built one is destroyed here, the reason is logged
// and also given to the caller, and the result is null.
std::unique_ptr<GlRenderer> GlRenderer::Create(const Settings& settings, std::string* error) {
    std::unique_ptr<GlRenderer> renderer(new GlRenderer());
    std::string reason;
    if (!renderer->Build(settings, &reason)) {
        BackendLog(BackendLogLevel::Error, "[GlRenderer] Rendu indisponible : " + reason);
        SetError(error, reason);
        return nullptr;
    }
    BackendLog(BackendLogLevel::Info, "[GlRenderer] " + renderer->_description);
    return renderer;
}

bool GlRenderer::Build(const Settings& settings, std::string* error) {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* device = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (version == nullptr) {
        SetError(error, "aucun contexte OpenGL courant");
        return false;
    }
    _description = std::string(version) + " | " + (device != nullptr ? device : "?");
    const std::string_view name = device != nullptr ? device : "";
    _rasterisesOnCpu = name.find("llvmpipe") != std::string_view::npos ||
                       name.find("softpipe") != std::string_view::npos ||
                       name.find("SwiftShader") != std::string_view::npos;
    if (std::string_view(version).rfind("OpenGL ES 3", 0) != 0) {
        SetError(error, "OpenGL ES 3 attendu, le pilote offre « " + std::string(version) + " »");
        return false;
    }

    _programs = std::make_unique<GlProgramCache>(settings.programCacheFolder, _description);
    _textures = std::make_unique<GlTextureStore>();
    std::string fontError;
    std::unique_ptr<FontFace> font = settings.fontBytes != nullptr
                                         ? FontFace::FromShared(settings.fontBytes, &fontError)
                                         : FontFace::Load(settings.fontPath, &fontError);
    if (font == nullptr) {
        BackendLog(BackendLogLevel::Error, "[GlRenderer] Pas de texte à l'écran : " + fontError);
    }
    // The interface's programs are the first the first frame needs: built here, before the scene's.
    _interfacePass = GlInterfacePass::Create(*_textures, *_programs, error);
    if (_interfacePass == nullptr) {
        return false;
    }
    _interface = std::make_unique<InterfaceBatch>(*this, std::move(font));

    // A jointed part takes three vectors of the vertex stage's uniforms (beside the view's matrix)
    // and two of the pixels' (beside the light's): as many parts to a draw as both hold.
    GLint vertexVectors = 0;
    GLint pixelVectors = 0;
    glGetIntegerv(GL_MAX_VERTEX_UNIFORM_VECTORS, &vertexVectors);
    glGetIntegerv(GL_MAX_FRAGMENT_UNIFORM_VECTORS, &pixelVectors);
    const std::size_t vertexRoom = vertexVectors > 16 ? static_cast<std::size_t>(vertexVectors) - 16 : 240;
    const std::size_t pixelRoom = pixelVectors > 16 ? static_cast<std::size_t>(pixelVectors) - 16 : 208;
    _jointedParts = std::clamp<std::size_t>(std::min(vertexRoom / 3, pixelRoom / 2), 1, MostJointedParts);
    // The room's programs are built at their first draw, after the first frame (the interface's,
    // above, are the only ones that frame needs): the lit variants, the sky's and the shadow's.
    // Meshes without colours read this one for every vertex.
    glVertexAttrib4f(3, 1.0f, 1.0f, 1.0f, 1.0f);

    _lit = std::make_unique<GlLitPass>(*_programs, *_textures, _jointedParts);
    _sky = std::make_unique<GlSkyPass>(*_programs, *_textures);
    _shadow = std::make_unique<GlShadowPass>(*_programs);
    _flat = std::make_unique<GlFlatPass>(*_programs);
    _stillLayer = std::make_unique<GlStillLayer>(*_programs);
    _stillLayer->SetOn(_rasterisesOnCpu);
    return true;
}

GlRenderer::~GlRenderer() = default;

MeshHandle GlRenderer::UploadMesh(const MeshData& mesh, std::string* error) {
    const std::string reason = MeshDataProblem(mesh);
    if (!reason.empty()) {
        BackendLog(BackendLogLevel::Error, "[GlRenderer] " + reason);
        SetError(error, reason);
        return {};
    }
    const MeshShape shape = ShapeOf(mesh);
    return _meshes.Upload(mesh, shape);
}

void GlRenderer::ReleaseMesh(MeshHandle mesh) { _meshes.Release(mesh); }

bool GlRenderer::IsFaceted(MeshHandle mesh) const {
    const GpuMesh* found = _meshes.Find(mesh);
    return found != nullptr && found->faceted;
}

// The store does the checking and uploading; this adds the log line and passes the reason on. The
// handle tests false on failure.
TextureHandle GlRenderer::UploadTexture(int width, int height, std::span<const std::uint8_t> rgba,
                                        TextureSettings settings, std::string* error) {
    std::string reason;
    const TextureHandle texture = _textures->UploadRgba(width, height, rgba, settings, &reason);
    if (!texture) {
        BackendLog(BackendLogLevel::Error, "[GlRenderer] " + reason);
        SetError(error, reason);
    }
    return texture;
}

bool GlRenderer::UpdateTexture(TextureHandle texture, int width, int height, std::span<const std::uint8_t> rgba,
                               std::string* error) {
    std::string reason;
    if (!_textures->UpdateRgba(texture, width, height, rgba, &reason)) {
        BackendLog(BackendLogLevel::Error, "[GlRenderer] " + reason);
        SetError(error, reason);
        return false;
    }
    return true;
}

void GlRenderer::ReleaseTexture(TextureHandle texture) { _textures->Release(texture); }

glm::ivec2 GlRenderer::TextureSize(TextureHandle texture) const { return _textures->Size(texture); }

TextureHandle GlRenderer::AllocateTexture(int width, int height, TextureSettings settings, std::string* error) {
    return _textures->AllocateRgba(width, height, settings, error);
}

TextureHandle GlRenderer::UploadCoverage(int width, int height, std::span<const std::uint8_t> coverage,
                                         std::string* error) {
    return _textures->UploadCoverage(width, height, coverage, error);
}

bool GlRenderer::UpdateTextureRegion(TextureHandle texture, int x, int y, int width, int height,
                                     std::span<const std::uint8_t> rgba, std::string* error) {
    return _textures->UpdateRgbaRegion(texture, x, y, width, height, rgba, error);
}

bool GlRenderer::GrowTexture(TextureHandle texture, int height, std::string* error) {
    return _textures->GrowRgba(texture, height, error);
}

int GlRenderer::MaxTextureSize() const { return _textures->MaxSize(); }

void GlRenderer::BeginFrame(int frameWidth, int frameHeight, glm::vec4 clearColor) {
    _frame.view.SetFrame(frameWidth, frameHeight);
    _frame.statistics = {};
    _opaque.clear();
    _still.clear();
    _frame.occluders.clear();
    _occludersLaid = false;
    _laidAhead = false;
    _palettes.clear();
    _transparent.clear();
    _shadows.clear();
    _skyQueued.reset();
    _skyOpening.reset();
    _frame.clearColor = clearColor;
    _veil = glm::vec4(0.0f);
    _veilDrawn = false;
    _interfaceDrawn = false;
    _frame.currentProgram = 0;
    _lit->MarkStale();
    const bool counting = _flat->Counting() && _flat->PrepareCountTarget(_frame.Width(), _frame.Height());
    glBindFramebuffer(GL_FRAMEBUFFER, counting ? _flat->CountFramebuffer() : 0);
    glViewport(0, 0, _frame.Width(), _frame.Height());
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    glClearDepthf(1.0f);
    if (counting) {
        // Every fragment that passes the depth test (or meets none) adds one to its pixel's stencil.
        glStencilMask(0xFF);
        glClearStencil(0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_ALWAYS, 0, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    } else {
        glDisable(GL_STENCIL_TEST);
        // Cleared when the first thing is drawn: a frame that starts with the still layer's copy
        // needs no clear, and on a CPU rasteriser a clear still pending would make the copy wait.
        _clearPending = true;
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
}

void GlRenderer::ClearIfPending() {
    if (!_clearPending) {
        return;
    }
    _clearPending = false;
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    const glm::vec4 clearColor = _frame.clearColor;
    glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    // The stencil too, though nothing uses it: a depth and stencil buffer cleared whole is one fill.
    glStencilMask(0xFF);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void GlRenderer::SetCamera(const glm::mat4& view, const glm::mat4& projection) {
    DrawQueued();
    _frame.view.SetCamera(view, projection);
    _lit->MarkStale();
}

void GlRenderer::SetLighting(const SceneLighting& lighting) {
    DrawQueued();
    _frame.lighting = lighting;
    _lit->MarkStale();
}

void GlRenderer::SetOccluders(std::span<const PixelRect> occluders) {
    _frame.occluders.assign(occluders.begin(), occluders.end());
}

void GlRenderer::DrawSky(const BlendedSky& sky) { _skyQueued = sky; }

void GlRenderer::SetSkyOpening(glm::vec3 low, glm::vec3 high) {
    _skyOpening.emplace(glm::min(low, high), glm::max(low, high));
}

// Nothing reaches OpenGL here: the mesh is queued and drawn by the next DrawQueued. Alpha alone
// chooses the queue, since transparent surfaces need blending and the opposite sort order.
void GlRenderer::DrawMesh(MeshHandle mesh, const glm::mat4& model, const SurfaceLook& look,
                          std::optional<float> sortDistance) {
    Queue(look.color.a < 1.0f ? _transparent : _opaque, mesh, model, look, sortDistance);
}

// For meshes already in world coordinates, hence the identity matrix. A transparent one can't go
// into the layer, which keeps one colour and depth a pixel, so it joins the ordinary queue. The
// caller's sortDistance is part of what StillLayerMatches compares: a value that changes from
// frame to frame has the layer redrawn each time.
void GlRenderer::DrawStillMesh(MeshHandle mesh, const SurfaceLook& look, float sortDistance) {
    if (look.color.a < 1.0f) {
        DrawMesh(mesh, glm::mat4(1.0f), look, sortDistance);
        return;
    }
    Queue(_still, mesh, glm::mat4(1.0f), look, sortDistance);
}

void GlRenderer::DrawJointedMesh(MeshHandle mesh, std::span<const glm::vec4> places,
                                 std::span<const glm::vec4> finishes, const SurfaceLook& look, glm::vec3 centre,
                                 float radius) {
    const std::size_t parts = places.size() / 3;
    if (parts == 0 || parts > _jointedParts || places.size() != parts * 3 || finishes.size() != parts * 2) {
        return;
    }
    const std::size_t first = _palettes.size();
    const std::size_t queued = _opaque.size();
    Queue(_opaque, mesh, glm::mat4(1.0f), look, std::nullopt, Sphere{centre, radius});
    if (_opaque.size() == queued) {
        return;  // out of view or hidden
    }
    _palettes.insert(_palettes.end(), places.begin(), places.end());
    _palettes.insert(_palettes.end(), finishes.begin(), finishes.end());
    _opaque.back().paletteFirst = static_cast<int>(first);
    _opaque.back().paletteCount = static_cast<int>(parts);
}

void GlRenderer::Queue(std::vector<QueuedMesh>& queue, MeshHandle mesh, const glm::mat4& model, const SurfaceLook& look,
                       std::optional<float> sortDistance, std::optional<Sphere> bounds) {
    const GpuMesh* found = _meshes.Find(mesh);
    if (found == nullptr) {
        return;
    }
    const GpuMesh& gpu = *found;
    const glm::vec3 centre = bounds ? bounds->centre : glm::vec3(model * glm::vec4(gpu.boundsCentre, 1.0f));
    const float scale = std::max(
        {glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])), glm::length(glm::vec3(model[2]))});
    const float radius = bounds ? bounds->radius : gpu.boundsRadius * scale;
    if (_frame.view.OutsideView(centre, radius)) {
        ++_frame.statistics.culledMeshes;
        return;
    }
    if (_frame.view.BehindOccluder(centre, radius, _frame.occluders)) {
        ++_frame.statistics.hiddenMeshes;
        return;
    }
    const float distance = sortDistance ? *sortDistance : _frame.view.Distance(centre);
    queue.push_back({&gpu, mesh.id, model, look, distance, static_cast<int>(queue.size())});
}

void GlRenderer::DrawQueued() {
    if (_opaque.empty() && _still.empty() && _transparent.empty() && _shadows.empty() && !_skyQueued && !_laidAhead) {
        return;
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    const bool laidAhead = _laidAhead;
    bool layered = false;
    if (!_still.empty()) {
        _frame.statistics.stillMeshes += static_cast<int>(_still.size());
        layered = (_clearPending || _laidAhead) && _stillLayer->On() && !_flat->Counting() &&
                  _stillLayer->Draw(_frame, _still, _laidAhead,
                                    [this](const QueuedMesh& draw) { _lit->Draw(_frame, draw, _palettes); });
        if (layered) {
            _clearPending = false;  // the copy and the opaque interface cover the whole frame
        } else {
            // Drawn with the rest, in the same nearest-first order.
            for (const QueuedMesh& draw : _still) {
                _opaque.push_back(draw);
                _opaque.back().order = static_cast<int>(_opaque.size()) - 1;
            }
        }
        _still.clear();
    }
    if (_laidAhead) {
        _laidAhead = false;
        _clearPending = _clearPending || !layered;  // what was laid ahead is not this frame's room
    }
    ClearIfPending();
    if (!_occludersLaid && _opaqueInterfaceFirst) {
        _occludersLaid = true;
        _occluderDepth.Lay(_frame);
    }
    // Sorted in place (a stable sort would take a buffer each frame), ties in the order drawn.
    std::sort(_opaque.begin(), _opaque.end(), [](const QueuedMesh& a, const QueuedMesh& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.order < b.order;
    });
    for (const QueuedMesh& draw : _opaque) {
        _lit->Draw(_frame, draw, _palettes);
    }
    if (_rasterisesOnCpu && !_opaque.empty() && !laidAhead) {
        // Its threads shade the opaque meshes while this one records the rest of the frame. A tiling
        // GPU would store and reload the whole frame for it, so only a CPU rasteriser is told. After
        // a layer laid ahead the threads are busy already: a second start would only have them wait
        // for one another once more, and costs more than it wins.
        glFlush();
    }
    if (_skyQueued) {
        _sky->Draw(_frame, *_skyQueued, _skyOpening);
    }
    for (const QueuedShadow& shadow : _shadows) {
        _shadow->Draw(_frame, shadow.centre, shadow.radius, shadow.opacity);
    }
    std::sort(_transparent.begin(), _transparent.end(), [](const QueuedMesh& a, const QueuedMesh& b) {
        return a.distance != b.distance ? a.distance > b.distance : a.order < b.order;
    });
    for (const QueuedMesh& draw : _transparent) {
        _lit->Draw(_frame, draw, _palettes);
    }
    _opaque.clear();
    _transparent.clear();
    _shadows.clear();
    _skyQueued.reset();
}

void GlRenderer::SetStillLayer(bool on) { _stillLayer->SetOn(on); }

bool GlRenderer::StillLayer() const { return _stillLayer->On(); }

void GlRenderer::LayStillLayerAhead() {
    if (!_stillLayer->On() || !_clearPending || _flat->Counting() || _frame.Width() <= 0 || _frame.Height() <= 0 ||
        !_stillLayer->Fits(_frame)) {
        return;
    }
    _stillLayer->Lay(_frame);
    _clearPending = false;
    _laidAhead = true;
    glFlush();  // the rasteriser's threads start on it now
}

// A shadow with no size or no strength is dropped here, and opacity is held to 1. Shadows are not
// culled or sorted; they are drawn in the order given.
void GlRenderer::DrawBlobShadow(glm::vec3 centre, float radius, float opacity) {
    if (radius > 0.0f && opacity > 0.0f) {
        _shadows.push_back({centre, radius, std::min(opacity, 1.0f)});
    }
}

void GlRenderer::SetVeil(glm::vec4 colour) { _veil = colour; }

// Over the scene, under the interface, once a frame.
void GlRenderer::DrawVeilOnce() {
    if (!_veilDrawn) {
        _veilDrawn = true;
        _flat->DrawVeil(_frame, _veil);
    }
}

void GlRenderer::DrawInterface(const InterfaceDrawList& list, int frameWidth, int frameHeight) {
    DrawQueued();
    ClearIfPending();
    DrawVeilOnce();
    _interfaceDrawn = true;
    _frame.statistics.interfaceQuads += list.recordedQuads;
    const int drawCalls = _interfacePass->Draw(list, frameWidth, frameHeight);
    _frame.statistics.interfaceDrawCalls += drawCalls;
    _frame.statistics.glDraws += drawCalls;
    _frame.currentProgram = 0;
}

void GlRenderer::EndFrame() {
    DrawQueued();
    ClearIfPending();
    if (!_interfaceDrawn) {
        _interface->Flush(_frame.Width(), _frame.Height());  // through DrawInterface, with the veil under it
    }
    DrawVeilOnce();  // a frame without an interface still has its veil
    _interfaceDrawn = false;
    if (_flat->Counting() && _flat->CountFramebuffer() != 0) {
        _frame.statistics.overdraw = _flat->CountShadedPixels(_frame.Width(), _frame.Height());
    }
    _frame.currentProgram = 0;
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}

void GlRenderer::SetOverdrawCounting(bool on) { _flat->SetCounting(on); }

// Blocks until OpenGL has completed all the work sent so far.
void GlRenderer::Finish() const { glFinish(); }

std::uint64_t GlRenderer::InterfaceDigest() const { return _interface->LastFlushDigest(); }

PixelImage GlRenderer::ReadPixels() const {
    const int frameWidth = _frame.Width();
    const int frameHeight = _frame.Height();
    PixelImage image;
    image.width = frameWidth;
    image.height = frameHeight;
    if (frameWidth <= 0 || frameHeight <= 0) {
        return image;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(frameWidth) * 4;
    std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(frameHeight));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, frameWidth, frameHeight, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    image.rgba.resize(bottomUp.size());
    for (int row = 0; row < frameHeight; ++row) {
        std::copy_n(
            bottomUp.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(frameHeight - 1 - row)),
            rowBytes, image.rgba.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(row)));
    }
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) {
        image.rgba[i] = 255;
    }
    return image;
}

}  // namespace Engine::Sdl
