// The scene's lighting environment: the ambient light (one colour, or three from above, the
// horizon and below), the sky material drawn behind everything, and the sun. One per scene, on
// any object; the renderer reads the first one found.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/AmbientMode.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>

namespace Engine {

class Scene;

class RenderSettings : public Component {
public:
    AmbientMode ambientMode = AmbientMode::Trilight;
    glm::vec4 ambientSkyColor{0.55f, 0.57f, 0.62f, 1.0f};
    glm::vec4 ambientEquatorColor{0.45f, 0.44f, 0.42f, 1.0f};
    glm::vec4 ambientGroundColor{0.32f, 0.29f, 0.26f, 1.0f};
    float ambientIntensity = 1.0f;
    std::shared_ptr<Material> skybox;  // a Sky or BlendedSky material; null draws the camera's colour
    Ref<Light> sun;

    // The ambient light reaching a surface facing `normal` (unit): the three colours blended by
    // how much the surface faces up or down. The renderer uses the same rule.
    glm::vec3 AmbientFor(glm::vec3 normal) const;

    // Asks the renderer to recompute what it derives from the sky (the sky's textures changed).
    void RequestEnvironmentUpdate() noexcept { ++_environmentRevision; }
    std::uint64_t EnvironmentRevision() const noexcept { return _environmentRevision; }

    // The scene's settings, or null; Ensure adds an object "RenderSettings" holding them when missing.
    static RenderSettings* Find(const Scene& scene);
    static RenderSettings& Ensure(Scene& scene);

private:
    std::uint64_t _environmentRevision = 1;
};

}  // namespace Engine
