// The simulation's rules over elapsed time: steps, decay, health, death, sleep, prestige, relief, mischief, age.
#include "SimulationFixture.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

using namespace TestSupport;

using CreatureSimulationTest = SimulationFixture;

// Arguments are checked before anything is simulated, the state ahead of the lookup: with both
// null, the error names the state. The age still at 0 shows that no step ran.
TEST_F(CreatureSimulationTest, NullStateLookupOrEndlessSpanIsAnErrorThatChangesNothing) {
    const auto expectError = [](auto call, const char* parameter) {
        try {
            call();
            ADD_FAILURE() << "expected an error naming " << parameter;
        } catch (const std::invalid_argument& error) {
            // The message is the bare parameter name, compared whole, so adding text to the
            // exception breaks this check.
            EXPECT_STREQ(error.what(), parameter);
        }
    };
    const std::chrono::duration<double> hour{3600.0};
    expectError([&] { CreatureSimulation::Advance(nullptr, &lookup, &table, hour, report, random); }, "state");
    expectError([&] { CreatureSimulation::Advance(nullptr, nullptr, &table, hour, report, random); }, "state");
    expectError([&] { CreatureSimulation::Advance(&state, nullptr, &table, hour, report, random); }, "lookup");
    expectError([&] { Advance(std::numeric_limits<double>::infinity()); }, "elapsed");
    expectError([&] { Advance(std::nan("")); }, "elapsed");
    EXPECT_EQ(state.ageHours, 0.0);
}

// Steps are counted through mischief rolls, one per awake step. That works only while no roll
// strikes, because a pending mischief stops the rolling.
TEST_F(CreatureSimulationTest, AnHourIsFourQuarterHourSteps) {
    state.Set(StatId::Happiness, 0);  // bored enough to roll for mischief once per awake step
    Advance(1.0);
    EXPECT_EQ(random.rangeCalls, 4);
    EXPECT_DOUBLE_EQ(state.ageHours, 1.0);

    random.rangeCalls = 0;
    // 0.3 hours split into 0.25 and 0.05, so the short remainder is a step of its own and no time
    // is lost. The report gives the whole span in seconds: 0.3 x 3600 = 1080.
    Advance(0.3);  // a quarter hour, then the rest
    EXPECT_EQ(random.rangeCalls, 2);
    EXPECT_NEAR(state.ageHours, 1.3, 1e-6);
    EXPECT_EQ(report.SimulatedDuration.count(), 1080.0);
}

TEST_F(CreatureSimulationTest, GoneCreatureOrEmptySpanIsNotAdvanced) {
    table.rules.push_back(EvolutionRule{});  // an egg-to-baby rule that would be due
    state.stage = EvolutionStage::Adult;
    // Far past the age at which an Adult turns Elder, so even one ageing check would change the
    // stage.
    state.ageHours = 200;
    Advance(0.0);
    Advance(-2.0);
    EXPECT_EQ(state.stage, EvolutionStage::Adult);  // no ageing either
    EXPECT_EQ(state.status, LifeStatus::Alive);

    CreatureState egg;
    egg.status = LifeStatus::Gone;
    egg.stageHours = 10;
    CreatureSimulation::Advance(&egg, &lookup, &table, std::chrono::hours{3}, report, random);
    EXPECT_EQ(egg.stageHours, 10.0);
    EXPECT_FALSE(report.EvolutionDue);
    // The report repeats the span asked for, three hours, although a gone creature lived none of
    // it.
    EXPECT_EQ(report.SimulatedDuration.count(), 10800.0);
    EXPECT_EQ(report.StageBefore, EvolutionStage::Egg);
    EXPECT_EQ(report.StageAfter, EvolutionStage::Egg);
    EXPECT_EQ(report.Deltas.Count(), 0);
}

