// The scene's ambient light and sky.
#include "engine/render/RenderSettings.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <algorithm>

namespace Engine {

// Evaluates ambient light from a normal's height alone, and finds or creates the component holding
// the settings. Flat mode ignores the normal and uses the sky colour.
glm::vec3 RenderSettings::AmbientFor(glm::vec3 normal) const {
    const glm::vec3 sky(ambientSkyColor);
    if (ambientMode == AmbientMode::Flat) return sky * ambientIntensity;
    const glm::vec3 equator(ambientEquatorColor);
    const glm::vec3 ground(ambientGroundColor);
    const float up = std::clamp(normal.y, -1.0f, 1.0f);
    // Negating up makes the lower weight positive: -0.5 lands halfway between equator and ground,
    // while 0 gives the pure equator colour from either side.
    const glm::vec3 color = up >= 0.0f ? equator + (sky - equator) * up : equator + (ground - equator) * -up;
    return color * ambientIntensity;
}

RenderSettings* RenderSettings::Find(const Scene& scene) { return scene.FindFirst<RenderSettings>(true); }

RenderSettings& RenderSettings::Ensure(Scene& scene) {
    if (RenderSettings* existing = Find(scene)) return *existing;
    return scene.CreateGameObject("RenderSettings").AddComponent<RenderSettings>();
}

}  // namespace Engine
