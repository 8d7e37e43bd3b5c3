// The lookup of an appearance, with its fallbacks from the precise form to any entry of the stage.
#include "gameplay/staging/CreatureVisualTable.h"

namespace Tovrelune::Gameplay {

using Core::Creature::EvolutionStage;
using Core::Creature::Lineage;

namespace {

struct Candidates {
    const CreatureVisualEntry* exact = nullptr;
    const CreatureVisualEntry* lineageDefault = nullptr;
    const CreatureVisualEntry* firstOfLineage = nullptr;
    const CreatureVisualEntry* firstOfStage = nullptr;

    const CreatureVisualEntry* Best() const {
        if (exact != nullptr) return exact;
        if (lineageDefault != nullptr) return lineageDefault;
        if (firstOfLineage != nullptr) return firstOfLineage;
        return firstOfStage;
    }
};

Candidates Walk(const std::vector<CreatureVisualEntry>& entries, EvolutionStage stage, std::string_view formId,
                Lineage lineage) {
    Candidates found;
    for (const CreatureVisualEntry& entry : entries) {
        if (entry.stage != stage) continue;
        if (!formId.empty() && entry.formId == formId) {
            found.exact = &entry;
            return found;
        }
        if (entry.lineage == lineage) {
            // The last default of the lineage wins, the first entry of the lineage is kept.
            if (entry.formId.empty()) found.lineageDefault = &entry;
            if (found.firstOfLineage == nullptr) found.firstOfLineage = &entry;
        }
        if (found.firstOfStage == nullptr) found.firstOfStage = &entry;
    }
    return found;
}

}  // namespace

const CreatureVisualEntry* CreatureVisualTable::Resolve(EvolutionStage stage, std::string_view formId,
                                                        Lineage lineage) const {
    const CreatureVisualEntry* best = Walk(entries, stage, formId, lineage).Best();
    // An Elder without an appearance of its own keeps the Adult one.
    if (best == nullptr && stage == EvolutionStage::Elder)
        best = Walk(entries, EvolutionStage::Adult, formId, lineage).Best();
    return best;
}

}  // namespace Tovrelune::Gameplay
