// The 3D passes (sky, lit meshes, blob shadows) and the frame's life; the interface lives in
// InterfaceBatch and the textures in GlTextureStore.
#include "engine/backend/sdl/GlRenderer.h"
#include "engine/render/ShowsWithin.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

#include <GLES3/gl3.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>

#include "engine/platform/BackendLog.h"
#include "engine/render/interface/FontFace.h"
#include "engine/render/interface/InterfaceBatch.h"
#include "engine/backend/sdl/GlInterfacePass.h"
#include "engine/render/ResourceChecks.h"
#include "engine/backend/sdl/GlShader.h"
#include "engine/backend/sdl/GlTextureStore.h"

namespace Engine::Sdl {

namespace {

// The lit program comes in variants (with or without a texture, with or without a highlight, with
// or without a colour per vertex), so plain surfaces, most of the screen, pay for none of them: on a
// CPU rasteriser an unused branch still costs its full price. Each variant is built the first time a
// draw needs it. A faceted plain surface (walls, floor, sharp boxes: each triangle's normals
// alike) has the same light all over each triangle, so its FLAT variant lights the vertices and
// leaves its pixels nothing to work out: the same picture for a fraction of the cost.
// The light's uniforms and arithmetic, in whichever stage lights (LIGHTS_HERE): the vertices of a
// FLAT surface, the pixels of any other.
const char* const LitLighting = R"(
#if LIGHTS_HERE
uniform vec4 uColor;
uniform float uEmission;
uniform vec3 uGlow;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientEquator;
uniform vec3 uAmbientGround;
uniform float uKnee;
// Ambient: the equator colour at the horizon, moving to the sky colour as the normal turns up and
// to the ground colour as it turns down.
vec3 Ambient(vec3 n) {
    return uAmbientEquator + (uAmbientSky - uAmbientEquator) * max(n.y, 0.0) + (uAmbientGround - uAmbientEquator) * max(-n.y, 0.0);
}
// Past the knee the brightest channel eases towards 1 and the others follow it, so a surface in
// full sun keeps its hue instead of clipping to yellow or white (a knee of 1 or more: no easing);
// then the surface's own light.
vec4 Finished(vec3 lit, vec4 base, float emission, vec3 glow) {
    float peak = max(lit.r, max(lit.g, lit.b));
    float eased = peak <= uKnee ? peak : uKnee + (1.0 - uKnee) * (1.0 - exp((uKnee - peak) / max(1.0 - uKnee, 1e-4)));
    lit *= eased / max(peak, 1e-4);
    return vec4(mix(lit, base.rgb, emission) + glow, base.a);
}
#endif
)";

const char* const LitVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;  // white where the mesh has no colours
#if JOINTED
// Each part's rows of its local-to-world matrix; its colour and finish are its pixels' business.
layout(location = 4) in float aPart;
uniform vec4 uPlaces[JOINTED_PARTS * 3];
#else
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
#endif
uniform mat4 uViewProjection;
#if FLAT
out vec4 vColor;
#else
out vec3 vNormal;
#if PAINTED
out vec4 vPaint;
#endif
#endif
#if TEXTURED
out vec2 vUv;
#endif
#if JOINTED
// The part rides with the place: alike at a triangle's three corners, it comes through whole, and
// every output a vertex has costs a CPU rasteriser's setup of each triangle.
out vec4 vWorld;
#elif GLOSSY
out vec3 vWorld;
#endif
void main() {
#if JOINTED
    int at = int(aPart + 0.5) * 3;
    vec4 local = vec4(aPosition, 1.0);
    vec4 world = vec4(dot(uPlaces[at], local), dot(uPlaces[at + 1], local), dot(uPlaces[at + 2], local), 1.0);
    // The cofactors turn normals as the inverse transpose does, up to the determinant's size; its
    // sign keeps a mirrored part's normals pointing out.
    vec3 c0 = vec3(uPlaces[at].x, uPlaces[at + 1].x, uPlaces[at + 2].x);
    vec3 c1 = vec3(uPlaces[at].y, uPlaces[at + 1].y, uPlaces[at + 2].y);
    vec3 c2 = vec3(uPlaces[at].z, uPlaces[at + 1].z, uPlaces[at + 2].z);
    vec3 turned = (cross(c1, c2) * aNormal.x + cross(c2, c0) * aNormal.y + cross(c0, c1) * aNormal.z) *
                  (dot(c0, cross(c1, c2)) < 0.0 ? -1.0 : 1.0);
    vWorld = vec4(world.xyz, aPart);
#else
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 turned = uNormalMatrix * aNormal;
#if GLOSSY
    vWorld = world.xyz;
#endif
#endif
#if FLAT
    // Only ever drawn with back faces culled: the normal faces the camera as given.
    vec3 n = normalize(turned);
    vec4 base = uColor * aColor;
    vColor = Finished(base.rgb * (Ambient(n) + uLightColor * max(dot(n, uToLight), 0.0)), base, uEmission, uGlow);
#else
    vNormal = turned;
#if PAINTED
    vPaint = aColor;
#endif
#endif
#if TEXTURED
    vUv = aUv;
#endif
    gl_Position = uViewProjection * world;
}
)";

// Sun: Lambert, plus a Blinn highlight on glossy surfaces.
const char* const LitFragmentShader = R"(
#if FLAT
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
#else
in vec3 vNormal;
#if PAINTED
in vec4 vPaint;
#endif
#if TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
#if JOINTED
// Each part's colour and emission, then its glow and gloss.
in vec4 vWorld;
uniform vec4 uFinishes[JOINTED_PARTS * 2];
#elif GLOSSY
in vec3 vWorld;
#endif
#if GLOSSY
uniform float uGloss;
uniform vec3 uCamera;
#endif
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal) * (gl_FrontFacing ? 1.0 : -1.0);
    float facing = dot(n, uToLight);
#if TEXTURED
    vec4 base = uColor * texture(uTexture, vUv);
#else
    vec4 base = uColor;
#endif
#if PAINTED
    base *= vPaint;
