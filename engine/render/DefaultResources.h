// Shared resources every scene can use: a white picture (graphics without a sprite draw with it)
// and the plain lit material primitives start with.
#pragma once

#include "engine/render/Material.h"
#include "engine/render/Texture.h"

#include <memory>

namespace Engine::DefaultResources {

// A 4 × 4 opaque white texture.
const std::shared_ptr<Texture>& WhiteTexture();
// A white Lit material shared by every primitive created with CreatePrimitive. Copy it to change a
// colour for one object; changing it changes every primitive.
const std::shared_ptr<Material>& LitMaterial();

}  // namespace Engine::DefaultResources
