// Two six-sided skies mixed into one, tinted, exposed and turned about the vertical axis.
#pragma once

#include <array>
#include <cstdint>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/RenderHandle.h"

namespace Engine {

struct BlendedSky {
    // Faces seen from inside the sky, each image upright with its top row first:
    // Front looks along +Z (its right is -X), Back along -Z (right +X), Left along -X (right -Z),
    // Right along +X (right +Z), Up along +Y (top of image toward +Z, right +X),
    // Down along -Y (top of image toward -Z, right +X). The edges of neighbouring faces meet.
    enum class Face : std::uint8_t { Front = 0, Back = 1, Left = 2, Right = 3, Up = 4, Down = 5 };

    std::array<TextureHandle, 6> first;  // by Face; a missing face shows white
    std::array<TextureHandle, 6> second;
    float blend = 0.0f;                      // 0 the first sky .. 1 the second
    glm::vec4 tint{0.5f, 0.5f, 0.5f, 0.5f};  // doubled, so mid grey leaves the faces unchanged
    float exposure = 1.0f;
    float rotationDegrees = 0.0f;  // about +Y, counter-clockwise seen from above
};

// Each face's look direction and its picture's right and up, as BlendedSky lays them out: the one
// table that the device's sky cube and the turning of the engine's painted faces both read.
struct SkyFaceAxes {
    glm::vec3 look, right, up;
};
inline constexpr std::array<SkyFaceAxes, 6> BlendedSkyFaces = {{
    {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},   // Front
    {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},   // Back
    {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  // Left
    {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},    // Right
    {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},    // Up
    {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},  // Down
}};

}  // namespace Engine
