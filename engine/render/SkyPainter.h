// Paints the six faces of a sky from a SkyLook, so the window's skies for each time of day are made
// in code. Pure: the same look and size always give the same pictures.
#pragma once

#include "engine/render/Material.h"
#include "engine/render/SkyFace.h"
#include "engine/render/SkyLook.h"
#include "engine/render/Texture.h"

#include <array>
#include <memory>

namespace Engine::SkyPainter {

using SkyFaces = std::array<std::shared_ptr<Texture>, 6>;  // indexed by SkyFace

// Six square pictures of `faceSize` pixels (clamped to 4..2048), indexed by SkyFace.
SkyFaces PaintFaces(const SkyLook& look, int faceSize = 128);
// The colour of the painted sky in a direction (what the face pixels are sampled from).
glm::vec4 ColorToward(const SkyLook& look, glm::vec3 direction);

// A Sky material holding the six faces under the first-sky names, with neutral tint and exposure.
std::shared_ptr<Material> MakeSkyMaterial(const SkyLook& look, int faceSize = 128, std::string name = {});
// Puts six faces into a material under the names of `slot`.
void AssignFaces(Material& material, const SkyFaces& faces, SkySlot slot = SkySlot::First);

}  // namespace Engine::SkyPainter
