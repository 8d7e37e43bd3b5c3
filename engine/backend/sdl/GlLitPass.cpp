/*
 * Draws queued meshes lit by one sun and an ambient of three colours. Draw turns the mesh and its
 * look into a set of variant bits, and Build compiles that variant from the shared sources on
 * first use. ApplyFrameUniforms then sends camera and light if the program is stale, and Draw adds
 * the surface's own values, culling and blending before the GL call. Each program keeps its own
 * uniforms, so MarkStale has to be called when camera or light changes, or programs already built
 * go on with the old ones.
 */
#include "engine/backend/sdl/GlLitPass.h"

#include <algorithm>
#include <string>

#include <GLES3/gl3.h>
#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>

#include "engine/backend/sdl/GlProgramCache.h"
#include "engine/backend/sdl/GlTextureStore.h"
#include "engine/platform/BackendLog.h"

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

// A jointed vertex finds its part's matrix by its number: part 2 reads rows 6 to 8 of uPlaces, the
// fourth row being 0, 0, 0, 1 and so not stored. The 0.5 added before the cast rounds, so a part
// that arrives as 1.9999 is still 2. Normals leave here at whatever length the matrix gives them,
// and are normalised where the lighting is done.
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

// The caller may pass no string, as Draw does through Build's default.
void SetError(std::string* error, std::string text) {
    if (error != nullptr) {
        *error = std::move(text);
    }
}

}  // namespace

// Variants no draw asked for still have program 0 and are skipped. The GL context must be current.
GlLitPass::~GlLitPass() {
    for (const LitProgram& lit : _lit) {
        if (lit.program != 0) {
            glDeleteProgram(lit.program);
        }
    }
}

// Makes no GL call: the new values are sent when a variant is next drawn, so variants the frame
// does not use cost nothing.
void GlLitPass::MarkStale() {
    for (LitProgram& lit : _lit) {
        lit.frameUniformsStale = true;
    }
}

// True when the variant is ready to use. A failure is remembered, so the compile is tried once per
// variant and the draws that need it are then skipped without another log line.
bool GlLitPass::Build(GlFrame& frame, std::size_t variant, std::string* error) {
    LitProgram& lit = _lit[variant];
    if (lit.program != 0) {
        return true;
    }
    if (lit.failed) {
        return false;
    }
    // Each switch is written out as 0 or 1, never left undefined, because the sources test them
    // with #if and GLSL ES does not take an unknown name there as 0. Variant 3 gives TEXTURED 1,
    // GLOSSY 1 and 0 for the rest.
    const auto flag = [variant](std::size_t bit) { return (variant & bit) != 0 ? "1" : "0"; };
    const std::string defines = std::string("#version 300 es\n#define TEXTURED ") + flag(LitTextured) +
                                "\n#define GLOSSY " + flag(LitGlossy) + "\n#define FLAT " + flag(LitFlat) +
                                "\n#define PAINTED " + flag(LitPainted) + "\n#define JOINTED " + flag(LitJointed) +
                                "\n#define JOINTED_PARTS " + std::to_string(_jointedParts) + "\n";
    std::string reason;
    // LIGHTS_HERE is 1 in exactly one stage: the vertex shader when FLAT is 1, the fragment shader
    // when it is 0. The other stage then declares none of the light's uniforms.
    const std::string vertex = defines + "#define LIGHTS_HERE FLAT\n" + LitLighting + LitVertexShader;
    // The precision line must come before the lighting code, since a fragment shader has no
    // default precision for floats.
    const std::string fragment =
        defines + "precision highp float;\n#define LIGHTS_HERE (1 - FLAT)\n" + LitLighting + LitFragmentShader;
    lit.program = _programs.Program("éclairé", vertex, fragment, &reason);
    if (lit.program == 0) {
        lit.failed = true;
        // Draw passes no error string, so for its draws this log line is the only report.
        BackendLog(BackendLogLevel::Error, "[GlRenderer] " + reason);
        SetError(error, reason);
        return false;
    }
    const auto location = [&lit](const char* name) { return glGetUniformLocation(lit.program, name); };
    // A uniform that a variant does not use has location -1, and GL ignores values sent there.
    // That is why Draw and ApplyFrameUniforms can send nearly everything without asking which
    // variant they have.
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
    // Unit 0 is the one Draw binds the surface's texture to. It is set once here, since a program
    // keeps its uniforms.
    if (const int texture = location("uTexture"); texture >= 0) {
        glUniform1i(texture, 0);
    }
    // Puts back the program the frame believes is in use, as this function changed it without
    // telling the frame.
    glUseProgram(frame.currentProgram);
    // A new program has seen no camera or light yet.
    lit.frameUniformsStale = true;
    return true;
}

