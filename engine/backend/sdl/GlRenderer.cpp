// The 3D passes (sky, lit meshes, blob shadows) and the frame's life; the interface lives in
// GlInterfaceBatch and the textures in GlTextureStore.
#include "engine/backend/sdl/GlRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

#include <GLES3/gl3.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>

#include "engine/backend/sdl/BackendLog.h"
#include "engine/backend/sdl/FontFace.h"
#include "engine/backend/sdl/GlInterfaceBatch.h"
#include "engine/backend/sdl/GlShader.h"
#include "engine/backend/sdl/GlTextureStore.h"

namespace Engine::Sdl {

namespace {

const char* const LitVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec2 vUv;
out vec3 vWorld;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    gl_Position = uViewProjection * world;
}
)";

// Ambient: equator colour at the horizon, towards the sky colour for normals pointing up and the
// ground colour for normals pointing down. Sun: Lambert, plus a Blinn highlight for glossy surfaces.
const char* const LitFragmentShader = R"(#version 300 es
precision highp float;
in vec3 vNormal;
in vec2 vUv;
in vec3 vWorld;
uniform vec4 uColor;
uniform float uGloss;
uniform float uEmission;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientEquator;
uniform vec3 uAmbientGround;
uniform vec3 uCamera;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) {
        n = -n;
    }
    vec3 ambient = n.y >= 0.0 ? mix(uAmbientEquator, uAmbientSky, n.y) : mix(uAmbientEquator, uAmbientGround, -n.y);
    float diffuse = max(dot(n, uToLight), 0.0);
    vec4 base = uColor * texture(uTexture, vUv);
    vec3 lit = base.rgb * (ambient + uLightColor * diffuse);
    if (uGloss > 0.0) {
        vec3 toEye = normalize(uCamera - vWorld);
        vec3 halfway = normalize(uToLight + toEye);
        float highlight = pow(max(dot(n, halfway), 0.0), mix(8.0, 128.0, uGloss)) * uGloss;
        lit += uLightColor * highlight * step(0.0, dot(n, uToLight));
    }
    fragColor = vec4(mix(lit, base.rgb, uEmission), base.a);
}
)";

// The sky cube around the camera, pushed to the far plane (z = w) so anything drawn hides it.
const char* const SkyVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
uniform mat4 uViewProjection;
out vec2 vUv;
void main() {
    vUv = aUv;
    vec4 clip = uViewProjection * vec4(aPosition, 1.0);
    gl_Position = clip.xyww;
}
)";

// Tint is doubled so that the neutral grey (0.5) leaves the faces as painted.
const char* const SkyFragmentShader = R"(#version 300 es
precision highp float;
in vec2 vUv;
uniform sampler2D uFirst;
uniform sampler2D uSecond;
uniform float uBlend;
uniform vec4 uTint;
uniform float uExposure;
out vec4 fragColor;
void main() {
    vec3 sky = mix(texture(uFirst, vUv).rgb, texture(uSecond, vUv).rgb, uBlend);
    fragColor = vec4(sky * uTint.rgb * 2.0 * uExposure, 1.0);
}
)";

const char* const ShadowVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
uniform mat4 uViewProjection;
uniform vec3 uCentre;
uniform float uRadius;
out vec2 vLocal;
void main() {
    vLocal = aCorner;
    gl_Position = uViewProjection * vec4(uCentre + vec3(aCorner.x, 0.0, aCorner.y) * uRadius, 1.0);
}
)";

// Falls smoothly from the centre to nothing at the rim: (1 - r²)².
const char* const ShadowFragmentShader = R"(#version 300 es
precision highp float;
in vec2 vLocal;
uniform float uOpacity;
out vec4 fragColor;
void main() {
    float falloff = clamp(1.0 - dot(vLocal, vLocal), 0.0, 1.0);
    fragColor = vec4(0.0, 0.0, 0.0, uOpacity * falloff * falloff);
}
)";

void SetError(std::string* error, std::string text) {
    if (error != nullptr) {
        *error = std::move(text);
    }
}

struct SkyVertex {
    float x, y, z, u, v;
};

// Four corners per face in strip order (top-left, top-right, bottom-left, bottom-right), each face
// seen from inside: look is where it lies, right and up its image's axes (see BlendedSky).
std::vector<SkyVertex> SkyCube() {
    struct FaceAxes {
        glm::vec3 look, right, up;
    };
    const std::array<FaceAxes, 6> faces = {{
        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},   // Front
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},   // Back
        {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  // Left
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},    // Right
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},    // Up
        {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},  // Down
    }};
    std::vector<SkyVertex> vertices;
    for (const FaceAxes& face : faces) {
        for (const glm::vec2 uv : {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(0, 1), glm::vec2(1, 1)}) {
            const glm::vec3 p = face.look + face.right * (uv.x * 2.0f - 1.0f) + face.up * (1.0f - uv.y * 2.0f);
            vertices.push_back({p.x, p.y, p.z, uv.x, uv.y});
        }
    }
    return vertices;
}

