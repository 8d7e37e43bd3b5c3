// A creature in good health over a plain balance asset, advanced with scripted rolls.
#pragma once

#include "core/creature/CreatureSimulation.h"
#include "core/creature/CreatureState.h"
#include "core/creature/EvolutionTable.h"
#include "core/creature/SimulationReport.h"
#include "core/stats/CreatureConfig.h"
#include "core/stats/CreatureConfigLookup.h"

#include "ScriptedRandom.h"

#include <gtest/gtest.h>

#include <chrono>

namespace TestSupport {

using namespace Tovrelune::Core::Creature;
using Tovrelune::Core::Stats::CreatureConfig;
using Tovrelune::Core::Stats::CreatureConfigLookup;
using Tovrelune::Core::Stats::StatDefinition;
using Tovrelune::Core::Stats::StatId;

// Gauges do not decay unless a test says so; the rolls miss unless a test scripts them.
class SimulationFixture : public ::testing::Test {
protected:
    SimulationFixture() {
        state.stage = EvolutionStage::Baby;
        state.speciesId = "braise";
        state.genetics.capacity = 1.0f;
        state.genetics.generation = 2;
        state.ApplyLimits(lookup);
        for (const StatId id : {StatId::Satiety, StatId::Hygiene, StatId::Happiness, StatId::Energy, StatId::Health})
            state.Set(id, 100);
    }

    static StatDefinition Gauge(StatId id, float critical, float ceiling, bool need) {
        StatDefinition definition;
        definition.id = id;
        definition.decayPerHour = 0;
        definition.criticalThreshold = critical;
        definition.maxValue = ceiling;
        definition.isNeed = need;
        return definition;
    }

    static CreatureConfig PlainConfig() {
        CreatureConfig config;
        config.stats = {Gauge(StatId::Satiety, 20, 125, true),   Gauge(StatId::Hygiene, 20, 100, true),
                        Gauge(StatId::Happiness, 15, 100, true), Gauge(StatId::Energy, 10, 100, true),
                        Gauge(StatId::Health, 0, 100, false),    Gauge(StatId::Wisdom, 0, 100, false)};
        return config;
    }

    // Sets the decay of a gauge listed in the config (the lookup reads the definition in place).
    void Decay(StatId id, float perHour) { config.stats[static_cast<int>(id)].decayPerHour = perHour; }

    // Recomputes the limits after a capacity change.
    void WithCapacity(float capacity) {
        state.genetics.capacity = capacity;
        state.ApplyLimits(lookup);
    }

    SimulationReport& Advance(double hours) {
        return CreatureSimulation::Advance(&state, &lookup, &table, std::chrono::duration<double>(hours * 3600.0),
                                           report, random);
    }

    CreatureConfig config = PlainConfig();
    const CreatureConfigLookup lookup{config};
    EvolutionTable table;
    CreatureState state;
    SimulationReport report;
    ScriptedRandom random;
};

}  // namespace TestSupport
