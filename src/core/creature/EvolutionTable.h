// The rules that decide which form a creature takes next and when; also the collection's list of forms.
#pragma once

#include "core/creature/EvolutionRule.h"
#include "core/creature/EvolutionStage.h"
#include "core/creature/Lineage.h"

#include <ranges>
#include <string>
#include <vector>

namespace Tovrelune::Core::Creature {

// Editor-authored asset. List order decides ties and the order of the collection.
struct EvolutionTable {
    std::vector<EvolutionRule> rules;

    // The collectible rules with a form id, in list order, filtered as the range is walked
    // (walk it from a fresh call; the view refers to `rules`).
    auto CollectibleForms() const {
        return rules | std::views::filter([](const EvolutionRule& rule) {
                   return rule.collectible && !rule.resultFormId.empty();
               });
    }

    // The smallest minAgeHours among the rules leading to `stage`, any lineage; 0 when there is none.
    // MinAgeFor(Baby) is the egg's brooding time.
    float MinAgeFor(EvolutionStage stage) const;

    // The most demanding rule (highest minCareScore + minWisdom, earliest on ties) of this lineage
    // leading to current + 1 whose thresholds are all met. True with its stage and form id; otherwise
    // false, nextStage = current and an empty formId. A stage is never skipped.
    bool TryResolve(double stageHours, float careScore, float wisdom, EvolutionStage current, Lineage lineage,
                    EvolutionStage& nextStage, std::string& formId) const;
};

}  // namespace Tovrelune::Core::Creature