template <typename Index>
bool IndicesInRange(std::span<const Index> indices, std::size_t vertexCount) {
    return std::all_of(indices.begin(), indices.end(),
                       [vertexCount](Index index) { return static_cast<std::size_t>(index) < vertexCount; });
}

}  // namespace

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
    if (std::string_view(version).rfind("OpenGL ES 3", 0) != 0) {
        SetError(error, "OpenGL ES 3 attendu, le pilote offre « " + std::string(version) + " »");
        return false;
    }

    _textures = std::make_unique<GlTextureStore>();
    std::string fontError;
    std::unique_ptr<FontFace> font = FontFace::Load(settings.fontPath, &fontError);
    if (font == nullptr) {
        BackendLog(BackendLogLevel::Error, "[GlRenderer] Pas de texte à l'écran : " + fontError);
    }
    _interface = GlInterfaceBatch::Create(*_textures, std::move(font), error);
    if (_interface == nullptr) {
        return false;
    }

    _lit.program = CompileGlProgram("éclairé", LitVertexShader, LitFragmentShader, error);
    _sky.program = _lit.program != 0 ? CompileGlProgram("ciel", SkyVertexShader, SkyFragmentShader, error) : 0;
    _shadow.program = _sky.program != 0 ? CompileGlProgram("ombre", ShadowVertexShader, ShadowFragmentShader, error) : 0;
    if (_shadow.program == 0) {
        return false;
    }
    const auto location = [](std::uint32_t program, const char* name) { return glGetUniformLocation(program, name); };
    _lit.model = location(_lit.program, "uModel");
    _lit.viewProjection = location(_lit.program, "uViewProjection");
    _lit.normalMatrix = location(_lit.program, "uNormalMatrix");
    _lit.color = location(_lit.program, "uColor");
    _lit.gloss = location(_lit.program, "uGloss");
    _lit.emission = location(_lit.program, "uEmission");
    _lit.toLight = location(_lit.program, "uToLight");
    _lit.lightColor = location(_lit.program, "uLightColor");
    _lit.ambientSky = location(_lit.program, "uAmbientSky");
    _lit.ambientEquator = location(_lit.program, "uAmbientEquator");
    _lit.ambientGround = location(_lit.program, "uAmbientGround");
    _lit.camera = location(_lit.program, "uCamera");
    glUseProgram(_lit.program);
    glUniform1i(location(_lit.program, "uTexture"), 0);

    _sky.viewProjection = location(_sky.program, "uViewProjection");
    _sky.blend = location(_sky.program, "uBlend");
    _sky.tint = location(_sky.program, "uTint");
    _sky.exposure = location(_sky.program, "uExposure");
    glUseProgram(_sky.program);
    glUniform1i(location(_sky.program, "uFirst"), 0);
    glUniform1i(location(_sky.program, "uSecond"), 1);

    _shadow.viewProjection = location(_shadow.program, "uViewProjection");
    _shadow.centre = location(_shadow.program, "uCentre");
    _shadow.radius = location(_shadow.program, "uRadius");
    _shadow.opacity = location(_shadow.program, "uOpacity");
    glUseProgram(0);

    const std::vector<SkyVertex> sky = SkyCube();
    glGenVertexArrays(1, &_skyVertexArray);
    glGenBuffers(1, &_skyVertexBuffer);
    glBindVertexArray(_skyVertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _skyVertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sky.size() * sizeof(SkyVertex)), sky.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SkyVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(SkyVertex), reinterpret_cast<const void*>(3 * sizeof(float)));

    const float corners[] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};
    glGenVertexArrays(1, &_shadowVertexArray);
    glGenBuffers(1, &_shadowVertexBuffer);
    glBindVertexArray(_shadowVertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _shadowVertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);
    return true;
}

GlRenderer::~GlRenderer() {
    for (auto& [id, mesh] : _meshes) {
        glDeleteVertexArrays(1, &mesh.vertexArray);
        glDeleteBuffers(1, &mesh.vertexBuffer);
        glDeleteBuffers(1, &mesh.indexBuffer);
    }
    glDeleteVertexArrays(1, &_skyVertexArray);
    glDeleteBuffers(1, &_skyVertexBuffer);
    glDeleteVertexArrays(1, &_shadowVertexArray);
    glDeleteBuffers(1, &_shadowVertexBuffer);
    for (std::uint32_t program : {_lit.program, _sky.program, _shadow.program}) {
        if (program != 0) {
            glDeleteProgram(program);
        }
    }
    _interface.reset();  // before the textures its atlases live in
}

