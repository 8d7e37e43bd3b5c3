// Choosing the next form from the table.
#include "core/creature/EvolutionTable.h"

#include <cstdint>
#include <limits>

namespace Tovrelune::Core::Creature {

// Scans the rule list from front to back to find the smallest age leading to a stage, or the form
// a creature may take next. Neither search changes `rules` or needs them sorted by age or
// threshold. The second resets both of its output arguments before looking, so an early false
// still leaves them in a defined state.
float EvolutionTable::MinAgeFor(EvolutionStage stage) const {
    bool found = false;
    float smallest = 0.0f;
    for (const EvolutionRule& rule : rules) {
        if (rule.stage != stage) continue;
        if (!found || rule.minAgeHours < smallest) smallest = rule.minAgeHours;
        found = true;
    }
    return smallest;
}

bool EvolutionTable::TryResolve(double stageHours, float careScore, float wisdom, EvolutionStage current,
                                Lineage lineage, EvolutionStage& nextStage, std::string& formId) const {
    nextStage = current;
    formId.clear();
    const auto following = static_cast<EvolutionStage>(static_cast<std::int32_t>(current) + 1);
    const EvolutionRule* chosen = nullptr;
    // Starts below any finite score, so the first rule that passes is chosen even if its
    // thresholds sum to 0 or less.
    float best = -std::numeric_limits<float>::infinity();
    for (const EvolutionRule& rule : rules) {
        if (rule.lineage != lineage || rule.stage != following) continue;
        // The whole test is negated so that a NaN input fails the comparison and skips the rule.
        if (!(stageHours >= rule.minAgeHours && careScore >= rule.minCareScore && wisdom >= rule.minWisdom)) continue;
        const float score = rule.minCareScore + rule.minWisdom;
        // Strictly greater, so a later rule with an equal sum does not displace the earlier one.
        if (score > best) {
            chosen = &rule;
            best = score;
        }
    }
    if (chosen == nullptr) return false;
    nextStage = following;
    formId = chosen->resultFormId;  // reuses the string's storage: a live tick allocates nothing
    return true;
}

}  // namespace Tovrelune::Core::Creature