#endif
#if JOINTED
    int at = int(vWorld.w + 0.5) * 2;
    vec4 paint = uFinishes[at];
    vec4 sheen = uFinishes[at + 1];
    base *= vec4(paint.rgb, 1.0);
#define EMISSION paint.a
#define GLOW sheen.rgb
#define GLOSS sheen.a
#else
#define EMISSION uEmission
#define GLOW uGlow
#define GLOSS uGloss
#endif
    vec3 lit = base.rgb * (Ambient(n) + uLightColor * max(facing, 0.0));
#if GLOSSY
    vec3 halfway = normalize(uToLight + normalize(uCamera - vWorld.xyz));
    lit += uLightColor * (pow(max(dot(n, halfway), 0.0), mix(8.0, 128.0, GLOSS)) * GLOSS * step(0.0, facing));
#endif
    fragColor = Finished(lit, base, EMISSION, GLOW);
}
#endif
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

// Corners given in clip space: the overdraw count's full-frame quad, the still layer's rectangles.
const char* const CornerVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
void main() {
    gl_Position = vec4(aCorner, 0.0, 1.0);
}
)";

// The opaque interface's areas laid into the depth buffer ahead of the scene: at the near plane, so
// nothing of the room passes the depth test there, and with no colour, so nothing is shaded.
const char* const NearCornerVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
void main() {
    gl_Position = vec4(aCorner, -1.0, 1.0);
}
)";

const char* const DepthOnlyFragmentShader = R"(#version 300 es
void main() {
}
)";

// The overdraw count's read-out: a full-frame quad of one flat colour.

const char* const CountFragmentShader = R"(#version 300 es
precision highp float;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
    fragColor = uColor;
}
)";