// Zero health and a fast decay would hurt a hatched creature, but an egg has neither need nor
// health processing, hence no deltas. Its stage time of 47.9 + 0.25 = 48.15 hours passes the
// lifespan, and that loss is not counted as old age.
TEST_F(CreatureSimulationTest, AnEggOnlyWaitsAndIsLostAtItsLifespan) {
    Decay(StatId::Satiety, 50);
    state.stage = EvolutionStage::Egg;
    state.stageHours = 47.9;
    state.Set(StatId::Satiety, 1);
    state.Set(StatId::Health, 0);
    Advance(0.25);
    EXPECT_EQ(state.status, LifeStatus::Gone);
    EXPECT_TRUE(report.Died);
    EXPECT_FALSE(report.DiedOfOldAge);
    EXPECT_EQ(report.Deltas.Count(), 0);
    EXPECT_EQ(state.Get(StatId::Satiety), 1.0f);
    EXPECT_EQ(random.rangeCalls, 0);
}

// Vigor divides the decay: 6 / 1.5 = 4 points for satiety. Hygiene would lose 10 / 1.5, about 6.7,
// but has only 3 to give, and the report holds the 3 really lost.
TEST_F(CreatureSimulationTest, DecayIsSlowedByVigorAndRecordsTheChangeActuallyMade) {
    Decay(StatId::Satiety, 6);
    Decay(StatId::Hygiene, 10);
    state.genetics.vigor = 1.5f;
    state.Set(StatId::Hygiene, 3);
    Advance(1.0);
    EXPECT_FLOAT_EQ(state.Get(StatId::Satiety), 96.0f);
    EXPECT_FLOAT_EQ(report.Deltas.Get(StatId::Satiety), -4.0f);
    EXPECT_FLOAT_EQ(report.Deltas.Get(StatId::Hygiene), -3.0f);  // clamped at 0
    EXPECT_FALSE(report.Deltas.Contains(StatId::Energy));        // no decay, no entry
    EXPECT_EQ(report.Deltas.Get(StatId::Energy), 0.0f);
}

// Each need at or below its critical value takes one point of health per hour, so the two here
// bring 100 down to 98.
TEST_F(CreatureSimulationTest, TwoCriticalNeedsCostTwoHealthPerHour) {
    state.Set(StatId::Satiety, 20);  // at the critical value counts
    state.Set(StatId::Hygiene, 0);
    state.careScore = 1;
    Advance(1.0);
    EXPECT_FLOAT_EQ(state.Get(StatId::Health), 98.0f);
    EXPECT_FLOAT_EQ(report.HealthDelta(), -2.0f);
    EXPECT_EQ(state.careScore, 0.0f);  // never below 0
    EXPECT_EQ(state.status, LifeStatus::Alive);
}

// With no critical need, health gains 2.5 and care 1 per hour. Four more hours would reach 102.5,
// so the value stops at 100.
TEST_F(CreatureSimulationTest, AHealthyHourRestoresHealthAndEarnsCare) {
    state.Set(StatId::Health, 90);
    Advance(1.0);
    EXPECT_FLOAT_EQ(state.Get(StatId::Health), 92.5f);
    EXPECT_FLOAT_EQ(state.careScore, 1.0f);

    Advance(4.0);  // up against the ceiling
    EXPECT_EQ(state.Get(StatId::Health), 100.0f);
    Advance(1.0);
    // Unlike a need without decay, which has no entry, health keeps an entry of 0 here; callers
    // cannot take its presence as a sign of change.
    EXPECT_TRUE(report.Deltas.Contains(StatId::Health));  // recorded even when nothing moved
    EXPECT_EQ(report.HealthDelta(), 0.0f);
}

TEST_F(CreatureSimulationTest, FortyAwakeHoursAtZeroHealthAreDeath) {
    // Without this, accidents over such a long span would lower hygiene and add a second cause to
    // the one being tested.
    config.reliefPerHour = 0;
    state.Set(StatId::Satiety, 0);
    // So little health is gone within the first quarter hour, and that step already counts: 39.75
    // hours lived are 39.75 hours critical. One more quarter reaches 40.
    state.Set(StatId::Health, 0.1f);
    Advance(39.75);
    EXPECT_TRUE(report.WentCritical);
    EXPECT_EQ(state.status, LifeStatus::Critical);
    EXPECT_FLOAT_EQ(state.hoursInCriticalState, 39.75f);
    EXPECT_FALSE(report.Died);

    Advance(0.25);
    EXPECT_FALSE(report.WentCritical);  // it already was
    EXPECT_TRUE(report.Died);
    EXPECT_EQ(state.status, LifeStatus::Gone);
    EXPECT_FALSE(state.diedOfOldAge);
}

