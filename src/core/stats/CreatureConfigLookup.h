// An index over one balance asset so the simulation reads a gauge's definition by its slot, not by search.
#pragma once

#include "core/stats/CreatureConfig.h"
#include "core/stats/StatDefinition.h"
#include "core/stats/StatId.h"

#include <array>
#include <vector>

namespace Tovrelune::Core::Stats {

// Immutable after construction. It points into the config, which must outlive it and keep its list.
// A gauge missing from the config answers with fallbacks: decay 0, critical 0, ceiling 100, need true.
class CreatureConfigLookup {
public:
    // Throws std::invalid_argument naming "config" when config is null.
    explicit CreatureConfigLookup(const CreatureConfig* config);
    explicit CreatureConfigLookup(const CreatureConfig& config) : CreatureConfigLookup(&config) {}
    explicit CreatureConfigLookup(CreatureConfig&&) = delete;  // the lookup would outlive its asset

    const CreatureConfig& Config() const { return *_config; }

    // Ids of the config's list, in list order; a repeated id appears each time it is listed.
    const std::vector<StatId>& TrackedStats() const { return _trackedStats; }

    // The definition in the gauge's slot (the last one listed with that id), or null.
    const StatDefinition* operator[](StatId id) const { return IsValid(id) ? _definitions[Index(id)] : nullptr; }
    const StatDefinition* Item(StatId id) const { return (*this)[id]; }

    float DecayPerHour(StatId id) const { return Has(id) ? _definitions[Index(id)]->decayPerHour : 0.0f; }
    float CriticalThreshold(StatId id) const { return Has(id) ? _definitions[Index(id)]->criticalThreshold : 0.0f; }
    float MaxValue(StatId id) const { return Has(id) ? _definitions[Index(id)]->maxValue : 100.0f; }
    bool IsNeed(StatId id) const { return Has(id) ? _definitions[Index(id)]->isNeed : true; }

private:
    bool Has(StatId id) const { return IsValid(id) && _definitions[Index(id)] != nullptr; }

    const CreatureConfig* _config;
    std::array<const StatDefinition*, StatCount> _definitions{};
    std::vector<StatId> _trackedStats;
};

}  // namespace Tovrelune::Core::Stats