MeshHandle GlRenderer::UploadMesh(const MeshData& mesh, std::string* error) {
    const std::size_t vertexCount = mesh.positions.size();
    const std::size_t indexCount = !mesh.indices32.empty() ? mesh.indices32.size() : mesh.indices16.size();
    std::string reason;
    if (vertexCount == 0) {
        reason = "maillage sans sommets";
    } else if (mesh.normals.size() != vertexCount) {
        reason = "maillage : " + std::to_string(mesh.normals.size()) + " normales pour " + std::to_string(vertexCount) +
                 " sommets";
    } else if (!mesh.uvs.empty() && mesh.uvs.size() != vertexCount) {
        reason = "maillage : " + std::to_string(mesh.uvs.size()) + " coordonnées de texture pour " +
                 std::to_string(vertexCount) + " sommets";
    } else if (mesh.indices32.empty() == mesh.indices16.empty()) {
        reason = "maillage : une seule liste d'indices attendue (16 ou 32 bits)";
    } else if (indexCount % 3 != 0) {
        reason = "maillage : " + std::to_string(indexCount) + " indices, pas un multiple de trois";
    } else if (indexCount > static_cast<std::size_t>(INT32_MAX) ||
               !(mesh.indices32.empty() ? IndicesInRange(mesh.indices16, vertexCount)
                                        : IndicesInRange(mesh.indices32, vertexCount))) {
        reason = "maillage : un indice dépasse le dernier des " + std::to_string(vertexCount) + " sommets";
    }
    if (!reason.empty()) {
        BackendLog(BackendLogLevel::Error, "[GlRenderer] " + reason);
        SetError(error, reason);
        return {};
    }

    std::vector<float> interleaved;
    interleaved.reserve(vertexCount * 8);
    for (std::size_t i = 0; i < vertexCount; ++i) {
        const glm::vec3& p = mesh.positions[i];
        const glm::vec3& n = mesh.normals[i];
        const glm::vec2 uv = mesh.uvs.empty() ? glm::vec2(0.0f) : mesh.uvs[i];
        interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
    }
    GpuMesh gpu;
    glGenVertexArrays(1, &gpu.vertexArray);
    glGenBuffers(1, &gpu.vertexBuffer);
    glGenBuffers(1, &gpu.indexBuffer);
    glBindVertexArray(gpu.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)), interleaved.data(),
                 GL_STATIC_DRAW);
    constexpr GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    if (!mesh.indices32.empty()) {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices32.size_bytes()), mesh.indices32.data(),
                     GL_STATIC_DRAW);
        gpu.indexType = GL_UNSIGNED_INT;
    } else {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices16.size_bytes()), mesh.indices16.data(),
                     GL_STATIC_DRAW);
        gpu.indexType = GL_UNSIGNED_SHORT;
    }
    glBindVertexArray(0);
    gpu.indexCount = static_cast<int>(indexCount);
    const std::uint32_t id = _nextMeshId++;
    _meshes.emplace(id, gpu);
    return MeshHandle{id};
}

void GlRenderer::ReleaseMesh(MeshHandle mesh) {
    const auto found = _meshes.find(mesh.id);
    if (found == _meshes.end()) {
        return;
    }
    glDeleteVertexArrays(1, &found->second.vertexArray);
    glDeleteBuffers(1, &found->second.vertexBuffer);
    glDeleteBuffers(1, &found->second.indexBuffer);
    _meshes.erase(found);
}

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

void GlRenderer::UseProgram(std::uint32_t program) {
    if (_currentProgram != program) {
        glUseProgram(program);
        _currentProgram = program;
    }
}

void GlRenderer::BeginFrame(int frameWidth, int frameHeight, glm::vec4 clearColor) {
    _frameWidth = std::max(frameWidth, 0);
    _frameHeight = std::max(frameHeight, 0);
    _statistics = {};
    _currentProgram = 0;
    _litUniformsStale = true;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, _frameWidth, _frameHeight);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    glClearDepthf(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
}

void GlRenderer::SetCamera(const glm::mat4& view, const glm::mat4& projection) {
    _view = view;
    _projection = projection;
    _viewProjection = projection * view;
    _cameraPosition = glm::vec3(glm::inverse(view)[3]);
    _litUniformsStale = true;
}

void GlRenderer::SetLighting(const SceneLighting& lighting) {
    _lighting = lighting;
    _litUniformsStale = true;
}