// A quarter hour of recovery, 2.5 x 0.25 = 0.625 health, is enough to leave the critical state.
// The 39 hours are dropped, not paused, so a later collapse starts from 0.
TEST_F(CreatureSimulationTest, HealthAboveZeroEndsTheCriticalCountdown) {
    config.reliefPerHour = 0;
    state.Set(StatId::Satiety, 0);
    state.Set(StatId::Health, 0);
    Advance(39.0);
    EXPECT_FLOAT_EQ(state.hoursInCriticalState, 39.0f);

    state.Set(StatId::Satiety, 100);  // fed at the last moment
    Advance(0.25);
    EXPECT_EQ(state.status, LifeStatus::Alive);
    EXPECT_EQ(state.hoursInCriticalState, 0.0f);
    EXPECT_FLOAT_EQ(state.Get(StatId::Health), 0.625f);
}

// Four more hours would carry the count from 39 to 43, past the fatal 40, if sleep did not hold
// it. The empty hygiene likewise costs no health or care until the creature wakes.
TEST_F(CreatureSimulationTest, SleepHoldsTheDeathCountdownAndTheHealth) {
    Decay(StatId::Satiety, 4);
    state.status = LifeStatus::Critical;
    state.hoursInCriticalState = 39;
    state.Set(StatId::Health, 0);
    state.Set(StatId::Hygiene, 0);
    state.Set(StatId::Energy, 40);
    state.careScore = 5;
    state.asleep = true;
    state.sleepKind = 1;
    state.sleepHoursRemaining = 8;
    Advance(4.0);
    EXPECT_EQ(state.status, LifeStatus::Critical);
    EXPECT_EQ(state.hoursInCriticalState, 39.0f);
    EXPECT_EQ(state.Get(StatId::Health), 0.0f);
    EXPECT_EQ(state.careScore, 5.0f);
    EXPECT_TRUE(state.asleep);
}

// Decay runs at 0.3 of its rate, so eight hours take 24 points from each need. Happiness would
// fall from 30 to 6 and is held at the floor of 10. Hygiene starts at 8, already under the floor,
// and is left there instead of being lifted.
TEST_F(CreatureSimulationTest, SleepSlowsDecayDownToAFloorItNeverRaisesFrom) {
    for (const StatId id : {StatId::Satiety, StatId::Hygiene, StatId::Happiness, StatId::Energy}) Decay(id, 10);
    state.Set(StatId::Hygiene, 8);
    state.Set(StatId::Happiness, 30);
    state.Set(StatId::Energy, 50);
    state.relief = 10;
    state.mischiefHoursRemaining = 3;
    state.asleep = true;
    state.sleepKind = 1;
    state.sleepHoursRemaining = 8;
    state.sleepEnergyRate = 5;
    Advance(8.0);

    EXPECT_FLOAT_EQ(state.Get(StatId::Satiety), 76.0f);  // 10 x 0.3 per hour
    EXPECT_FLOAT_EQ(state.Get(StatId::Happiness), 10.0f);
    EXPECT_EQ(state.Get(StatId::Hygiene), 8.0f);
    EXPECT_FALSE(report.Deltas.Contains(StatId::Hygiene));
    EXPECT_FLOAT_EQ(state.Get(StatId::Energy), 90.0f);  // regained, never decayed
    EXPECT_FLOAT_EQ(state.relief, 28.0f);               // 9 x 0.25 per hour
    // The pending mischief runs down during sleep, and its end at three hours starts no new roll.
    EXPECT_EQ(state.mischiefHoursRemaining, 0.0f);
    EXPECT_EQ(random.rangeCalls, 0);  // no mischief while asleep

    // The span equals the remaining sleep, so the last step wakes the creature and clears the
    // sleep fields.
    EXPECT_TRUE(report.WokeUp);
    EXPECT_FALSE(state.asleep);
    EXPECT_EQ(state.sleepHoursRemaining, 0.0f);
    EXPECT_EQ(state.sleepEnergyRate, 0.0f);
}

