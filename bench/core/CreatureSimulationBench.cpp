// How long the simulation takes for a live quarter-second tick and for a 72-hour catch-up (288 steps).
#include "base/RandomSource.h"
#include "core/creature/CreatureSimulation.h"
#include "core/creature/CreatureState.h"
#include "core/creature/EvolutionTable.h"
#include "core/creature/SimulationReport.h"
#include "core/stats/CreatureConfig.h"
#include "core/stats/CreatureConfigLookup.h"

#include <benchmark/benchmark.h>

#include <chrono>

using namespace Tovrelune::Core;
using namespace Tovrelune::Core::Creature;
using Stats::StatId;

namespace {

// Times CreatureSimulation::Advance on hand-built data, once over a quarter-second step and once
// over a 72-hour absence. The helpers make the gauges, the evolution rules and a starting
// creature; each benchmark prepares these before its timed loop and advances a copy, so the start
// stays untouched. Configuration comes first, because both the lookup and the creature are built
// from it. The random source has a fixed seed, which keeps the rolls from depending on the run.
Stats::StatDefinition Gauge(StatId id, float start, float decay, float critical, float ceiling, bool need) {
    Stats::StatDefinition definition;
    definition.id = id;
    definition.startValue = start;
    definition.decayPerHour = decay;
    definition.criticalThreshold = critical;
    definition.maxValue = ceiling;
    definition.isNeed = need;
    return definition;
}

// Six gauges with gentle decay, so a creature left alone stays alive and every step runs in full.
Stats::CreatureConfig BenchConfig() {
    Stats::CreatureConfig config;
    // At these rates alone, 72 hours take Satiety from 80 to 44 (0.5 x 72 = 36) and Happiness from
    // 70 to 26.8, both above their critical thresholds.
    config.stats = {Gauge(StatId::Satiety, 80, 0.5f, 20, 125, true),   Gauge(StatId::Hygiene, 90, 0.4f, 20, 100, true),
                    Gauge(StatId::Happiness, 70, 0.6f, 15, 100, true), Gauge(StatId::Energy, 100, 0.3f, 10, 100, true),
                    Gauge(StatId::Health, 100, 0, 0, 100, false),      Gauge(StatId::Wisdom, 0, 0.1f, 0, 100, false)};
    return config;
}

EvolutionTable BenchTable() {
    EvolutionTable table;
    // Four stages by two lineages give eight rules, all with the same age and form.
    for (const auto stage :
         {EvolutionStage::Baby, EvolutionStage::Child, EvolutionStage::Teen, EvolutionStage::Adult}) {
        for (const auto lineage : {Lineage::Feu, Lineage::Glace}) {
            EvolutionRule rule;
            rule.stage = stage;
            rule.lineage = lineage;
            rule.minAgeHours = 12;
            rule.resultFormId = "forme";
            table.rules.push_back(rule);
        }
    }
    return table;
}

CreatureState BenchCreature(const Stats::CreatureConfig& config, const Stats::CreatureConfigLookup& lookup) {
    CreatureState state = CreatureState::NewFromEgg(config, "placeholder", Lineage::Feu, nullptr, nullptr);
    // The stage is set by hand, so no hatching has to run first; the limits are applied after it.
    state.stage = EvolutionStage::Child;
    state.ApplyLimits(lookup);
    return state;
}

void LiveTick(benchmark::State& run) {
    const Stats::CreatureConfig config = BenchConfig();
    const Stats::CreatureConfigLookup lookup(config);
    const EvolutionTable table = BenchTable();
    const CreatureState start = BenchCreature(config, lookup);
    CreatureState creature = start;
    SimulationReport report;
    Base::DefaultRandomSource random(11);
    const std::chrono::duration<double> tick{0.25};
    int ticks = 0;
    for (auto _ : run) {
        CreatureSimulation::Advance(&creature, &lookup, &table, tick, report, random);
        benchmark::DoNotOptimize(report);
        // Millions of ticks add up to weeks: start again before the creature dies of neglect and stops moving.
        if (++ticks == 100000) {
            // 100000 ticks of 0.25 s are 25000 s, just under seven simulated hours between resets.
            // The copy falls inside the timed loop, spread over those ticks.
            creature = start;
            ticks = 0;
        }
    }
}
BENCHMARK(LiveTick);

void CatchUp72Hours(benchmark::State& run) {
    const Stats::CreatureConfig config = BenchConfig();
    const Stats::CreatureConfigLookup lookup(config);
    const EvolutionTable table = BenchTable();
    const CreatureState start = BenchCreature(config, lookup);
    SimulationReport report;
    Base::DefaultRandomSource random(11);
    for (auto _ : run) {
        // Advance changes the creature in place, so without a new copy the second iteration would
        // begin 72 hours older.
        CreatureState creature = start;  // short strings: copying touches no heap
        CreatureSimulation::Advance(&creature, &lookup, &table, std::chrono::hours{72}, report, random);
        benchmark::DoNotOptimize(creature);
        // A death would cut the work short, so the run is marked as failed instead of reporting a
        // flattering time.
        if (creature.status == LifeStatus::Gone) run.SkipWithError("the creature died before the end of the absence");
    }
}
BENCHMARK(CatchUp72Hours)->Unit(benchmark::kMicrosecond);

}  // namespace
