// Every appearance of the creature, by stage, lineage and form, and the one animation controller
// all the models share. Also where the panels find egg icons and form portraits.
#pragma once

#include "gameplay/staging/CreatureVisualEntry.h"

#include "engine/animation/AnimatorController.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Tovrelune::Gameplay {

// Editor-authored asset (assets/CreatureVisualTable.json, loaded by CreatureVisualLoader).
struct CreatureVisualTable {
    // List order decides the ties of Resolve.
    std::vector<CreatureVisualEntry> entries;
    // Shared by every model (they all carry the same rig); null shows the models unanimated.
    std::shared_ptr<const Engine::AnimatorController> controller;

    const std::shared_ptr<const Engine::AnimatorController>& Controller() const noexcept { return controller; }

    // The appearance for a stage: the entry naming exactly `formId` (when not empty), else the last
    // default entry (empty form id) of the lineage, else the first entry of the lineage, else the
    // first entry of the stage. An Elder with no entry of its own looks up the Adult entries the
    // same way. Null when nothing matches. Pure: the panels call it for portraits.
    const CreatureVisualEntry* Resolve(Core::Creature::EvolutionStage stage, std::string_view formId,
                                       Core::Creature::Lineage lineage) const;
};

}  // namespace Tovrelune::Gameplay