// The still layer laid into the frame, each pixel taking the layer's colour and depth, so the copy
// is shaded by the rasteriser's threads like any draw: rectangles around the opaque interface, which
// is painted over the rest.
const char* const LayerFragmentShader = R"(#version 300 es
precision highp float;
uniform sampler2D uColour;
uniform highp sampler2D uDepth;
out vec4 fragColor;
void main() {
    ivec2 at = ivec2(gl_FragCoord.xy);
    fragColor = texelFetch(uColour, at, 0);
    gl_FragDepth = texelFetch(uDepth, at, 0).r;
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
    const std::string_view name = device != nullptr ? device : "";
    _rasterisesOnCpu = name.find("llvmpipe") != std::string_view::npos || name.find("softpipe") != std::string_view::npos ||
                       name.find("SwiftShader") != std::string_view::npos;
    _stillLayerOn = _rasterisesOnCpu;
    if (std::string_view(version).rfind("OpenGL ES 3", 0) != 0) {
        SetError(error, "OpenGL ES 3 attendu, le pilote offre « " + std::string(version) + " »");
        return false;
    }

    _programs = std::make_unique<GlProgramCache>(settings.programCacheFolder, _description);
    _textures = std::make_unique<GlTextureStore>();
    std::string fontError;
    std::unique_ptr<FontFace> font = settings.fontBytes != nullptr ? FontFace::FromShared(settings.fontBytes, &fontError)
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

    const std::vector<SkyVertex> sky = SkyCube();
    for (std::size_t i = 0; i < sky.size(); ++i) {
        _skyCorners[i / 4][i % 4] = {sky[i].x, sky[i].y, sky[i].z};
    }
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

bool GlRenderer::BuildLit(std::size_t variant, std::string* error) {
    LitProgram& lit = _lit[variant];
    if (lit.program != 0) {
        return true;
    }
    if (lit.failed) {
        return false;
    }
    const auto flag = [variant](std::size_t bit) { return (variant & bit) != 0 ? "1" : "0"; };
    const std::string defines = std::string("#version 300 es\n#define TEXTURED ") + flag(LitTextured) + "\n#define GLOSSY " +
                                flag(LitGlossy) + "\n#define FLAT " + flag(LitFlat) + "\n#define PAINTED " +
                                flag(LitPainted) + "\n#define JOINTED " + flag(LitJointed) + "\n#define JOINTED_PARTS " +
                                std::to_string(_jointedParts) + "\n";
    std::string reason;
    const std::string vertex = defines + "#define LIGHTS_HERE FLAT\n" + LitLighting + LitVertexShader;
    const std::string fragment = defines + "precision highp float;\n#define LIGHTS_HERE (1 - FLAT)\n" + LitLighting + LitFragmentShader;
    lit.program = _programs->Program("éclairé", vertex, fragment, &reason);
    if (lit.program == 0) {
        lit.failed = true;
        BackendLog(BackendLogLevel::Error, "[GlRenderer] " + reason);
        SetError(error, reason);
        return false;
    }
    const auto location = [&lit](const char* name) { return glGetUniformLocation(lit.program, name); };
    lit.model = location("uModel");
    lit.viewProjection = location("uViewProjection");
    lit.normalMatrix = location("uNormalMatrix");
    lit.color = location("uColor");
    lit.gloss = location("uGloss");
    lit.emission = location("uEmission");
    lit.glow = location("uGlow");
    lit.toLight = location("uToLight");
    lit.lightColor = location("uLightColor");
    lit.ambientSky = location("uAmbientSky");
    lit.ambientEquator = location("uAmbientEquator");
    lit.ambientGround = location("uAmbientGround");
    lit.knee = location("uKnee");
    lit.camera = location("uCamera");
    lit.places = location("uPlaces");
    lit.finishes = location("uFinishes");
    glUseProgram(lit.program);
    if (const int texture = location("uTexture"); texture >= 0) {
        glUniform1i(texture, 0);
    }
    glUseProgram(_currentProgram);
    lit.frameUniformsStale = true;
    return true;
}

bool GlRenderer::BuildSky() {
    if (_skyProgram.program != 0 || _skyFailed) {
        return _skyProgram.program != 0;
    }
    std::string error;
    _skyProgram.program = _programs->Program("ciel", SkyVertexShader, SkyFragmentShader, &error);
    if (_skyProgram.program == 0) {
        _skyFailed = true;  // said once, not every frame
        BackendLog(BackendLogLevel::Error, "[GlRenderer] " + error);
        return false;
    }
    const auto location = [this](const char* name) { return glGetUniformLocation(_skyProgram.program, name); };
    _skyProgram.viewProjection = location("uViewProjection");
    _skyProgram.blend = location("uBlend");
    _skyProgram.tint = location("uTint");
    _skyProgram.exposure = location("uExposure");
    glUseProgram(_skyProgram.program);
    glUniform1i(location("uFirst"), 0);
    glUniform1i(location("uSecond"), 1);
    glUseProgram(_currentProgram);
    return true;
}

bool GlRenderer::BuildShadow() {
    if (_shadow.program != 0 || _shadowFailed) {
        return _shadow.program != 0;
    }
    std::string error;
    _shadow.program = _programs->Program("ombre", ShadowVertexShader, ShadowFragmentShader, &error);
    if (_shadow.program == 0) {
        _shadowFailed = true;
        BackendLog(BackendLogLevel::Error, "[GlRenderer] " + error);
        return false;
    }
    const auto location = [this](const char* name) { return glGetUniformLocation(_shadow.program, name); };
    _shadow.viewProjection = location("uViewProjection");
    _shadow.centre = location("uCentre");
    _shadow.radius = location("uRadius");
    _shadow.opacity = location("uOpacity");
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
    for (const LitProgram& lit : _lit) {
        if (lit.program != 0) {
            glDeleteProgram(lit.program);
        }
    }
    ReleaseStillTarget();
    if (_layerVertexArray != 0) {
        glDeleteVertexArrays(1, &_layerVertexArray);
        glDeleteBuffers(1, &_layerVertexBuffer);
    }
    if (_layerProgram != 0) {
        glDeleteProgram(_layerProgram);
    }
    if (_occluderVertexArray != 0) {
        glDeleteVertexArrays(1, &_occluderVertexArray);
        glDeleteBuffers(1, &_occluderVertexBuffer);
    }
    if (_depthOnlyProgram != 0) {
        glDeleteProgram(_depthOnlyProgram);
    }
    if (_countFramebuffer != 0) {
        glDeleteFramebuffers(1, &_countFramebuffer);
        glDeleteRenderbuffers(2, _countRenderbuffers.data());
    }
    for (std::uint32_t program : {_skyProgram.program, _shadow.program, _countProgram}) {
        if (program != 0) {
            glDeleteProgram(program);
        }
    }
    _interface.reset();  // before the textures its atlases live in
}

MeshHandle GlRenderer::UploadMesh(const MeshData& mesh, std::string* error) {
    const std::size_t vertexCount = mesh.positions.size();
    const std::string reason = MeshDataProblem(mesh);
    if (!reason.empty()) {
        BackendLog(BackendLogLevel::Error, "[GlRenderer] " + reason);
        SetError(error, reason);
        return {};
    }
    const MeshShape shape = ShapeOf(mesh);

    const bool painted = !mesh.colors.empty();
    const bool jointed = !mesh.parts.empty();
    const std::size_t partAt = painted ? 12 : 8;
    const std::size_t floats = partAt + (jointed ? 1 : 0);
    std::vector<float> interleaved;
    interleaved.reserve(vertexCount * floats);
    for (std::size_t i = 0; i < vertexCount; ++i) {
        const glm::vec3& p = mesh.positions[i];
        const glm::vec3& n = mesh.normals[i];
        const glm::vec2 uv = mesh.uvs.empty() ? glm::vec2(0.0f) : mesh.uvs[i];
        interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
        if (painted) {
            const glm::vec4& c = mesh.colors[i];
            interleaved.insert(interleaved.end(), {c.r, c.g, c.b, c.a});
        }
        if (jointed) {
            interleaved.push_back(mesh.parts[i]);
        }
    }
    GpuMesh gpu;
    glGenVertexArrays(1, &gpu.vertexArray);
    glGenBuffers(1, &gpu.vertexBuffer);
    glGenBuffers(1, &gpu.indexBuffer);
    glBindVertexArray(gpu.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)), interleaved.data(),
                 GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(floats * sizeof(float));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
    if (painted) {
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(8 * sizeof(float)));
    }
    if (jointed) {
        glEnableVertexAttribArray(4);
        glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(partAt * sizeof(float)));
    }
    gpu.painted = painted;
    gpu.jointed = jointed;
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
    gpu.indexCount = shape.indexCount;
    gpu.boundsCentre = shape.boundsCentre;
    gpu.boundsRadius = shape.boundsRadius;
    gpu.faceted = shape.faceted;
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
    _opaque.clear();
    _still.clear();
    _occluders.clear();
    _occludersLaid = false;
    _laidAhead = false;
    _palettes.clear();
    _transparent.clear();
    _shadows.clear();
    _sky.reset();
    _skyOpening.reset();
    _clearColor = clearColor;
    _veil = glm::vec4(0.0f);
    _interfaceDrawn = false;
    _currentProgram = 0;
    MarkLitUniformsStale();
    const bool counting = _countOverdraw && PrepareOverdrawTarget();
    glBindFramebuffer(GL_FRAMEBUFFER, counting ? _countFramebuffer : 0);
    glViewport(0, 0, _frameWidth, _frameHeight);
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
    glClearColor(_clearColor.r, _clearColor.g, _clearColor.b, _clearColor.a);
    // The stencil too, though nothing uses it: a depth and stencil buffer cleared whole is one fill.
    glStencilMask(0xFF);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void GlRenderer::SetCamera(const glm::mat4& view, const glm::mat4& projection) {
    DrawQueued();
    _view = view;
    _projection = projection;
    _viewProjection = projection * view;
    _cameraPosition = glm::vec3(glm::inverse(view)[3]);
    // Gribb and Hartmann: each clip plane is a sum or difference of the matrix's rows.
    const glm::mat4 m = glm::transpose(_viewProjection);
    for (int axis = 0; axis < 3; ++axis) {
        _frustum[static_cast<std::size_t>(axis * 2)] = m[3] + m[axis];
        _frustum[static_cast<std::size_t>(axis * 2 + 1)] = m[3] - m[axis];
    }
    for (glm::vec4& plane : _frustum) {
        const float length = glm::length(glm::vec3(plane));
        if (length > 0.0f) {
            plane /= length;
        }
    }
    MarkLitUniformsStale();
}

