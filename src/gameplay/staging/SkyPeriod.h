// One mood of the day: when it begins, the sky seen through the window, the sun's colour, strength
// and direction, and the room's three ambient colours.
#pragma once

#include "engine/render/Material.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace Tovrelune::Gameplay {

// Editor-authored (assets/sky/SkyPeriods.json, loaded by SkyPeriodLoader); fields are its keys.
struct SkyPeriod {
    std::string label = "Midi";
    float startHour = 0.0f;  // local hour it begins, 0..24 (fractional)
    // Source sky: only its six face textures, its _Tint and its _Exposure are read. May be null:
    // the period then drives the light alone.
    std::shared_ptr<const Engine::Material> skybox;
    glm::vec4 lightColor{1.0f, 1.0f, 1.0f, 1.0f};
    float lightIntensity = 1.3f;           // >= 0
    glm::vec2 lightAngles{45.0f, -35.0f};  // degrees: elevation (about x), heading (about y)
    glm::vec4 ambientSky{0.55f, 0.57f, 0.62f, 1.0f};
    glm::vec4 ambientEquator{0.45f, 0.44f, 0.42f, 1.0f};
    glm::vec4 ambientGround{0.32f, 0.29f, 0.26f, 1.0f};

    const std::string& Label() const noexcept { return label; }
    float StartHour() const noexcept { return startHour; }
    const std::shared_ptr<const Engine::Material>& Skybox() const noexcept { return skybox; }
    glm::vec4 LightColor() const noexcept { return lightColor; }
    float LightIntensity() const noexcept { return lightIntensity; }
    glm::vec2 LightAngles() const noexcept { return lightAngles; }
    glm::vec4 AmbientSky() const noexcept { return ambientSky; }
    glm::vec4 AmbientEquator() const noexcept { return ambientEquator; }
    glm::vec4 AmbientGround() const noexcept { return ambientGround; }
};

}  // namespace Tovrelune::Gameplay
