// Draws a mesh with a shared material at its object's transform. A per-renderer property block
// overrides material values for this renderer alone (the creature's tint) without copying the
// material.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"

#include <memory>

namespace Engine {

class MeshRenderer : public Component {
public:
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> sharedMaterial;
    bool castShadows = true;

    void SetPropertyBlock(const MaterialPropertyBlock& block) { _block = block; }
    void ClearPropertyBlock() noexcept { _block.Clear(); }
    const MaterialPropertyBlock& PropertyBlock() const noexcept { return _block; }
    bool HasPropertyBlock() const noexcept { return !_block.IsEmpty(); }

    // The colour drawn: the block's _Color, else its _BaseColor, else the material's _Color
    // (white without a material).
    glm::vec4 EffectiveColor() const;
    // The glow of its own drawn (lit shader): the block's _EmissionColor, else the material's
    // (none without a material).
    glm::vec3 EffectiveEmission() const;

    // The mesh's bounds carried to world space (a point at the object's position without a mesh).
    Bounds WorldBounds() const;

    // Drawn this frame: enabled on an active object, with a mesh and a material.
    bool IsDrawn() const noexcept { return IsActiveAndEnabled() && mesh && sharedMaterial; }

private:
    MaterialPropertyBlock _block;
};

}  // namespace Engine