// The floor of 10 becomes 5 at half capacity. The decay is not halved: 100 x 0.3 takes 30 points
// in the hour, enough to empty the need if the floor did not stop it.
TEST_F(CreatureSimulationTest, SleepFloorShrinksWithCapacity) {
    WithCapacity(0.5f);
    Decay(StatId::Satiety, 100);
    state.Set(StatId::Satiety, 30);
    state.Set(StatId::Energy, 10);  // a full creature would wake at once
    state.asleep = true;
    state.sleepHoursRemaining = 2;
    Advance(1.0);
    EXPECT_FLOAT_EQ(state.Get(StatId::Satiety), 5.0f);
}

// 40 x 0.25 brings 90 up to exactly 100, and the nap ends there with three quarters of an hour
// still on its clock.
TEST_F(CreatureSimulationTest, ANapEndsAsSoonAsEnergyIsFull) {
    state.Set(StatId::Energy, 90);
    state.asleep = true;
    state.sleepKind = 0;
    state.sleepHoursRemaining = 1;
    state.sleepEnergyRate = 40;
    Advance(0.25);
    EXPECT_TRUE(report.WokeUp);
    EXPECT_FALSE(state.IsNapping());
    EXPECT_EQ(state.Get(StatId::Energy), 100.0f);
    EXPECT_FLOAT_EQ(report.Deltas.Get(StatId::Energy), 10.0f);
}

// Each 100 points is one fill, and one step can hold several: 99 + 2 leaves 1 after one fill, 1000
// x 0.25 = 250 leaves 50 after two.
TEST_F(CreatureSimulationTest, PrestigeFillsCarryTheirRemainder) {
    config.prestigePerHour = 8;  // 2 points in a quarter hour at perfect care
    state.prestige = 99;
    Advance(0.25);
    EXPECT_EQ(report.PrestigeFills, 1);
    EXPECT_FLOAT_EQ(state.prestige, 1.0f);

    config.prestigePerHour = 1000;
    state.prestige = 0;
    Advance(0.25);
    EXPECT_EQ(report.PrestigeFills, 2);
    EXPECT_FLOAT_EQ(state.prestige, 50.0f);
}

// Care quality is the average fullness of the four needs: 0.7 squared times 100 per hour gives 49.
// With satiety capped at 1 the average is (1 + 3 x 0.7) / 4 = 0.775, about 60 points. A single
// critical need stops the gain entirely.
TEST_F(CreatureSimulationTest, PrestigeGrowsWithTheSquareOfCareQualityAndStopsAtACriticalNeed) {
    for (const StatId id : {StatId::Satiety, StatId::Hygiene, StatId::Happiness, StatId::Energy}) state.Set(id, 70);
    Advance(1.0);
    EXPECT_NEAR(state.prestige, 49.0f, 1e-3f);

    state.Set(StatId::Satiety, 125);  // overfed counts as full, not more
    state.prestige = 0;
    Advance(1.0);
    EXPECT_NEAR(state.prestige, 100.0f * std::pow(0.775f, 2.0f), 1e-3f);

    state.Set(StatId::Hygiene, 20);
    state.prestige = 0;
    Advance(1.0);
    EXPECT_EQ(state.prestige, 0.0f);
}