void GlRenderer::SetLighting(const SceneLighting& lighting) {
    DrawQueued();
    _lighting = lighting;
    MarkLitUniformsStale();
}

void GlRenderer::MarkLitUniformsStale() {
    for (LitProgram& lit : _lit) {
        lit.frameUniformsStale = true;
    }
}

void GlRenderer::ApplyLitFrameUniforms(LitProgram& lit) {
    glUniformMatrix4fv(lit.viewProjection, 1, GL_FALSE, glm::value_ptr(_viewProjection));
    const float length = glm::length(_lighting.lightDirection);
    const glm::vec3 toLight = length > 1e-6f ? -_lighting.lightDirection / length : glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::vec3 light = _lighting.lightColor * std::max(_lighting.lightIntensity, 0.0f);
    glUniform3fv(lit.toLight, 1, glm::value_ptr(toLight));
    glUniform3fv(lit.lightColor, 1, glm::value_ptr(light));
    glUniform3fv(lit.ambientSky, 1, glm::value_ptr(_lighting.ambientSky));
    glUniform3fv(lit.ambientEquator, 1, glm::value_ptr(_lighting.ambientEquator));
    glUniform3fv(lit.ambientGround, 1, glm::value_ptr(_lighting.ambientGround));
    glUniform1f(lit.knee, _lighting.highlightKnee > 0.0f && _lighting.highlightKnee < 1.0f ? _lighting.highlightKnee : 1e6f);
    glUniform3fv(lit.camera, 1, glm::value_ptr(_cameraPosition));
    lit.frameUniformsStale = false;
}

void GlRenderer::DrawSky(const BlendedSky& sky) { _sky = sky; }

void GlRenderer::SetSkyOpening(glm::vec3 low, glm::vec3 high) { _skyOpening.emplace(glm::min(low, high), glm::max(low, high)); }

void GlRenderer::DrawQueuedSky(const BlendedSky& sky) {
    // Where the sky may show, in normalised device coordinates: the frame, or the window's outline.
    glm::vec4 region(-1.0f, -1.0f, 1.0f, 1.0f);
    if (_skyOpening && _frameWidth > 0 && _frameHeight > 0) {
        // None when the opening reaches behind the camera: all of the frame may show the sky then.
        if (const std::optional<PixelBox> box = Projected(_skyOpening->first, _skyOpening->second)) {
            // A pixel of margin all round: the outline is the box's, the window's edges are inside it.
            const int left = std::clamp(static_cast<int>(std::floor(box->left)) - 1, 0, _frameWidth);
            const int right = std::clamp(static_cast<int>(std::ceil(box->right)) + 1, 0, _frameWidth);
            const int top = std::clamp(static_cast<int>(std::floor(box->top)) - 1, 0, _frameHeight);
            const int bottom = std::clamp(static_cast<int>(std::ceil(box->bottom)) + 1, 0, _frameHeight);
            if (right <= left || bottom <= top) {
                return;  // out of the frame
            }
            glEnable(GL_SCISSOR_TEST);
            glScissor(left, _frameHeight - bottom, right - left, bottom - top);
            const auto width = static_cast<float>(_frameWidth);
            const auto height = static_cast<float>(_frameHeight);
            region = {static_cast<float>(left) / width * 2.0f - 1.0f, 1.0f - static_cast<float>(bottom) / height * 2.0f,
                      static_cast<float>(right) / width * 2.0f - 1.0f, 1.0f - static_cast<float>(top) / height * 2.0f};
        }
    }
    if (!BuildSky()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    UseProgram(_skyProgram.program);
    const glm::mat4 turn = glm::rotate(glm::mat4(1.0f), glm::radians(sky.rotationDegrees), glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::mat4 viewProjection = _projection * glm::mat4(glm::mat3(_view)) * turn;
    glUniformMatrix4fv(_skyProgram.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform1f(_skyProgram.blend, std::clamp(sky.blend, 0.0f, 1.0f));
    glUniform4fv(_skyProgram.tint, 1, glm::value_ptr(sky.tint));
    glUniform1f(_skyProgram.exposure, std::max(sky.exposure, 0.0f));
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glBindVertexArray(_skyVertexArray);
    for (int face = 0; face < 6; ++face) {
        // Seen through the window, a face or two of the six.
        if (!ShowsWithin(viewProjection, _skyCorners[static_cast<std::size_t>(face)], region)) {
            continue;
        }
        ++_statistics.skyFaces;
        ++_statistics.glDraws;
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, _textures->GlName(sky.first[static_cast<std::size_t>(face)]));
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, _textures->GlName(sky.second[static_cast<std::size_t>(face)]));
        glDrawArrays(GL_TRIANGLE_STRIP, face * 4, 4);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
}

bool GlRenderer::IsFaceted(MeshHandle mesh) const {
    const auto found = _meshes.find(mesh.id);
    return found != _meshes.end() && found->second.faceted;
}

void GlRenderer::DrawMesh(MeshHandle mesh, const glm::mat4& model, const SurfaceLook& look,
                          std::optional<float> sortDistance) {
    Queue(look.color.a < 1.0f ? _transparent : _opaque, mesh, model, look, sortDistance);
}

void GlRenderer::DrawStillMesh(MeshHandle mesh, const SurfaceLook& look, float sortDistance) {
    if (look.color.a < 1.0f) {
        DrawMesh(mesh, glm::mat4(1.0f), look, sortDistance);
        return;
    }
    Queue(_still, mesh, glm::mat4(1.0f), look, sortDistance);
}

void GlRenderer::DrawJointedMesh(MeshHandle mesh, std::span<const glm::vec4> places, std::span<const glm::vec4> finishes,
                                 const SurfaceLook& look, glm::vec3 centre, float radius) {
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
    const auto found = _meshes.find(mesh.id);
    if (found == _meshes.end()) {
        return;
    }
    const GpuMesh& gpu = found->second;
    const glm::vec3 centre = bounds ? bounds->centre : glm::vec3(model * glm::vec4(gpu.boundsCentre, 1.0f));
    const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                  glm::length(glm::vec3(model[2]))});
    const float radius = bounds ? bounds->radius : gpu.boundsRadius * scale;
    for (const glm::vec4& plane : _frustum) {
        if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius) {
            ++_statistics.culledMeshes;
            return;
        }
    }
    if (BehindOccluder(centre, radius)) {
        ++_statistics.hiddenMeshes;
        return;
    }
    const float distance = sortDistance ? *sortDistance : -(_view * glm::vec4(centre, 1.0f)).z;
    queue.push_back({&gpu, mesh.id, model, look, distance, static_cast<int>(queue.size())});
}