void GlRenderer::ApplyLitFrameUniforms() {
    glUniformMatrix4fv(_lit.viewProjection, 1, GL_FALSE, glm::value_ptr(_viewProjection));
    const float length = glm::length(_lighting.lightDirection);
    const glm::vec3 toLight = length > 1e-6f ? -_lighting.lightDirection / length : glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::vec3 light = _lighting.lightColor * std::max(_lighting.lightIntensity, 0.0f);
    glUniform3fv(_lit.toLight, 1, glm::value_ptr(toLight));
    glUniform3fv(_lit.lightColor, 1, glm::value_ptr(light));
    glUniform3fv(_lit.ambientSky, 1, glm::value_ptr(_lighting.ambientSky));
    glUniform3fv(_lit.ambientEquator, 1, glm::value_ptr(_lighting.ambientEquator));
    glUniform3fv(_lit.ambientGround, 1, glm::value_ptr(_lighting.ambientGround));
    glUniform3fv(_lit.camera, 1, glm::value_ptr(_cameraPosition));
    _litUniformsStale = false;
}

void GlRenderer::DrawSky(const BlendedSky& sky) {
    UseProgram(_sky.program);
    const glm::mat4 turn = glm::rotate(glm::mat4(1.0f), glm::radians(sky.rotationDegrees), glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::mat4 viewProjection = _projection * glm::mat4(glm::mat3(_view)) * turn;
    glUniformMatrix4fv(_sky.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform1f(_sky.blend, std::clamp(sky.blend, 0.0f, 1.0f));
    glUniform4fv(_sky.tint, 1, glm::value_ptr(sky.tint));
    glUniform1f(_sky.exposure, std::max(sky.exposure, 0.0f));
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glBindVertexArray(_skyVertexArray);
    for (int face = 0; face < 6; ++face) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, _textures->GlName(sky.first[static_cast<std::size_t>(face)]));
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, _textures->GlName(sky.second[static_cast<std::size_t>(face)]));
        glDrawArrays(GL_TRIANGLE_STRIP, face * 4, 4);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

void GlRenderer::DrawMesh(MeshHandle mesh, const glm::mat4& model, const SurfaceLook& look) {
    const auto found = _meshes.find(mesh.id);
    if (found == _meshes.end()) {
        return;
    }
    const GpuMesh& gpu = found->second;
    UseProgram(_lit.program);
    if (_litUniformsStale) {
        ApplyLitFrameUniforms();
    }
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    glUniformMatrix4fv(_lit.model, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(_lit.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform4fv(_lit.color, 1, glm::value_ptr(look.color));
    glUniform1f(_lit.gloss, std::clamp(look.gloss, 0.0f, 1.0f));
    glUniform1f(_lit.emission, std::clamp(look.emission, 0.0f, 1.0f));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _textures->GlName(look.texture));
    if (look.twoSided) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
    }
    const bool transparent = look.color.a < 1.0f;
    if (transparent) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    glBindVertexArray(gpu.vertexArray);
    glDrawElements(GL_TRIANGLES, gpu.indexCount, gpu.indexType, nullptr);
    glBindVertexArray(0);
    if (transparent) {
        glDepthMask(GL_TRUE);
    }
    ++_statistics.meshDraws;
    _statistics.triangles += gpu.indexCount / 3;
}

void GlRenderer::DrawBlobShadow(glm::vec3 centre, float radius, float opacity) {
    if (!(radius > 0.0f) || !(opacity > 0.0f)) {
        return;
    }
    UseProgram(_shadow.program);
    glUniformMatrix4fv(_shadow.viewProjection, 1, GL_FALSE, glm::value_ptr(_viewProjection));
    glUniform3fv(_shadow.centre, 1, glm::value_ptr(centre));
    glUniform1f(_shadow.radius, radius);
    glUniform1f(_shadow.opacity, std::min(opacity, 1.0f));
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glDepthMask(GL_FALSE);
    // Pulled towards the camera so the floor it lies on never wins the depth test.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-2.0f, -4.0f);
    glBindVertexArray(_shadowVertexArray);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
}

void GlRenderer::EndFrame() {
    _statistics.interfaceQuads = _interface->QuadCount();
    _interface->Flush(_frameWidth, _frameHeight);
    _statistics.interfaceDrawCalls = _interface->LastFlushDrawCalls();
    _currentProgram = 0;
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}

PixelImage GlRenderer::ReadPixels() const {
    PixelImage image;
    image.width = _frameWidth;
    image.height = _frameHeight;
    if (_frameWidth <= 0 || _frameHeight <= 0) {
        return image;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(_frameWidth) * 4;
    std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(_frameHeight));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _frameWidth, _frameHeight, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    image.rgba.resize(bottomUp.size());
    for (int row = 0; row < _frameHeight; ++row) {
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(_frameHeight - 1 - row)),
                    rowBytes, image.rgba.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(row)));
    }
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) {
        image.rgba[i] = 255;
    }
    return image;
}

}  // namespace Engine::Sdl
