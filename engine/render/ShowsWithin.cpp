#include "engine/render/ShowsWithin.h"

namespace Engine {

bool ShowsWithin(const glm::mat4& viewProjection, std::span<const glm::vec3> corners, glm::vec4 region) {
    // In clip space each edge is a plane through the eye (x = left * w, ...): a side of it holds every
    // point between corners on that side, behind the camera or not.
    unsigned outside = 0b11111u;
    for (const glm::vec3& corner : corners) {
        const glm::vec4 clip = viewProjection * glm::vec4(corner, 1.0f);
        unsigned beyond = 0;
        beyond |= clip.x < region.x * clip.w ? 0b00001u : 0u;
        beyond |= clip.y < region.y * clip.w ? 0b00010u : 0u;
        beyond |= clip.x > region.z * clip.w ? 0b00100u : 0u;
        beyond |= clip.y > region.w * clip.w ? 0b01000u : 0u;
        beyond |= clip.w <= 0.0f ? 0b10000u : 0u;
        outside &= beyond;
    }
    return outside == 0u;
}

}  // namespace Engine
