// Colour, vector and material fields of the staging assets.
#include "gameplay/staging/StagingFields.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace Tovrelune::Gameplay::StagingFields {

namespace {

// The numbers of a list of `minimum`..`maximum` numbers, or nullopt.
std::optional<std::vector<float>> Numbers(const AssetFields::Json& value, std::size_t minimum, std::size_t maximum) {
    // The size is checked here so that callers can index up to their minimum without further
    // tests.
    if (!value.is_array() || value.size() < minimum || value.size() > maximum) return std::nullopt;
    std::vector<float> numbers;
    for (const auto& element : value) {
        // One element of another type rejects the whole list; no partial result gets out.
        if (!element.is_number()) return std::nullopt;
        numbers.push_back(element.get<float>());
    }
    return numbers;
}

}  // namespace

void ReadColor(AssetFields& fields, std::string_view key, glm::vec4& target) {
    const AssetFields::Json* value = fields.Find(key);
    if (value == nullptr) return;
    const std::optional<std::vector<float>> channels = Numbers(*value, 3, 4);
    bool valid = channels.has_value();
    if (valid) {
        // One channel out of range spoils the colour: [1.5, 0, 0] is refused, not clamped to 1.
        for (float channel : *channels) valid = valid && channel >= 0.0f && channel <= 1.0f;
    }
    if (!valid) {
        fields.Refuse(key, "couleur attendue [r, g, b] ou [r, g, b, a], canaux 0..1");
        return;
    }
    // Reached only with 3 or 4 channels, so index 3 is read only when it exists; [1, 0, 0] becomes
    // opaque red.
    target = glm::vec4((*channels)[0], (*channels)[1], (*channels)[2], channels->size() == 4 ? (*channels)[3] : 1.0f);
}

void ReadVector(AssetFields& fields, std::string_view key, glm::vec2& target) {
    const AssetFields::Json* value = fields.Find(key);
    if (value == nullptr) return;
    // Exactly two numbers, of any sign or size, since angles such as -35 are valid here.
    const std::optional<std::vector<float>> numbers = Numbers(*value, 2, 2);
    if (!numbers) {
        fields.Refuse(key, "attendu [x, y]");
        return;
    }
    target = glm::vec2((*numbers)[0], (*numbers)[1]);
}

void ReadVector(AssetFields& fields, std::string_view key, glm::vec3& target) {
    const AssetFields::Json* value = fields.Find(key);
    if (value == nullptr) return;
    const std::optional<std::vector<float>> numbers = Numbers(*value, 3, 3);
    if (!numbers) {
        fields.Refuse(key, "attendu [x, y, z]");
        return;
    }
    target = glm::vec3((*numbers)[0], (*numbers)[1], (*numbers)[2]);
}

void ReadMaterial(AssetFields& fields, std::string_view key, std::shared_ptr<Engine::Material>& target) {
    const AssetFields::Json* value = fields.Find(key);
    if (value == nullptr) return;
    if (!value->is_object()) {
        fields.Refuse(key, "materiau attendu {\"shader\", \"color\", \"smoothness\", \"emission\"}");
        return;
    }
    // The report is shared with the rest of the asset and may already hold errors. Remembering the
    // count lets the test below react only to errors of this material.
    const std::size_t errorsBefore = fields.Report().ErrorCount();
    AssetFields material(*value, fields.File(), fields.PathOf(key), fields.Report());
    // Starting values for keys left out: an empty object makes a lit white material with
    // smoothness 0.2 and black emission.
    std::string shader = "lit";
    glm::vec4 color(1.0f);
    float smoothness = 0.2f;
    glm::vec4 emission(0.0f, 0.0f, 0.0f, 1.0f);
    material.Read("shader", shader);
    ReadColor(material, "color", color);
    material.Read("smoothness", smoothness, AssetBound::Between(0, 1));
    ReadColor(material, "emission", emission);
    material.WarnUnknownKeys();
    // Must come before the count is compared, so that an unknown shader also stops the material.
    // With 3 errors before and a bad shader, the count is 4 and the function returns.
    if (shader != "lit" && shader != "unlit") material.Refuse("shader", "attendu \"lit\" ou \"unlit\"");
    if (fields.Report().ErrorCount() != errorsBefore) return;

    auto made = std::make_shared<Engine::Material>(
        shader == "unlit" ? Engine::ShaderKind::Unlit : Engine::ShaderKind::Lit, fields.PathOf(key));
    made->SetColor(color);
    made->SetFloat("_Smoothness", smoothness);
    made->SetColor("_EmissionColor", emission);
    // The pointer is replaced, not the material it pointed to, so other holders of the former one
    // see no change.
    target = std::move(made);
}

}  // namespace Tovrelune::Gameplay::StagingFields
