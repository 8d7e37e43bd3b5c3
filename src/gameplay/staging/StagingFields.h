// Reading the colours, vectors and materials of the staging assets (visual table, sky periods)
// through the validated asset fields, with the same words for every refusal.
#pragma once

#include "gameplay/assets/AssetFields.h"

#include "engine/render/Material.h"

#include <glm/glm.hpp>

#include <memory>
#include <string_view>

namespace Tovrelune::Gameplay::StagingFields {

// [r, g, b] (alpha 1) or [r, g, b, a], channels 0..1. Absent: `target` unchanged; refused: unchanged and an error.
void ReadColor(AssetFields& fields, std::string_view key, glm::vec4& target);
// [x, y] and [x, y, z] of any numbers.
void ReadVector(AssetFields& fields, std::string_view key, glm::vec2& target);
void ReadVector(AssetFields& fields, std::string_view key, glm::vec3& target);
// A material written as in the model templates: {"shader": "lit" | "unlit", "color", "smoothness",
// "emission"}. Absent: `target` unchanged; any refused field leaves `target` unchanged.
void ReadMaterial(AssetFields& fields, std::string_view key, std::shared_ptr<Engine::Material>& target);

}  // namespace Tovrelune::Gameplay::StagingFields
