// Clearing and filling the simulation's report.
#include "core/creature/SimulationReport.h"

namespace Tovrelune::Core::Creature {

// Counts the gauges a run has touched and empties the report for the next run. An entry is marked
// by its flag, not its value, so a recorded change of 0 still counts.
int SimulationReport::StatDeltas::Count() const {
    int count = 0;
    for (const bool recorded : _recorded) count += recorded ? 1 : 0;
    return count;
}

void SimulationReport::StatDeltas::Clear() {
    _values.fill(0.0f);
    _recorded.fill(false);
}

// Each field is reset by hand: one added to the class must be added here too, or a reused report
// would carry its value over from an earlier run.
void SimulationReport::Reset() {
    SimulatedDuration = std::chrono::duration<double>{0.0};
    Deltas.Clear();
    WentCritical = false;
    Evolved = false;
    StageBefore = EvolutionStage::Egg;
    StageAfter = EvolutionStage::Egg;
    EvolutionDue = false;
    NextStage = EvolutionStage::Egg;
    NextFormId.clear();  // keeps its storage
    Died = false;
    GrewOld = false;
    DiedOfOldAge = false;
    PrestigeFills = 0;
    MischiefStarted = false;
    ReliefHappened = false;
    WokeUp = false;
}

}  // namespace Tovrelune::Core::Creature