void GlRenderer::DrawQueuedMesh(const QueuedMesh& draw) {
    const GpuMesh& gpu = *draw.mesh;
    const glm::mat4& model = draw.model;
    const SurfaceLook& look = draw.look;
    const bool textured = _textures->Size(look.texture).x > 0;
    const float gloss = std::clamp(look.gloss, 0.0f, 1.0f);
    const bool jointed = gpu.jointed && draw.paletteCount > 0;
    // A jointed draw's parts bring their colours to its pixels: it is neither flat nor painted.
    const bool flat = gpu.faceted && !textured && gloss <= 0.0f && !look.twoSided && !jointed;
    // The flat variant reads the vertex colour in its vertex shader at no cost: it has no painted twin.
    const std::size_t variant = (flat ? LitFlat
                                      : (textured ? LitTextured : 0u) | (gloss > 0.0f ? LitGlossy : 0u) |
                                            (gpu.painted && !jointed ? LitPainted : 0u)) |
                                (jointed ? LitJointed : 0u);
    if (!BuildLit(variant)) {
        return;
    }
    LitProgram& lit = _lit[variant];
    UseProgram(lit.program);
    if (lit.frameUniformsStale) {
        ApplyLitFrameUniforms(lit);
    }
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    if (jointed) {
        const auto first = static_cast<std::size_t>(draw.paletteFirst);
        const auto parts = static_cast<std::size_t>(draw.paletteCount);
        glUniform4fv(lit.places, draw.paletteCount * 3, glm::value_ptr(_palettes[first]));
        glUniform4fv(lit.finishes, draw.paletteCount * 2, glm::value_ptr(_palettes[first + parts * 3]));
    }
    glUniformMatrix4fv(lit.model, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(lit.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform4fv(lit.color, 1, glm::value_ptr(look.color));
    glUniform1f(lit.gloss, gloss);
    glUniform1f(lit.emission, std::clamp(look.emission, 0.0f, 1.0f));
    const glm::vec3 glow = glm::max(look.glow, glm::vec3(0.0f));
    glUniform3fv(lit.glow, 1, glm::value_ptr(glow));
    if (textured) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, _textures->GlName(look.texture));
    }
    if (look.twoSided) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
    }
    const bool transparent = look.color.a < 1.0f;
    if (transparent) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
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
    ++_statistics.glDraws;
    _statistics.triangles += gpu.indexCount / 3;
}

void GlRenderer::DrawQueued() {
    if (_opaque.empty() && _still.empty() && _transparent.empty() && _shadows.empty() && !_sky && !_laidAhead) {
        return;
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    const bool laidAhead = _laidAhead;
    bool layered = false;
    if (!_still.empty()) {
        _statistics.stillMeshes += static_cast<int>(_still.size());
        layered = (_clearPending || _laidAhead) && _stillLayerOn && !_countOverdraw && DrawStillLayer();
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
    LayOccludersIntoDepth();
    // Sorted in place (a stable sort would take a buffer each frame), ties in the order drawn.
    std::sort(_opaque.begin(), _opaque.end(), [](const QueuedMesh& a, const QueuedMesh& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.order < b.order;
    });
    for (const QueuedMesh& draw : _opaque) {
        DrawQueuedMesh(draw);
    }
    if (_rasterisesOnCpu && !_opaque.empty() && !laidAhead) {
        // Its threads shade the opaque meshes while this one records the rest of the frame. A tiling
        // GPU would store and reload the whole frame for it, so only a CPU rasteriser is told. After
        // a layer laid ahead the threads are busy already: a second start would only have them wait
        // for one another once more, and costs more than it wins.
        glFlush();
    }
    if (_sky) {
        DrawQueuedSky(*_sky);
    }
    for (const QueuedShadow& shadow : _shadows) {
        DrawQueuedShadow(shadow);
    }
    std::sort(_transparent.begin(), _transparent.end(), [](const QueuedMesh& a, const QueuedMesh& b) {
        return a.distance != b.distance ? a.distance > b.distance : a.order < b.order;
    });
    for (const QueuedMesh& draw : _transparent) {
        DrawQueuedMesh(draw);
    }
    _opaque.clear();
    _transparent.clear();
    _shadows.clear();
    _sky.reset();
}

void GlRenderer::SetOccluders(std::span<const PixelRect> occluders) {
    _occluders.assign(occluders.begin(), occluders.end());
}

// Where the camera shows a world box, in frame pixels from the top-left corner; none when the box
// reaches behind the camera.
std::optional<GlRenderer::PixelBox> GlRenderer::Projected(glm::vec3 low, glm::vec3 high) const {
    glm::vec2 least(1e30f);
    glm::vec2 most(-1e30f);
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 at((corner & 1) != 0 ? high.x : low.x, (corner & 2) != 0 ? high.y : low.y,
                           (corner & 4) != 0 ? high.z : low.z);
        const glm::vec4 clip = _viewProjection * glm::vec4(at, 1.0f);
        if (clip.w <= 1e-4f) {
            return std::nullopt;
        }
        least = glm::min(least, glm::vec2(clip) / clip.w);
        most = glm::max(most, glm::vec2(clip) / clip.w);
    }
    const auto width = static_cast<float>(_frameWidth);
    const auto height = static_cast<float>(_frameHeight);
    return PixelBox{(least.x * 0.5f + 0.5f) * width, (0.5f - most.y * 0.5f) * height, (most.x * 0.5f + 0.5f) * width,
                    (0.5f - least.y * 0.5f) * height};
}

// Whether the box around the mesh's bounding sphere, as the camera sees it, lies inside one of the
// interface's opaque rectangles; never for one reaching behind the camera.
bool GlRenderer::BehindOccluder(glm::vec3 centre, float radius) const {
    if (_occluders.empty() || _frameWidth <= 0 || _frameHeight <= 0) {
        return false;
    }
    const std::optional<PixelBox> box = Projected(centre - radius, centre + radius);
    return box && std::any_of(_occluders.begin(), _occluders.end(), [&](const PixelRect& rect) {
               return box->left >= rect.x && box->right <= rect.x + rect.width && box->top >= rect.y &&
                      box->bottom <= rect.y + rect.height;
           });
}

void GlRenderer::SetStillLayer(bool on) {
    _stillLayerOn = on && !_stillLayerRefused;
    if (!_stillLayerOn) {
        ReleaseStillTarget();
    }
}

namespace {

// Within a quarter of a level of 255: the room is not drawn again for a light that has moved less
// than can show (the sun creeps through the day every frame).
bool CloseEnough(glm::vec3 a, glm::vec3 b) { return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec3(1e-3f))); }

