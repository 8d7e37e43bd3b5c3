// Mesh renderers: colour resolution and world bounds.
#include "engine/render/MeshRenderer.h"

#include "engine/core/Transform.h"

namespace Engine {

glm::vec4 MeshRenderer::EffectiveColor() const {
    // The test is whether the block holds the entry, not what colour it is, so a black tint still
    // overrides the material.
    if (auto color = _block.GetColor("_Color")) return *color;
    if (auto color = _block.GetColor("_BaseColor")) return *color;
    return sharedMaterial ? sharedMaterial->Color() : glm::vec4(1.0f);
}

glm::vec3 MeshRenderer::EffectiveEmission() const {
    if (auto glow = _block.GetColor("_EmissionColor")) return glm::vec3(*glow);
    return sharedMaterial ? glm::vec3(sharedMaterial->GetColor("_EmissionColor", glm::vec4(0.0f))) : glm::vec3(0.0f);
}

// Worked out from the current transform at every call; nothing is cached that a move could leave
// stale.
Bounds MeshRenderer::WorldBounds() const {
    const Transform& transform = GetTransform();
    if (!mesh) return Bounds(transform.Position(), glm::vec3(0.0f));
    return mesh->LocalBounds().Transformed(transform.LocalToWorldMatrix());
}

}  // namespace Engine
