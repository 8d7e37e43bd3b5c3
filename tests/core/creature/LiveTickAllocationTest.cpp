// A live tick must not touch the heap: every global allocation in this test binary is counted.
#include "SimulationFixture.h"

#include "base/RandomSource.h"

#include "support/CountingAllocator.h"

using namespace TestSupport;

using LiveTick = SimulationFixture;

TEST_F(LiveTick, AllocatesNothingOnceTheReportHasBeenUsed) {
    // Everything a tick can touch: decay, a critical need, prestige, relief, a mischief roll with the
    // game's own random source, and an evolution due with a form id too long for in-place storage.
    for (const StatId id : {StatId::Satiety, StatId::Hygiene, StatId::Happiness, StatId::Energy}) Decay(id, 6);
    state.Set(StatId::Happiness, 5);
    state.relief = 99.99f;
    EvolutionRule rule;
    rule.stage = EvolutionStage::Child;
    rule.minAgeHours = 0;
    rule.resultFormId = "forme-enfant-de-la-lignee-du-feu";
    table.rules.push_back(rule);
    Base::DefaultRandomSource gameRandom(7);
    const std::chrono::duration<double> tick{0.25};

    CreatureSimulation::Advance(&state, &lookup, &table, tick, report, gameRandom);  // warm-up
    ASSERT_TRUE(report.EvolutionDue);

    const long before = TestSupport::Allocations();
    for (int i = 0; i < 1000; ++i) CreatureSimulation::Advance(&state, &lookup, &table, tick, report, gameRandom);
    state.asleep = true;
    state.sleepHoursRemaining = 8;
    state.sleepEnergyRate = 1;
    for (int i = 0; i < 1000; ++i) CreatureSimulation::Advance(&state, &lookup, &table, tick, report, gameRandom);
    EXPECT_EQ(TestSupport::Allocations() - before, 0);
    EXPECT_EQ(report.NextFormId, "forme-enfant-de-la-lignee-du-feu");
    EXPECT_TRUE(state.asleep);
}

TEST_F(LiveTick, CounterSeesHeapUse) {
    const long before = TestSupport::Allocations();
    const auto* probe = new std::string(64, 'x');
    EXPECT_GT(TestSupport::Allocations() - before, 0);
    delete probe;
}