bool SameLight(const SceneLighting& a, const SceneLighting& b) {
    return CloseEnough(a.lightColor * a.lightIntensity, b.lightColor * b.lightIntensity) &&
           CloseEnough(glm::normalize(a.lightDirection), glm::normalize(b.lightDirection)) &&
           CloseEnough(a.ambientSky, b.ambientSky) && CloseEnough(a.ambientEquator, b.ambientEquator) &&
           CloseEnough(a.ambientGround, b.ambientGround) && a.highlightKnee == b.highlightKnee;
}

bool SameLook(const SurfaceLook& a, const SurfaceLook& b) {
    return a.color == b.color && a.texture == b.texture && a.gloss == b.gloss && a.emission == b.emission &&
           a.glow == b.glow && a.twoSided == b.twoSided;
}

}  // namespace

bool GlRenderer::StillLayerFitsFrame() const {
    return _stillLayerValid && _stillSize == glm::ivec2(_frameWidth, _frameHeight) && _stillViewProjection == _viewProjection &&
           _stillClearColor == _clearColor && SameLight(_stillLighting, _lighting);
}

bool GlRenderer::StillLayerMatches() const {
    if (!StillLayerFitsFrame() || _stillDraws.size() != _still.size()) {
        return false;
    }
    for (std::size_t i = 0; i < _still.size(); ++i) {
        const StillDraw& drawn = _stillDraws[i];
        const QueuedMesh& wanted = _still[i];
        if (drawn.mesh != wanted.id || !SameLook(drawn.look, wanted.look) || drawn.distance != wanted.distance) {
            return false;
        }
    }
    return true;
}

bool GlRenderer::PrepareStillTarget() {
    if (_stillFramebuffer != 0 && _stillSize == glm::ivec2(_frameWidth, _frameHeight)) {
        return true;
    }
    if (_layerProgram == 0) {
        std::string error;
        _layerProgram = _programs->Program("calque", CornerVertexShader, LayerFragmentShader, &error);
        if (_layerProgram == 0) {
            BackendLog(BackendLogLevel::Error, "[GlRenderer] " + error);
            return false;
        }
        glUseProgram(_layerProgram);
        glUniform1i(glGetUniformLocation(_layerProgram, "uColour"), 2);
        glUniform1i(glGetUniformLocation(_layerProgram, "uDepth"), 3);
        glUseProgram(_currentProgram);
        glGenVertexArrays(1, &_layerVertexArray);
        glGenBuffers(1, &_layerVertexBuffer);
        glBindVertexArray(_layerVertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, _layerVertexBuffer);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(glm::vec2), nullptr);
        glBindVertexArray(0);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }
    if (_stillFramebuffer == 0) {
        glGenFramebuffers(1, &_stillFramebuffer);
        glGenTextures(2, _stillTextures.data());
    }
    const auto prepare = [this](std::uint32_t texture, GLenum format, GLenum layout, GLenum type) {
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), _frameWidth, _frameHeight, 0, layout, type, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    };
    glActiveTexture(GL_TEXTURE2);
    prepare(_stillTextures[0], GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE);
    glActiveTexture(GL_TEXTURE3);
    prepare(_stillTextures[1], GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT);
    glActiveTexture(GL_TEXTURE0);
    glBindFramebuffer(GL_FRAMEBUFFER, _stillFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _stillTextures[0], 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, _stillTextures[1], 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    _stillSize = glm::ivec2(_frameWidth, _frameHeight);
    _stillLayerValid = false;
    return complete;
}

void GlRenderer::ReleaseStillTarget() {
    if (_stillFramebuffer != 0) {
        glDeleteFramebuffers(1, &_stillFramebuffer);
        glDeleteTextures(2, _stillTextures.data());
        _stillFramebuffer = 0;
        _stillTextures = {};
    }
    _stillLayerValid = false;
    _stillSize = glm::ivec2(0);
}