// The 10^8 points give a million fills. At that size a float cannot hold an exact remainder, so
// only its range is checked.
TEST_F(CreatureSimulationTest, AnAbsurdPrestigeIsPaidOutInOneGo) {
    config.prestigePerHour = 4.0e8f;  // a balance typo: 10^8 points in one step
    Advance(0.25);
    EXPECT_EQ(report.PrestigeFills, 1000000);
    EXPECT_GE(state.prestige, 0.0f);
    EXPECT_LT(state.prestige, 100.0f);

    state.prestige = std::numeric_limits<float>::infinity();  // a broken file
    Advance(0.25);
    EXPECT_EQ(report.PrestigeFills, std::numeric_limits<std::int32_t>::max());
    // Subtracting fills from infinity would leave infinity, so the count is capped at the
    // integer's maximum and the gauge is emptied.
    EXPECT_EQ(state.prestige, 0.0f);
}

// The gauge restarts from 0 after an accident: the 1.75 above 100 is dropped, unlike prestige,
// which carries its excess. Capacity halves the hygiene loss but not the filling, still 2.25 per
// step.
TEST_F(CreatureSimulationTest, ReliefAtHundredIsAnAccidentThatSoilsTheCreature) {
    WithCapacity(0.5f);
    state.Set(StatId::Hygiene, 40);
    state.relief = 95;
    Advance(1.0);  // 97.25, 99.5, 101.75 -> accident, then 2.25
    EXPECT_TRUE(report.ReliefHappened);
    EXPECT_FLOAT_EQ(state.relief, 2.25f);
    EXPECT_FLOAT_EQ(state.Get(StatId::Hygiene), 31.0f);  // 18 points on 100, halved
    EXPECT_FLOAT_EQ(report.Deltas.Get(StatId::Hygiene), -9.0f);
}

// Half an hour is two steps, so two draws at most. Happiness must be under 65 and energy at least
// 25. A pending 0.1 hour blocks the first step's roll and leaves the second, while 3 hours block
// both.
TEST_F(CreatureSimulationTest, OnlyABoredCreatureWithEnergyRollsForMischief) {
    const struct {
        float happiness, energy, pending;
        int draws;
    } cases[] = {
        {65, 100, 0, 0},                      // at the boredom ceiling
        {90, 100, 0, 0}, {30, 24.9f, 0, 0},   // too tired
        {30, 25, 0, 2},  {30, 100, 0.1f, 1},  // the pending mischief fades during the first step
        {0, 100, 3, 0},
    };
    for (const auto& c : cases) {
        state.Set(StatId::Happiness, c.happiness);
        state.Set(StatId::Energy, c.energy);
        state.mischiefHoursRemaining = c.pending;
        random.rangeCalls = 0;
        Advance(0.5);
        EXPECT_EQ(random.rangeCalls, c.draws) << c.happiness << " " << c.energy << " " << c.pending;
        EXPECT_FALSE(report.MischiefStarted);
    }
    // Checks what the last case left behind: 3 hours less the half hour lived.
    EXPECT_FLOAT_EQ(state.mischiefHoursRemaining, 2.5f);
}

TEST_F(CreatureSimulationTest, MischiefStrikesWhenTheRollFallsUnderBoredomTimesChance) {
    WithCapacity(0.5f);
    state.Set(StatId::Hygiene, 40);
    state.Set(StatId::Happiness, 0);  // boredom 1: chance 0.22 per hour
    // Chance per hour times the quarter-hour step, 0.055. A roll equal to it must miss, and 0.05
    // below must strike.
    const float threshold = 0.22f * 0.25f;
    random.fractions = {threshold};  // not below: nothing
    Advance(0.25);
    EXPECT_FALSE(report.MischiefStarted);

    random.fractions = {0.05f};
    random.indices = {2};
    Advance(0.25);
    EXPECT_TRUE(report.MischiefStarted);
    EXPECT_EQ(state.mischiefKind, 2);
    // The full six hours remain, so the step that starts a mischief does not also shorten it.
    EXPECT_EQ(state.mischiefHoursRemaining, 6.0f);
    EXPECT_FLOAT_EQ(report.Deltas.Get(StatId::Hygiene), -6.0f);
    EXPECT_FLOAT_EQ(report.Deltas.Get(StatId::Happiness), 3.0f);
    // The kind is drawn only after a roll strikes; the miss above used no index.
    EXPECT_EQ(random.indexCalls, 1);
}

