// Running the model forward on a copy until a need turns critical, then narrowing the moment down.
#include "core/creature/CriticalForecast.h"

#include "core/creature/CreatureSimulation.h"

#include "base/RandomSource.h"

namespace Tovrelune::Core::Creature {

namespace {

using Hours = std::chrono::duration<double, std::ratio<3600>>;

// The simulation's own step; the search never advances further in one call.
constexpr Hours Step{0.25};
constexpr Hours Precision{1.0 / 60.0};

// The same draws for every run from a given state, so that the copies agree with each other.
constexpr std::uint64_t ForecastSeed = 0x7E11;

// The state after `elapsed` from `from`, advanced in the model's own steps.
CreatureState Advanced(const CreatureState& from, const Stats::CreatureConfigLookup& lookup,
                       const EvolutionTable* table, Hours elapsed, SimulationReport& report) {
    CreatureState copy = from;
    Base::DefaultRandomSource random(ForecastSeed);
    CreatureSimulation::Advance(&copy, &lookup, table, std::chrono::duration<double>(elapsed), report, random);
    return copy;
}

}  // namespace

std::optional<Stats::StatId> CriticalForecast::CriticalNeed(const CreatureState& state,
                                                            const Stats::CreatureConfigLookup& lookup) {
    for (std::size_t i = 0; i < Stats::StatCount; ++i) {
        const auto id = static_cast<Stats::StatId>(i);
        if (lookup.IsNeed(id) && state.Get(id) <= state.CriticalFor(id)) return id;
    }
    return std::nullopt;
}

std::optional<CriticalForecast::Forecast> CriticalForecast::FirstCriticalNeed(const CreatureState& state,
                                                                              const Stats::CreatureConfigLookup& lookup,
                                                                              const EvolutionTable* table,
                                                                              Hours horizon) {
    if (state.status != LifeStatus::Alive || CriticalNeed(state, lookup)) return std::nullopt;
    SimulationReport report;
    CreatureState before = state;
    Hours elapsed{0.0};
    while (elapsed < horizon) {
        const Hours step = std::min(Step, horizon - elapsed);
        CreatureState after = Advanced(before, lookup, table, step, report);
        if (after.status != LifeStatus::Alive) return std::nullopt;
        if (CriticalNeed(after, lookup)) {
            // Within this step: narrow it down from the state at its start.
            Hours low{0.0};
            Hours high = step;
            while (high - low > Precision) {
                const Hours middle = (low + high) / 2.0;
                if (CriticalNeed(Advanced(before, lookup, table, middle, report), lookup)) high = middle;
                else low = middle;
            }
            const CreatureState reached = Advanced(before, lookup, table, high, report);
            return Forecast{*CriticalNeed(reached, lookup), elapsed + high};
        }
        before = std::move(after);
        elapsed += step;
    }
    return std::nullopt;
}

}  // namespace Tovrelune::Core::Creature