// Draws the still meshes into their layer when what they show has changed, then copies the layer's
// colour and depth into the frame, so that what moves is drawn over and behind the room as if it had
// been drawn with it. False when the frame must draw them itself.
bool GlRenderer::DrawStillLayer() {
    if (_frameWidth <= 0 || _frameHeight <= 0) {
        return false;
    }
    std::sort(_still.begin(), _still.end(), [](const QueuedMesh& a, const QueuedMesh& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.order < b.order;
    });
    const bool reuse = StillLayerMatches();
    _statistics.stillLayerReused = reuse;
    if (reuse && _laidAhead) {
        return true;  // already in the frame
    }
    if (!reuse) {
        if (!PrepareStillTarget()) {
            BackendLog(BackendLogLevel::Warning, "[GlRenderer] Calque fixe indisponible : la pièce est dessinée à chaque image");
            _stillLayerRefused = true;
            SetStillLayer(false);
            return false;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, _stillFramebuffer);
        glClearColor(_clearColor.r, _clearColor.g, _clearColor.b, _clearColor.a);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        _stillDraws.clear();
        for (const QueuedMesh& draw : _still) {
            DrawQueuedMesh(draw);
            _stillDraws.push_back({draw.id, draw.look, draw.distance});
        }
        _stillViewProjection = _viewProjection;
        _stillClearColor = _clearColor;
        _stillLighting = _lighting;
        _stillLayerValid = true;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    LayStillLayer();
    return true;
}

void GlRenderer::LayStillLayerAhead() {
    if (!_stillLayerOn || !_clearPending || _countOverdraw || _frameWidth <= 0 || _frameHeight <= 0 ||
        !StillLayerFitsFrame()) {
        return;
    }
    LayStillLayer();
    _clearPending = false;
    _laidAhead = true;
    glFlush();  // the rasteriser's threads start on it now
}

// Copies the layer's colour and depth into the frame, around the opaque interface.
void GlRenderer::LayStillLayer() {
    UseProgram(_layerProgram);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, _stillTextures[0]);
    glActiveTexture(GL_TEXTURE3);
    glBindTexture(GL_TEXTURE_2D, _stillTextures[1]);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_ALWAYS);
    glBindVertexArray(_layerVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, LayPieces());
    glBindVertexArray(0);
    glDepthFunc(GL_LEQUAL);
    ++_statistics.glDraws;
}

// Sends the rectangles of the frame the opaque interface leaves uncovered, as triangles, when they
// differ from the last frame's, and returns how many vertices they take. Under the interface the
// frame keeps whatever it held: the interface paints every pixel there.
int GlRenderer::LayPieces() {
    const std::vector<glm::ivec4>& pieces = _uncovered.Of({_frameWidth, _frameHeight}, _occluders);
    if (pieces != _laidPieces) {
        _laidPieces = pieces;
        _layerCorners.clear();
        const glm::vec2 toClip(2.0f / static_cast<float>(_frameWidth), -2.0f / static_cast<float>(_frameHeight));
        for (const glm::ivec4& piece : pieces) {
            const glm::vec2 topLeft = glm::vec2(piece.x, piece.y) * toClip + glm::vec2(-1.0f, 1.0f);
            const glm::vec2 bottomRight = glm::vec2(piece.z, piece.w) * toClip + glm::vec2(-1.0f, 1.0f);
            const glm::vec2 topRight(bottomRight.x, topLeft.y);
            const glm::vec2 bottomLeft(topLeft.x, bottomRight.y);
            _layerCorners.insert(_layerCorners.end(), {topLeft, bottomLeft, topRight, topRight, bottomLeft, bottomRight});
        }
        glBindBuffer(GL_ARRAY_BUFFER, _layerVertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_layerCorners.size() * sizeof(glm::vec2)),
                     _layerCorners.data(), GL_DYNAMIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }
    _statistics.stillLayerPixels = 0;
    for (const glm::ivec4& piece : pieces) {
        _statistics.stillLayerPixels += (piece.z - piece.x) * (piece.w - piece.y);
    }
    return static_cast<int>(_layerCorners.size());
}

// The whole pixels of each opaque interface area, written into depth at the near plane before the
// frame's first 3D draw: the room, the creature, the sky and the shadows behind them then fail the
// depth test pixel by pixel, which per-mesh culling cannot do for a mesh only partly under a card.
// Only whole pixels, rounded inwards: the interface paints each of them fully opaque (UncoveredPieces
// rounds the same way for the still layer), so the picture is the same as with the scene drawn
// under them.
void GlRenderer::LayOccludersIntoDepth() {
    if (_occludersLaid || !_opaqueInterfaceFirst || _occluders.empty() || _depthOnlyRefused || _frameWidth <= 0 ||
        _frameHeight <= 0) {
        return;
    }
    _occludersLaid = true;
    if (_depthOnlyProgram == 0) {
        std::string error;
        _depthOnlyProgram = CompileGlProgram("profondeur", NearCornerVertexShader, DepthOnlyFragmentShader, &error);
        if (_depthOnlyProgram == 0) {
            BackendLog(BackendLogLevel::Warning, "[GlRenderer] " + error);
            _depthOnlyRefused = true;
            return;
        }
        glGenVertexArrays(1, &_occluderVertexArray);
        glGenBuffers(1, &_occluderVertexBuffer);
        glBindVertexArray(_occluderVertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, _occluderVertexBuffer);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(glm::vec2), nullptr);
        glBindVertexArray(0);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }
    _occluderCorners.clear();
    const auto width = static_cast<float>(_frameWidth);
    const auto height = static_cast<float>(_frameHeight);
    const glm::vec2 toClip(2.0f / width, -2.0f / height);
    for (const PixelRect& rect : _occluders) {
        const float left = std::clamp(std::ceil(rect.x), 0.0f, width);
        const float top = std::clamp(std::ceil(rect.y), 0.0f, height);
        const float right = std::clamp(std::floor(rect.x + rect.width), 0.0f, width);
        const float bottom = std::clamp(std::floor(rect.y + rect.height), 0.0f, height);
        if (right <= left || bottom <= top) {
            continue;
        }
        const glm::vec2 topLeft = glm::vec2(left, top) * toClip + glm::vec2(-1.0f, 1.0f);
        const glm::vec2 bottomRight = glm::vec2(right, bottom) * toClip + glm::vec2(-1.0f, 1.0f);
        const glm::vec2 topRight(bottomRight.x, topLeft.y);
        const glm::vec2 bottomLeft(topLeft.x, bottomRight.y);
        _occluderCorners.insert(_occluderCorners.end(), {topLeft, bottomLeft, topRight, topRight, bottomLeft, bottomRight});
    }
    if (_occluderCorners.empty()) {
        return;
    }
    UseProgram(_depthOnlyProgram);
    glBindBuffer(GL_ARRAY_BUFFER, _occluderVertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_occluderCorners.size() * sizeof(glm::vec2)),
                 _occluderCorners.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_ALWAYS);
    // No colour and an empty shader: the driver fills only depth here, and shades nothing, so the
    // overdraw count leaves it out (its stencil is not stepped). What it rejects is counted nowhere,
    // as it is drawn nowhere.
    glStencilMask(0x00);
    glBindVertexArray(_occluderVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_occluderCorners.size()));
    glBindVertexArray(0);
    glStencilMask(0xFF);
    glDepthFunc(GL_LEQUAL);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    ++_statistics.glDraws;
}

