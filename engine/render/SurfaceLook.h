// How one mesh draw looks: its colour (material colour times the renderer's override), texture and sheen.
#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/RenderHandle.h"

namespace Engine {

struct SurfaceLook {
    // Alpha below 1 blends the mesh over what is already drawn (draw those after the opaque ones).
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    TextureHandle texture;  // none: plain colour
    float gloss = 0.0f;     // 0 matte .. 1 a small bright highlight (eyes, ice)
    float emission = 0.0f;  // 0 lit .. 1 shows its colour whatever the light (glow, flames)
    glm::vec3 glow{0.0f};   // light of its own added on top, whatever the sun does (embers, a warm sheen)
    bool twoSided = false;  // also draw faces seen from behind (thin leaves, planes)
};

}  // namespace Engine