// Writes to the program in use, so lit.program must be current; Draw sees to that before calling.
void GlLitPass::ApplyFrameUniforms(const GlFrame& frame, LitProgram& lit) {
    glUniformMatrix4fv(lit.viewProjection, 1, GL_FALSE, glm::value_ptr(frame.view.ViewProjection()));
    const float length = glm::length(frame.lighting.lightDirection);
    const glm::vec3 cameraPosition = frame.view.CameraPosition();
    // The light's direction points away from the sun and the shader wants the way towards it, at
    // length 1: (0, -2, 0) becomes (0, 1, 0). A direction of almost no length would divide by
    // zero, so the sun is then put straight overhead.
    const glm::vec3 toLight = length > 1e-6f ? -frame.lighting.lightDirection / length : glm::vec3(0.0f, 1.0f, 0.0f);
    // A negative intensity counts as no sun, rather than taking light away from the ambient.
    const glm::vec3 light = frame.lighting.lightColor * std::max(frame.lighting.lightIntensity, 0.0f);
    glUniform3fv(lit.toLight, 1, glm::value_ptr(toLight));
    glUniform3fv(lit.lightColor, 1, glm::value_ptr(light));
    glUniform3fv(lit.ambientSky, 1, glm::value_ptr(frame.lighting.ambientSky));
    glUniform3fv(lit.ambientEquator, 1, glm::value_ptr(frame.lighting.ambientEquator));
    glUniform3fv(lit.ambientGround, 1, glm::value_ptr(frame.lighting.ambientGround));
    // A knee outside 0 to 1 turns the easing off: no ordinary brightness reaches 1e6, so Finished
    // leaves the colour as it is. With a knee of 0.8, a peak of 1.2 is eased to 0.8 + 0.2 * (1 -
    // exp(-2)), about 0.97.
    glUniform1f(lit.knee, frame.lighting.highlightKnee > 0.0f && frame.lighting.highlightKnee < 1.0f
                              ? frame.lighting.highlightKnee
                              : 1e6f);
    glUniform3fv(lit.camera, 1, glm::value_ptr(cameraPosition));
    lit.frameUniformsStale = false;
}

// draw.mesh must not be null, and its mesh must still be held by GlMeshes. A jointed draw's
// palette must lie wholly within palettes and have no more parts than the count given to the
// constructor, which sizes the shader's arrays.
void GlLitPass::Draw(GlFrame& frame, const QueuedMesh& draw, std::span<const glm::vec4> palettes) {
    const GpuMesh& gpu = *draw.mesh;
    const glm::mat4& model = draw.model;
    const SurfaceLook& look = draw.look;
    const bool textured = _textures.Size(look.texture).x > 0;
    // Above 0 it chooses the variant with a highlight, whose exponent runs from 8 to 128: a gloss
    // of 0.5 gives 68. In a jointed draw it does no more than that choice, as the strength comes
    // from each part's finish.
    const float gloss = std::clamp(look.gloss, 0.0f, 1.0f);
    // A jointed mesh drawn without a palette is treated as an ordinary one and placed by its model
    // matrix.
    const bool jointed = gpu.jointed && draw.paletteCount > 0;
    // A jointed draw's parts bring their colours to its pixels: it is neither flat nor painted.
    const bool flat = gpu.faceted && !textured && gloss <= 0.0f && !look.twoSided && !jointed;
    // The flat variant reads the vertex colour in its vertex shader at no cost: it has no painted twin.
    const std::size_t variant = (flat ? LitFlat
                                      : (textured ? LitTextured : 0u) | (gloss > 0.0f ? LitGlossy : 0u) |
                                            (gpu.painted && !jointed ? LitPainted : 0u)) |
                                (jointed ? LitJointed : 0u);
    // The bits add up to the index: a painted, textured surface with some gloss is 1 + 2 + 8 = 11,
    // a jointed glossy one 2 + 16 = 18. A variant that does not build drops the draw before it is
    // counted in the statistics.
    if (!Build(frame, variant)) {
        return;
    }
    LitProgram& lit = _lit[variant];
    frame.UseProgram(lit.program);
    // Comes after UseProgram, because the uniforms go to the program in use.
    if (lit.frameUniformsStale) {
        ApplyFrameUniforms(frame, lit);
    }
    // The inverse transpose keeps normals square to their surface under uneven scaling: with x
    // scaled by 2, the normal (1, 1, 0) becomes (0.5, 1, 0).
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    if (jointed) {
        const auto first = static_cast<std::size_t>(draw.paletteFirst);
        const auto parts = static_cast<std::size_t>(draw.paletteCount);
        // Three vectors of place per part come first, for all the parts, then two of finish per
        // part. With 4 parts from entry 10, the places are entries 10 to 21 and the finishes 22 to
        // 29.
        glUniform4fv(lit.places, draw.paletteCount * 3, glm::value_ptr(palettes[first]));
        glUniform4fv(lit.finishes, draw.paletteCount * 2, glm::value_ptr(palettes[first + parts * 3]));
    }
    // A jointed variant has no uModel or uNormalMatrix, so these two have no effect on it: its
    // parts' places already lead to the world.
    glUniformMatrix4fv(lit.model, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(lit.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform4fv(lit.color, 1, glm::value_ptr(look.color));
    glUniform1f(lit.gloss, gloss);
    glUniform1f(lit.emission, std::clamp(look.emission, 0.0f, 1.0f));
    // Glow is added after the lighting, so a negative one would darken the surface; it is held at
    // 0 or more.
    const glm::vec3 glow = glm::max(look.glow, glm::vec3(0.0f));
    glUniform3fv(lit.glow, 1, glm::value_ptr(glow));
    if (textured) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, _textures.GlName(look.texture));
    }
    // With culling off, back faces reach the fragment shader, which turns their normals round to
    // light them. Both branches set the state, since the draw before may have left either.
    if (look.twoSided) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
    }
    // The look's own alpha decides: alpha from a texture or a vertex colour does not turn blending
    // on.
    const bool transparent = look.color.a < 1.0f;
    if (transparent) {
        glEnable(GL_BLEND);
        // The frame's own alpha is left as it was (factors 0 and 1); only the colour is blended.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        // A transparent surface hides nothing behind it, so it leaves the depth buffer alone.
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    glBindVertexArray(gpu.vertexArray);
    glDrawElements(GL_TRIANGLES, gpu.indexCount, gpu.indexType, nullptr);
    glBindVertexArray(0);
    // Depth writes go back on because the mask also governs clearing the depth buffer.
    if (transparent) {
        glDepthMask(GL_TRUE);
    }
    ++frame.statistics.meshDraws;
    ++frame.statistics.glDraws;
    frame.statistics.triangles += gpu.indexCount / 3;
}

}  // namespace Engine::Sdl
