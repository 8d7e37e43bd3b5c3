// Sky pictures: gradient, sun or moon with its glow, hashed stars and value-noise clouds projected
// on a dome, evaluated per direction and sampled onto each face.
#include "engine/render/SkyPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Engine::SkyPainter {

namespace {

// PaintFaces turns the centre of each face pixel into a direction and stores what ColorToward
// returns for it. ColorToward lays its layers from back to front: gradient, stars, sun or moon,
// then clouds, so a later layer covers the ones before it. Stars, moon markings and clouds get
// their irregularity from hashed cell numbers and the look's seed, with no state kept between
// calls, so a colour depends on look and direction alone. MakeSkyMaterial paints a set of faces
// and hands it to AssignFaces.
constexpr float Pi = 3.14159265358979323846f;

// Unsigned arithmetic wraps, so overflow in the multiplications is well defined and part of the
// mixing.
std::uint32_t Hash(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// Keeps the low 24 bits, which a float holds exactly, and divides by 2^24, so the result reaches 0
// but stays below 1. Negative cells wrap to large unsigned numbers and hash like any other.
float Hash01(int x, int y, std::uint32_t seed) {
    const std::uint32_t h =
        Hash(static_cast<std::uint32_t>(x) * 0x27d4eb2dU ^ Hash(static_cast<std::uint32_t>(y) + seed * 0x9e3779b9U));
    return static_cast<float>(h & 0xffffffU) / static_cast<float>(0x1000000);
}

float ValueNoise(glm::vec2 p, std::uint32_t seed) {
    // Floor, not a plain cast, keeps cells even across zero: -0.3 falls in cell -1 with fraction
    // 0.7, where a cast would give cell 0.
    const glm::vec2 cell = glm::floor(p);
    const glm::vec2 f = p - cell;
    // The smoothed weights have no slope at the cell edges, so neighbouring cells join without a
    // crease.
    const glm::vec2 s = f * f * (3.0f - 2.0f * f);
    const int x = static_cast<int>(cell.x);
    const int y = static_cast<int>(cell.y);
    const float a = Hash01(x, y, seed);
    const float b = Hash01(x + 1, y, seed);
    const float c = Hash01(x, y + 1, seed);
    const float d = Hash01(x + 1, y + 1, seed);
    return (a * (1.0f - s.x) + b * s.x) * (1.0f - s.y) + (c * (1.0f - s.x) + d * s.x) * s.y;
}

float Fbm(glm::vec2 p, std::uint32_t seed) {
    float sum = 0.0f;
    float amplitude = 0.5f;
    for (int octave = 0; octave < 5; ++octave) {
        sum += amplitude * ValueNoise(p, seed + static_cast<std::uint32_t>(octave) * 101U);
        // The factor just off 2 and the shift keep the cell corners of successive octaves from
        // lining up.
        p = p * 2.03f + glm::vec2(17.1f, 3.7f);
        amplitude *= 0.5f;
    }
    // The five amplitudes, 0.5 down to 0.03125, add up to 0.96875; dividing by it brings the sum
    // back to the 0 to 1 range.
    return sum / 0.96875f;
}

glm::vec4 Mix(glm::vec4 a, glm::vec4 b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

// The edges must differ, or this divides by zero.
float SmoothStep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

glm::vec4 ColorToward(const SkyLook& look, glm::vec3 direction) {
    const float length = glm::length(direction);
    const glm::vec3 d = length > 1e-9f ? direction / length : glm::vec3(0.0f, 1.0f, 0.0f);
    // At softness 0 the power below would be 1 even at the horizon, and the horizon colour would
    // vanish from the upper sky.
    const float softness = std::max(look.horizonSoftness, 0.02f);

    glm::vec4 color;
    if (d.y >= 0.0f) {
        // A smaller exponent leaves the horizon colour sooner: at d.y = 0.1, softness 0.35 is
        // already about 45% zenith, softness 1 only 10%.
        color = Mix(look.horizonColor, look.zenithColor, std::pow(d.y, softness));
    } else {
        color = Mix(look.horizonColor, look.groundColor, SmoothStep(0.0f, 0.12f, -d.y));
    }

    const float aboveHorizon = SmoothStep(-0.02f, 0.06f, d.y);
    if (look.starDensity > 0.0f && d.y > 0.0f) {
        // Stars on a fine grid of the direction's spherical angles, one chance per cell.
        const float azimuth = std::atan2(d.x, d.z);
        const float elevation = std::asin(std::clamp(d.y, -1.0f, 1.0f));
        const float cells = 90.0f;
        // Cells are one degree of elevation high. The cosine narrows the grid towards the zenith,
        // where circles of equal elevation shrink, so stars do not crowd there.
        const glm::vec2 p(azimuth / Pi * cells * std::cos(elevation), elevation / Pi * cells * 2.0f);
        const glm::vec2 cell = glm::floor(p);
        const float chance = Hash01(static_cast<int>(cell.x), static_cast<int>(cell.y), look.seed * 7U + 3U);
        // At full density about 8 cells in 100 hold a star, at 0.5 about 4.
        if (chance < 0.08f * std::clamp(look.starDensity, 0.0f, 1.0f)) {
            const glm::vec2 centre(Hash01(static_cast<int>(cell.x), static_cast<int>(cell.y), look.seed + 11U),
                                   Hash01(static_cast<int>(cell.x), static_cast<int>(cell.y), look.seed + 23U));
            // The centre lies between 0.25 and 0.75 of the cell and the star reaches 0.22, so it
            // never crosses into a neighbour and only this cell needs checking.
            const float distance = glm::length(p - cell - (0.25f + centre * 0.5f));
            // The same hash that admitted the star sets its brightness, from 0.55 up to 1.
            const float twinkle = 0.55f + 0.45f * chance / 0.08f;
            color = Mix(color, look.starColor, (1.0f - SmoothStep(0.05f, 0.22f, distance)) * twinkle * aboveHorizon);
        }
    }

    if (look.showSun) {
        const float sunLength = glm::length(look.sunDirection);
        const glm::vec3 sun = sunLength > 1e-9f ? look.sunDirection / sunLength : glm::vec3(0.0f, 1.0f, 0.0f);
        // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN;
        // hence the clamp.
        const float angle = std::acos(std::clamp(glm::dot(d, sun), -1.0f, 1.0f)) * 180.0f / Pi;
        const float radius = std::max(look.sunRadiusDegrees, 0.1f);
        // The glow falls by a factor of e every four radii, 14 degrees for the default 3.5.
        const float glow = std::clamp(look.sunGlow, 0.0f, 1.0f) * std::exp(-angle / (radius * 4.0f));
        color = Mix(color, look.sunColor, glow * 0.8f);
        float disc = 1.0f - SmoothStep(radius * 0.85f, radius * 1.1f, angle);
        if (look.isMoon && disc > 0.0f) {
            // A few soft grey seas on the moon's face.
            const glm::vec3 side = glm::normalize(glm::cross(sun, glm::vec3(0.0f, 1.0f, 0.0f)) + glm::vec3(1e-6f));
            // Side and up span the moon's face. The tiny offset in side keeps normalize from
            // dividing by zero when the moon is straight overhead.
            const glm::vec3 up = glm::cross(side, sun);
            const glm::vec2 local(glm::dot(d - sun, side), glm::dot(d - sun, up));
            // Dividing by the radius in radians makes local about 1 at the rim, so the markings
            // scale with the moon.
            const float seas = ValueNoise(local * (180.0f / (radius * Pi)) * 1.8f, look.seed + 41U);
            color =
                Mix(color, look.sunColor * glm::vec4(0.82f, 0.84f, 0.9f, 1.0f), disc * SmoothStep(0.55f, 0.75f, seas));
            // The disc is thinned over the markings, or the mix below would paint them out
            // completely.
            disc *= 1.0f - 0.3f * SmoothStep(0.55f, 0.75f, seas);
        }
        color = Mix(color, look.sunColor, disc);
    }

    if (look.cloudCover > 0.0f && d.y > 0.0f) {
        // Clouds on a flat layer above the room, seen through the dome: far ones flatten towards the horizon.
        const glm::vec2 onLayer = glm::vec2(d.x, d.z) / (d.y + 0.18f) * (look.cloudScale * 0.35f);
        const float density = Fbm(onLayer + glm::vec2(5.3f, 1.9f), look.seed + 97U);
        const float threshold = 1.0f - std::clamp(look.cloudCover, 0.0f, 1.0f);
        // A cover of 0.35 gives threshold 0.65: clouds begin at density 0.5525 and are full at
        // 0.7725. More cover lowers both.
        const float amount = SmoothStep(threshold * 0.85f, threshold * 0.85f + 0.22f, density) * aboveHorizon;
        const float shade = SmoothStep(0.0f, 0.45f, density - threshold * 0.85f);
        const glm::vec4 cloud = Mix(look.cloudColor, look.cloudShadeColor, shade);
        // Clouds fade in up to d.y = 0.25, which hides the stretched noise near the horizon, and
        // at most cover 95% of what lies behind.
        color = Mix(color, cloud, amount * SmoothStep(0.0f, 0.25f, d.y) * 0.95f);
    }
    // The mixes blend alpha too, so a look colour with another alpha would otherwise leave the sky
    // partly transparent.
    color.a = 1.0f;
    return color;
}

SkyFaces PaintFaces(const SkyLook& look, int faceSize) {
    const int size = std::clamp(faceSize, 4, 2048);
    SkyFaces faces;
    static constexpr const char* Names[6] = {"SkyFront", "SkyBack", "SkyLeft", "SkyRight", "SkyUp", "SkyDown"};
    for (SkyFace face : AllSkyFaces) {
        auto texture = std::make_shared<Texture>(size, size);
        texture->SetName(Names[static_cast<int>(face)]);
        std::vector<Color32> pixels(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                // Sampling at pixel centres keeps u and v off the face edges: a size of 4 gives
                // 0.125, 0.375, 0.625 and 0.875.
                const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
                const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
                pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)] =
                    Color32::FromColor(ColorToward(look, SkyFaceDirection(face, u, v)));
            }
        }
        texture->SetPixels(std::move(pixels));
        faces[static_cast<std::size_t>(face)] = std::move(texture);
    }
    return faces;
}

// Touches only the six texture properties of one slot, so a second call with the other slot adds a
// second sky and leaves the first in place.
void AssignFaces(Material& material, const SkyFaces& faces, SkySlot slot) {
    for (SkyFace face : AllSkyFaces)
        material.SetTexture(SkyTextureProperty(face, slot), faces[static_cast<std::size_t>(face)]);
}

std::shared_ptr<Material> MakeSkyMaterial(const SkyLook& look, int faceSize, std::string name) {
    auto material = std::make_shared<Material>(ShaderKind::Sky, std::move(name));
    AssignFaces(*material, PaintFaces(look, faceSize), SkySlot::First);
    return material;
}

}  // namespace Engine::SkyPainter
