// The room's light: one directional sun and ambient light blended from three colours by a surface's slope.
#pragma once

#include <glm/vec3.hpp>

namespace Engine {

struct SceneLighting {
    glm::vec3 lightColor{1.0f, 1.0f, 1.0f};
    float lightIntensity = 1.3f;
    // The way the light travels (from the sun into the room), in world space; any length but zero.
    glm::vec3 lightDirection{0.0f, -1.0f, 0.0f};
    // Ambient from above, from the horizon and from below: a normal pointing up takes the sky colour,
    // a horizontal one the equator colour, one pointing down the ground colour, linearly between.
    glm::vec3 ambientSky{0.55f, 0.57f, 0.62f};
    glm::vec3 ambientEquator{0.45f, 0.44f, 0.42f};
    glm::vec3 ambientGround{0.32f, 0.29f, 0.26f};
    // Where strong light starts to roll off: a lit colour whose brightest channel passes the knee
    // is eased towards 1, hue kept, instead of clipping. 0 (or 1 and above) draws colours as lit.
    float highlightKnee = 0.0f;
};

}  // namespace Engine