// Age is judged once the whole span is lived. An Adult of 143 is already old at the start, yet its
// stage time ends at 0, not at the hours lived since. The same call can then end its life, as 145
// is past the maximum age. A Teen of 151 is spared, because only an Adult grows old and only an
// Elder dies of it.
TEST_F(CreatureSimulationTest, OldAgeComesWhateverTheCare) {
    const struct {
        EvolutionStage stage;
        double age, hours;
        EvolutionStage after;
        bool grewOld, died;
    } cases[] = {
        {EvolutionStage::Adult, 119, 2, EvolutionStage::Elder, true, false},
        {EvolutionStage::Adult, 143, 2, EvolutionStage::Elder, true, true},
        {EvolutionStage::Elder, 143.9, 0.25, EvolutionStage::Elder, false, true},
        {EvolutionStage::Teen, 150, 1, EvolutionStage::Teen, false, false},
        {EvolutionStage::Adult, 100, 1, EvolutionStage::Adult, false, false},
    };
    for (const auto& c : cases) {
        state.stage = c.stage;
        // The cases share one creature, and a Gone one left by the case before would not advance
        // at all.
        state.status = LifeStatus::Alive;
        state.diedOfOldAge = false;
        state.ageHours = c.age;
        state.stageHours = 50;
        Advance(c.hours);
        EXPECT_EQ(state.stage, c.after) << c.age;
        EXPECT_EQ(report.StageBefore, c.stage) << c.age;
        EXPECT_EQ(report.StageAfter, c.after) << c.age;
        EXPECT_EQ(report.GrewOld, c.grewOld) << c.age;
        EXPECT_EQ(report.Evolved, c.grewOld) << c.age;
        EXPECT_EQ(state.stageHours, c.grewOld ? 0.0 : 50.0 + c.hours) << c.age;
        EXPECT_EQ(report.Died, c.died) << c.age;
        EXPECT_EQ(report.DiedOfOldAge, c.died) << c.age;
        EXPECT_EQ(state.diedOfOldAge, c.died) << c.age;
        EXPECT_EQ(state.status, c.died ? LifeStatus::Gone : LifeStatus::Alive) << c.age;
        // Growing old counts as evolving in the report but keeps the form.
        EXPECT_EQ(state.speciesId, "braise");
    }
}

// The rule's stage is the one to be reached, and its minimum is measured on time in the current
// stage: 10 + 1 = 11 passes 10.5. The simulation only announces the change, so the creature stays
// a Baby and its stage clock keeps running until the caller acts.
TEST_F(CreatureSimulationTest, ADueEvolutionIsReportedButNotApplied) {
    EvolutionRule rule;
    rule.stage = EvolutionStage::Child;
    rule.minAgeHours = 10.5f;
    rule.resultFormId = "tison";
    table.rules.push_back(rule);
    state.stageHours = 10;
    Advance(1.0);
    EXPECT_TRUE(report.EvolutionDue);
    EXPECT_EQ(report.NextStage, EvolutionStage::Child);
    EXPECT_EQ(report.NextFormId, "tison");
    EXPECT_FALSE(report.Evolved);
    EXPECT_EQ(state.stage, EvolutionStage::Baby);
    EXPECT_DOUBLE_EQ(state.stageHours, 11.0);

    table.rules.clear();  // the reused report forgets the last run
    Advance(0.25);
    EXPECT_FALSE(report.EvolutionDue);
    EXPECT_EQ(report.NextStage, EvolutionStage::Egg);
    EXPECT_EQ(report.NextFormId, "");

    // This overload returns its own report instead of filling one. A null table is accepted and
    // means that no evolution can come due, unlike a null state or lookup.
    const SimulationReport fresh =
        CreatureSimulation::Advance(&state, &lookup, nullptr, std::chrono::minutes{15}, random);
    EXPECT_FALSE(fresh.EvolutionDue);
    EXPECT_EQ(fresh.StageBefore, EvolutionStage::Baby);
}
