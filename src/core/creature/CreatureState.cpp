// Creating an egg and deriving a creature's gauge limits from the balance and its capacity.
#include "core/creature/CreatureState.h"

#include <algorithm>
#include <utility>

namespace Tovrelune::Core::Creature {

using Stats::StatId;

CreatureState CreatureState::NewFromEgg(const Stats::CreatureConfig& config, std::string speciesId, Lineage lineage,
                                        const Genetics* inherited, const EggPedigree* blason) {
    CreatureState state;
    state.speciesId = std::move(speciesId);
    state.lineage = lineage;
    if (inherited != nullptr) state.genetics = *inherited;
    if (blason != nullptr) state.pedigree = *blason;

    // Raw start values: the limits are not derived yet, and the capacity is the inherited one as it stands.
    for (const Stats::StatDefinition& definition : config.stats) {
        if (!Stats::IsValid(definition.id)) continue;
        float value = definition.startValue;
        if (definition.id != StatId::Health && definition.isNeed) value *= state.genetics.capacity;
        state.statValues[Stats::Index(definition.id)] = value;
    }
    state.Set(StatId::Health, 100.0f);
    state.stage = EvolutionStage::Egg;
    state.status = LifeStatus::Alive;
    return state;
}

void CreatureState::ApplyLimits(const Stats::CreatureConfigLookup& lookup) {
    genetics.Normalize();
    // Counts come from the save, which is outside input: one no game writes is held to what it can
    // mean, as the gauges are, so that no sum made with it overflows.
    rescuesUsed = std::max(rescuesUsed, 0);
    mischiefKind = std::clamp(mischiefKind, 0, 2);
    sleepKind = std::clamp(sleepKind, 0, 1);
    pedigree.generation = std::max(pedigree.generation, 0);
    if (appearanceFormId.empty()) {
        appearanceStage = stage;
        appearanceFormId = speciesId;
    }

    _fullValues.fill(100.0f);
    _maxValues.fill(100.0f);
    _criticalValues.fill(0.0f);
    _scaled.fill(false);

    const float capacity = genetics.capacity;
    for (const StatId id : lookup.TrackedStats()) {
        const std::size_t slot = Stats::Index(id);
        const float ceiling = lookup.MaxValue(id);
        const float critical = lookup.CriticalThreshold(id);
        const bool scaled = id != StatId::Health && lookup.IsNeed(id);
        _scaled[slot] = scaled;
        _fullValues[slot] = scaled ? capacity * 100.0f : 100.0f;
        _maxValues[slot] = scaled ? capacity * ceiling : ceiling;
        _criticalValues[slot] = scaled ? capacity * critical : critical;
        // Only lowered: a value below 0 is left alone.
        if (statValues[slot] > _maxValues[slot]) statValues[slot] = _maxValues[slot];
    }
}

void CreatureState::SetRelief(float value) { relief = std::clamp(value, 0.0f, 100.0f); }

}  // namespace Tovrelune::Core::Creature
