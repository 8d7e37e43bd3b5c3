// Advances a creature over any span of real time, live or after an absence: one model for both.
#pragma once

#include "base/RandomSource.h"
#include "core/creature/CreatureState.h"
#include "core/creature/EvolutionStage.h"
#include "core/creature/EvolutionTable.h"
#include "core/creature/SimulationReport.h"
#include "core/stats/CreatureConfigLookup.h"

#include <chrono>
#include <string>

namespace Tovrelune::Core::Creature {

// Stateless. A span is cut into steps of at most a quarter hour; each step decays the gauges, moves
// health, care score, prestige and relief, rolls for mischief (one Range(0, 1) draw per awake step
// that can misbehave, then Index(3) for its kind), and applies the egg, critical and death rules.
// After the steps the table is asked once whether an evolution is due (it is never applied here)
// and ageing is applied once. A reused report keeps its storage, so a live tick allocates nothing.
class CreatureSimulation {
public:
    CreatureSimulation() = delete;

    // Resets `into`, advances the state by `elapsed` and fills the report, which it returns.
    // Throws std::invalid_argument naming "state", then "lookup", when null, or "elapsed" when it is
    // not a finite span; nothing is changed then. A Gone creature or a span <= 0 is not advanced.
    // `evolutionTable` may be null: no evolution is ever due then.
    static SimulationReport& Advance(CreatureState* state, const Stats::CreatureConfigLookup* lookup,
                                     const EvolutionTable* evolutionTable, std::chrono::duration<double> elapsed,
                                     SimulationReport& into, Base::IRandomSource& random = Base::SharedRandom());

    // The same with a fresh report.
    static SimulationReport Advance(CreatureState* state, const Stats::CreatureConfigLookup* lookup,
                                    const EvolutionTable* evolutionTable, std::chrono::duration<double> elapsed,
                                    Base::IRandomSource& random = Base::SharedRandom());

    // True when an Alive creature may move to its next stage now, with that stage and form id.
    // False without a state (next = Egg) or a table, or when not Alive (next = its stage); formId empty.
    static bool IsEvolutionDue(const CreatureState* state, const EvolutionTable* table, EvolutionStage& next,
                               std::string& formId);

    // Moves the creature to `next` (taking `formId` as its species when not empty) and restarts its
    // stage hours. From the egg this is the hatching: brooding shapes the genetics, the outcome is
    // recorded, the limits are derived again, the look follows and every gauge is filled. Otherwise
    // the look follows only when `changeAppearance` is true. Nothing happens when state or lookup is null.
    static void ApplyEvolution(CreatureState* state, const Stats::CreatureConfigLookup* lookup, EvolutionStage next,
                               const std::string& formId, bool changeAppearance);
};

}  // namespace Tovrelune::Core::Creature
