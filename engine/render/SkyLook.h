// What one sky of the day looks like, for SkyPainter: a vertical gradient, a sun or a moon,
// stars and clouds. Colours are (r, g, b, a) floats; directions are world directions.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>

namespace Engine {

struct SkyLook {
    glm::vec4 zenithColor{0.32f, 0.58f, 0.92f, 1.0f};   // straight up
    glm::vec4 horizonColor{0.78f, 0.88f, 0.98f, 1.0f};  // at the horizon
    glm::vec4 groundColor{0.55f, 0.52f, 0.48f, 1.0f};   // below the horizon
    float horizonSoftness = 0.35f;                      // 0.05 sharp .. 1 very soft gradient

    // The sun (or the moon with isMoon): direction towards it, colour, angular radius in degrees,
    // glow strength 0..1 around it.
    glm::vec3 sunDirection{0.3f, 0.55f, 0.78f};
    glm::vec4 sunColor{1.0f, 0.96f, 0.82f, 1.0f};
    float sunRadiusDegrees = 3.5f;
    float sunGlow = 0.45f;
    bool isMoon = false;
    bool showSun = true;

    float starDensity = 0.0f;  // 0 none .. 1 many (night)
    glm::vec4 starColor{1.0f, 1.0f, 0.95f, 1.0f};

    float cloudCover = 0.35f;  // 0 clear .. 1 overcast
    glm::vec4 cloudColor{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 cloudShadeColor{0.78f, 0.8f, 0.86f, 1.0f};
    float cloudScale = 2.2f;  // larger is smaller, busier clouds
    std::uint32_t seed = 1;   // the same seed paints the same clouds and stars
};

}  // namespace Engine
