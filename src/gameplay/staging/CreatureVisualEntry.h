// One appearance of the creature: the model shown for a stage, a lineage and possibly one precise
// form, how big and in which colour, and the portrait the panels show for it.
#pragma once

#include "core/creature/EvolutionStage.h"
#include "core/creature/Lineage.h"

#include "engine/models/ModelTemplate.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <string>

namespace Tovrelune::Gameplay {

// Editor-authored row of the visual table (assets/CreatureVisualTable.json); fields are its keys.
struct CreatureVisualEntry {
    Core::Creature::EvolutionStage stage = Core::Creature::EvolutionStage::Baby;
    // Ignored when a precise form is named: a form id is already unique.
    Core::Creature::Lineage lineage = Core::Creature::Lineage::Feu;
    // A precise form; empty is the stage's default appearance for the lineage.
    std::string formId;
    // The model instantiated; an entry without one counts as no appearance. The asset names it by
    // file ("models/creatures/feu_bebe.json"), kept in prefabFile.
    std::shared_ptr<const Engine::ModelTemplate> prefab;
    std::string prefabFile;
    float scale = 1.0f;                                  // uniform, >= 0.01
    glm::vec4 tint{1.0f, 1.0f, 1.0f, 1.0f};              // multiplies the model's colours; white leaves them
    std::shared_ptr<Engine::Material> materialOverride;  // replaces every renderer's material; may be null
    // Portrait for the panels; may be null. When it is and `paintPreview` is set, the first read of
    // PreviewIcon() paints it (from the model and the tint) and keeps it: portraits cost nothing
    // at start-up and only the ones a panel shows are ever painted.
    mutable std::shared_ptr<Engine::Sprite> previewIcon;
    std::function<std::shared_ptr<Engine::Sprite>(const CreatureVisualEntry&)> paintPreview;

    Core::Creature::EvolutionStage Stage() const noexcept { return stage; }
    Core::Creature::Lineage Lineage() const noexcept { return lineage; }
    const std::string& FormId() const noexcept { return formId; }
    const std::shared_ptr<const Engine::ModelTemplate>& Prefab() const noexcept { return prefab; }
    float Scale() const noexcept { return scale; }
    glm::vec4 Tint() const noexcept { return tint; }
    const std::shared_ptr<Engine::Material>& MaterialOverride() const noexcept { return materialOverride; }
    const std::shared_ptr<Engine::Sprite>& PreviewIcon() const {
        if (!previewIcon && paintPreview) previewIcon = paintPreview(*this);
        return previewIcon;
    }
};

}  // namespace Tovrelune::Gameplay
