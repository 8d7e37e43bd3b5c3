// One way to reach a stage: the lineage, the time in the previous stage, the care and wisdom it asks for.
#pragma once

#include "core/creature/EvolutionStage.h"
#include "core/creature/Lineage.h"

#include <string>

namespace Tovrelune::Core::Creature {

// One entry of the evolution asset; fields are the asset's keys, in order.
struct EvolutionRule {
    EvolutionStage stage = EvolutionStage::Baby;  // the stage this rule leads to
    Lineage lineage = Lineage::Feu;               // the only lineage it applies to
    float minAgeHours = 4.0f;                     // hours in the previous stage (not total age), >= 0
    float minCareScore = 0.0f;
    float minWisdom = 0.0f;    // the Wisdom gauge, 0..100
    std::string resultFormId;  // becomes the creature's speciesId; empty keeps the current one
    std::string displayName;   // shown in the collection
    std::string hint;          // clue shown while the form is locked
    bool collectible = false;  // listed on the collection screen

    // displayName, or resultFormId when displayName is empty.
    const std::string& DisplayName() const { return displayName.empty() ? resultFormId : displayName; }
};

}  // namespace Tovrelune::Core::Creature