void GlRenderer::DrawBlobShadow(glm::vec3 centre, float radius, float opacity) {
    if (radius > 0.0f && opacity > 0.0f) {
        _shadows.push_back({centre, radius, std::min(opacity, 1.0f)});
    }
}

void GlRenderer::DrawQueuedShadow(const QueuedShadow& shadow) {
    const glm::vec3 centre = shadow.centre;
    const float radius = shadow.radius;
    const float opacity = shadow.opacity;
    if (!BuildShadow()) {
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
    ++_statistics.glDraws;
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
}

void GlRenderer::SetVeil(glm::vec4 colour) { _veil = colour; }

void GlRenderer::DrawVeil() {
    if (_veil.a <= 0.0f || !BuildFlatProgram()) {
        return;
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    UseProgram(_countProgram);
    glUniform4f(_countColorLocation, _veil.r, _veil.g, _veil.b, std::min(_veil.a, 1.0f));
    glBindVertexArray(_shadowVertexArray);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    ++_statistics.glDraws;
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}

void GlRenderer::DrawInterface(const InterfaceDrawList& list, int frameWidth, int frameHeight) {
    DrawQueued();
    ClearIfPending();
    if (!_interfaceDrawn) {
        DrawVeil();  // once, under the first list
    }
    _interfaceDrawn = true;
    if (_interfacePass == nullptr && !_interfacePassFailed) {
        std::string error;
        _interfacePass = GlInterfacePass::Create(*_textures, *_programs, &error);
        if (_interfacePass == nullptr) {
            _interfacePassFailed = true;  // said once, not every frame
            BackendLog(BackendLogLevel::Error, "[GlRenderer] " + error);
        }
    }
    _statistics.interfaceQuads += list.recordedQuads;
    if (_interfacePass != nullptr) {
        const int drawCalls = _interfacePass->Draw(list, frameWidth, frameHeight);
        _statistics.interfaceDrawCalls += drawCalls;
        _statistics.glDraws += drawCalls;
    }
    _currentProgram = 0;
}

void GlRenderer::EndFrame() {
    DrawQueued();
    ClearIfPending();
    if (!_interfaceDrawn) {
        _interface->Flush(_frameWidth, _frameHeight);  // through DrawInterface, with the veil under it
    }
    _interfaceDrawn = false;
    if (_countOverdraw && _countFramebuffer != 0) {
        _statistics.overdraw = CountShadedPixels();
    }
    _currentProgram = 0;
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}

void GlRenderer::SetOverdrawCounting(bool on) { _countOverdraw = on; }

bool GlRenderer::BuildFlatProgram() {
    if (_countProgram != 0) {
        return true;
    }
    if (_flatProgramFailed) {
        return false;
    }
    std::string error;
    _countProgram = _programs->Program("aplat", CornerVertexShader, CountFragmentShader, &error);
    if (_countProgram == 0) {
        _flatProgramFailed = true;  // said once, not every frame
        BackendLog(BackendLogLevel::Error, "[GlRenderer] " + error);
        return false;
    }
    _countColorLocation = glGetUniformLocation(_countProgram, "uColor");
    return true;
}

bool GlRenderer::PrepareOverdrawTarget() {
    if (_frameWidth <= 0 || _frameHeight <= 0) {
        return false;
    }
    if (!BuildFlatProgram()) {
        _countOverdraw = false;
        return false;
    }
    if (_countFramebuffer != 0 && _countSize == glm::ivec2(_frameWidth, _frameHeight)) {
        return true;
    }
    if (_countFramebuffer == 0) {
        glGenFramebuffers(1, &_countFramebuffer);
        glGenRenderbuffers(2, _countRenderbuffers.data());
    }
    glBindRenderbuffer(GL_RENDERBUFFER, _countRenderbuffers[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, _frameWidth, _frameHeight);
    glBindRenderbuffer(GL_RENDERBUFFER, _countRenderbuffers[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, _frameWidth, _frameHeight);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, _countFramebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _countRenderbuffers[0]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _countRenderbuffers[1]);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    _countSize = glm::ivec2(_frameWidth, _frameHeight);
    if (!complete) {
        BackendLog(BackendLogLevel::Error, "[GlRenderer] Comptage des pixels indisponible");
        _countOverdraw = false;
    }
    return complete;
}

// Turns each pixel's stencil count into its red channel, one bit per pass (a quad that passes
// where that bit is set adds its weight), then reads the frame back and adds it up.
float GlRenderer::CountShadedPixels() {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glStencilMask(0x00);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glUseProgram(_countProgram);
    glBindVertexArray(_shadowVertexArray);
    for (int bit = 0; bit < 8; ++bit) {
        const GLuint mask = 1u << bit;
        glStencilFunc(GL_EQUAL, static_cast<GLint>(mask), mask);
        glUniform4f(_countColorLocation, static_cast<float>(mask) / 255.0f, 0.0f, 0.0f, 0.0f);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }
    glBindVertexArray(0);
    glDisable(GL_STENCIL_TEST);
    glStencilMask(0xFF);
    glDisable(GL_BLEND);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(_frameWidth) * static_cast<std::size_t>(_frameHeight) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _frameWidth, _frameHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    double shaded = 0.0;
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        shaded += pixels[i];
    }
    return static_cast<float>(shaded / (static_cast<double>(_frameWidth) * static_cast<double>(_frameHeight)));
}

void GlRenderer::Finish() const { glFinish(); }

std::uint64_t GlRenderer::InterfaceDigest() const { return _interface->LastFlushDigest(); }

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
