// The six faces of a sky cube, their material property names and how a face picture maps onto
// directions. Seen from inside the cube, each face picture is upright: its top row is towards
// +Y for the four side faces; for the Up face its top row is towards -Z (as when looking up after
// facing +Z), for the Down face towards +Z. Texture coordinates follow Texture.h (v downwards).
#pragma once

#include "engine/render/SkySlot.h"

#include <glm/glm.hpp>

#include <array>
#include <string>

namespace Engine {

enum class SkyFace {
    Front = 0,  // +Z
    Back = 1,   // -Z
    Left = 2,   // -X
    Right = 3,  // +X
    Up = 4,     // +Y
    Down = 5,   // -Y
};

inline constexpr std::array<SkyFace, 6> AllSkyFaces{SkyFace::Front, SkyFace::Back, SkyFace::Left,
                                                    SkyFace::Right, SkyFace::Up,   SkyFace::Down};

// "_FrontTex" ... "_DownTex" for the first sky, "_FrontTex2" ... "_DownTex2" for the second.
std::string SkyTextureProperty(SkyFace face, SkySlot slot = SkySlot::First);

// The direction (not normalised, on the unit cube) seen through texture coordinate (u, v) of a face.
glm::vec3 SkyFaceDirection(SkyFace face, float u, float v);
// The face a direction looks at and its texture coordinates there (inverse of SkyFaceDirection).
SkyFace SkyFaceFor(glm::vec3 direction, glm::vec2& uv);

}  // namespace Engine
