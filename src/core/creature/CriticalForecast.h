// When the creature's first need will reach its critical threshold if nobody looks after it,
// found by running the creature simulation itself forward on a copy (so sleep, ageing and every
// rule of the model count), never by a formula of its own.
#pragma once

#include "core/creature/CreatureState.h"
#include "core/creature/EvolutionTable.h"
#include "core/stats/CreatureConfigLookup.h"
#include "core/stats/StatId.h"

#include <chrono>
#include <optional>

namespace Tovrelune::Core::Creature {

class CriticalForecast {
public:
    CriticalForecast() = delete;

    struct Forecast {
        Stats::StatId need = Stats::StatId::Satiety;                 // the first need to get there
        std::chrono::duration<double, std::ratio<3600>> after{0.0};  // hours from now
    };

    // Within a minute of the model's own answer. None when a need is already at or below its
    // threshold, when the creature is not alive, or when none gets there within `horizon`.
    // The live creature is left untouched (the simulation's random draws come from a source of its own).
    static std::optional<Forecast> FirstCriticalNeed(const CreatureState& state,
                                                     const Stats::CreatureConfigLookup& lookup,
                                                     const EvolutionTable* table,
                                                     std::chrono::duration<double, std::ratio<3600>> horizon);

    // The first need at or below its critical value now (the order of the gauges breaks ties), or none.
    static std::optional<Stats::StatId> CriticalNeed(const CreatureState& state,
                                                     const Stats::CreatureConfigLookup& lookup);
};

}  // namespace Tovrelune::Core::Creature
