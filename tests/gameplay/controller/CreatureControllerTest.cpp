// The creature controller: its tick, its judgement of care in a fixed order, applying actions and
// items, obedience, rescue and speech, and the order of the events it raises.
#include "controller/ControllerFixture.h"

#include "core/creature/ScriptedRandom.h"
#include "gameplay/GameplayActions.h"

#include "engine/platform/Random.h"

#include <gmock/gmock.h>

#include <cctype>
#include <chrono>
#include <limits>
#include <stdexcept>

namespace {

using namespace Tovrelune::Gameplay;
using Tovrelune::Core::Creature::EvolutionStage;
using Tovrelune::Core::Creature::LifeStatus;
using Tovrelune::Core::Stats::StatId;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Hours = std::chrono::duration<double, std::ratio<3600>>;

// Drives one creature controller through its public calls and through application steps, then
// checks the creature's state, the returned answer and the journal. Evaluate only judges, while
// TryApply and TryConsume judge, change the state and raise events, so many tests compare the two.
// Most numbers follow from the capacity, which scales the bars of the needs, and from the design
// defaults of the fixture. The random source is global: tests that need a known roll install the
// scripted one, and the destructor removes it.
class CreatureControllerTest : public TestSupport::ControllerScene {
protected:
    // Installs a scripted random source for obedience rolls.
    TestSupport::ScriptedRandom random;
    void UseScriptedRandom() { Engine::Random::SetSource(&random); }
    // The source is a member of this object, so the global pointer must be cleared before it is
    // destroyed. This also runs after tests that installed nothing.
    ~CreatureControllerTest() override { Engine::Random::SetSource(nullptr); }

    // Sets only the name and the effects. A test that needs obedience, a mischief, a minimum mood
    // or a score bonus sets that field itself.
    static CareAction Action(std::string name, std::vector<StatEffect> effects) {
        CareAction action;
        action.displayName = std::move(name);
        action.effects = std::move(effects);
        return action;
    }
};

TEST_F(CreatureControllerTest, InitializeWithoutConfigFailsAndInitializesNothing) {
    // The fixture has set a config, so it is taken away again before the call.
    controller.config = nullptr;
    try {
        controller.Initialize(std::nullopt);
        FAIL() << "no error";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "CreatureConfig non assigne sur Creature");
    }
    // The failure must come before a state or a lookup is stored, otherwise later calls would work
    // on a half-made creature.
    EXPECT_EQ(controller.State(), nullptr);
    EXPECT_EQ(controller.Lookup(), nullptr);
    EXPECT_THAT(journal, IsEmpty());
    // The span is written out to choose the version of Evaluate that takes bare effects. Without a
    // creature it answers Gone instead of reading a missing state.
    EXPECT_EQ(controller.Evaluate(std::span<const StatEffect>()), CareRefusal::Gone);
}

TEST_F(CreatureControllerTest, InitializeWithoutStateStartsAFirstFeuEggWithItsLimits) {
    controller.Initialize(std::nullopt);
    const auto* state = controller.State();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->speciesId, "placeholder");
    EXPECT_EQ(state->stage, EvolutionStage::Egg);
    EXPECT_EQ(state->lineage, Tovrelune::Core::Creature::Lineage::Feu);
    // A first egg has half capacity: the bar of 100 becomes 50, the ceiling of 125 becomes 62.5
    // and the start of 80 becomes 40.
    EXPECT_FLOAT_EQ(state->FullFor(StatId::Satiety), 50.0f);
    EXPECT_FLOAT_EQ(state->MaxFor(StatId::Satiety), 62.5f);
    EXPECT_FLOAT_EQ(state->Get(StatId::Satiety), 40.0f);
    ASSERT_NE(controller.Lookup(), nullptr);
    // Compared by address: the lookup must refer to the same config object, so that a later change
    // to it is seen.
    EXPECT_EQ(&controller.Lookup()->Config(), config.get());
    EXPECT_THAT(journal, ElementsAre("Changed"));
}

TEST_F(CreatureControllerTest, TicksOnceAQuarterSecondOfRealTimeHasGathered) {
    Hatched();
    // The quarter second is measured before scaling. Were it measured after, the second step would
    // already tick, with 0.2 s times 2 making 0.4 s.
    controller.debugTimeScale = 2.0f;
    app.Step(0.1);
    app.Step(0.1);
    EXPECT_THAT(journal, IsEmpty());
    app.Step(0.1);
    EXPECT_THAT(journal, ElementsAre("Ticked", "Changed"));
    // The tick simulates the whole gathered time, 0.3 s, times the scale of 2, and not just the
    // 0.25 s that set it off.
    EXPECT_NEAR(controller.LastStep().SimulatedDuration.count(), 0.6, 1e-6);
    journal.clear();
    // These two steps gather 0.2 s. Had the 0.05 s above the threshold been kept, they would reach
    // 0.25 s and could tick, counting that time twice.
    app.Step(0.1);
    app.Step(0.1);
    EXPECT_THAT(journal, IsEmpty());  // the pending time restarted at 0
}

TEST_F(CreatureControllerTest, LongFramesCountTheirWholeRealTimeButAPauseIsLeftToTheNextStart) {
    CreatureState& state = Hatched();
    const double ageBefore = state.ageHours;
    // As the window's runner steps a 0.25 s frame: 0.1 s of frame, the rest as real time only.
    for (int frame = 0; frame < 40; ++frame) {
        app.Step(0.1);
        // This part of the frame moves the real clock without a step, so the controller can only
        // count it at the next step.
        app.AdvanceRealTime(0.15);
    }
    app.Step(0.1);  // the last frame's remainder is counted here
    // Forty frames of 0.25 s make 10 s, and the closing step adds 0.1 s. Counting only the stepped
    // time would give 4.1 s.
    EXPECT_NEAR((state.ageHours - ageBefore) * 3600.0, 10.1, 1e-3);

    const double beforePause = state.ageHours;
    app.Pause();
    app.Step(600.0);  // ten paused minutes
    app.Resume();
    app.StepFrames(3, 0.1);
    // Only the three steps after the pause count, 0.3 s in all. Reading the real clock across the
    // pause would add 600 s of ageing at once.
    EXPECT_NEAR((state.ageHours - beforePause) * 3600.0, 0.3, 1e-3);
}

// An ordinary tick raises Ticked and Changed only. Simulated comes in between when the tick turns
// the creature critical, so its listeners learn of it without a catch-up.
TEST_F(CreatureControllerTest, ATickThatGoesCriticalIsAlsoReportedAsSimulated) {
    CreatureState& state = Hatched();
    state.Set(StatId::Health, 0.0f);
    state.Set(StatId::Satiety, 0.0f);
    // One step of exactly 0.25 s is enough: the threshold itself counts as reached.
    app.Step(0.25);
    EXPECT_THAT(journal, ElementsAre("Ticked", "Simulated", "Changed"));
    EXPECT_TRUE(controller.LastStep().WentCritical);
}

TEST_F(CreatureControllerTest, AGoneCreatureNoLongerTicks) {
    CreatureState& state = Hatched();
    state.status = LifeStatus::Gone;
    // Each of these steps is long enough for a tick on its own, so the empty journal comes from
    // the status and not from a lack of time.
    app.StepFrames(4, 0.25);
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(CreatureControllerTest, CatchUpRunsOneFreshReportAndRaisesTickedSimulatedChanged) {
    CreatureState& state = Hatched();
    const float before = state.Get(StatId::Hygiene);
    const auto report = controller.CatchUp(Hours(2.0));
    EXPECT_THAT(journal, ElementsAre("Ticked", "Simulated", "Changed"));
    EXPECT_NEAR(report.SimulatedDuration.count(), 7200.0, 1e-6);
    // Hygiene falls by 6 points an hour at full capacity, so two hours cost 12.
    EXPECT_FLOAT_EQ(report.Deltas.Get(StatId::Hygiene), -12.0f);
    EXPECT_FLOAT_EQ(state.Get(StatId::Hygiene), before - 12.0f);
    // No frame has ticked yet, so the live report still stands at 0. The catch-up hands its own
    // report back as the return value.
    EXPECT_EQ(controller.LastStep().SimulatedDuration.count(), 0.0);  // the live report is not touched
}

// Evaluate: the checks in their order, each case failing exactly one of them.
struct Judgement {
    // Serves as the failure label and, once cleaned, as the test's name, so two cases must not
    // share the same text.
    const char* what;
    float capacity;
    // A plain function pointer, so the lambdas given here cannot capture anything. It runs after
    // the needs have been filled and lowers or raises only what its case is about.
    void (*prepare)(Tovrelune::Core::Creature::CreatureState&);
    std::vector<StatEffect> effects;
    CareRefusal expected;
};

// GoogleTest finds this by its name and argument type, and prints the label instead of the raw
// bytes of the case.
void PrintTo(const Judgement& judgement, std::ostream* out) { *out << judgement.what; }

// Takes the parameter interface alone because the scene already derives from the GoogleTest base
// class; TestWithParam would bring that base in a second time.
class CreatureControllerEvaluation : public TestSupport::ControllerScene,
                                     public ::testing::WithParamInterface<Judgement> {};

TEST_P(CreatureControllerEvaluation, AnswersTheFirstCheckThatFails) {
    const Judgement& judgement = GetParam();
    // Hatched has to come first, since it fills the needs and would overwrite what the case
    // prepares.
    CreatureState& state = Hatched(judgement.capacity);
    judgement.prepare(state);
    EXPECT_EQ(controller.Evaluate(judgement.effects), judgement.expected) << judgement.what;
}

using State = Tovrelune::Core::Creature::CreatureState;
INSTANTIATE_TEST_SUITE_P(InOrder, CreatureControllerEvaluation,
                         ::testing::Values(Judgement{"gone",
                                                     1,
                                                     [](State& s) { s.status = LifeStatus::Gone; },
                                                     {{StatId::Happiness, 10}},
                                                     CareRefusal::Gone},
                                           Judgement{"egg",
                                                     1,
                                                     [](State& s) {
                                                         s.stage = EvolutionStage::Egg;
                                                         // The egg is asleep too, which shows that incubating
                                                         // is answered before asleep.
                                                         s.asleep = true;
                                                     },
                                                     {},
                                                     CareRefusal::Incubating},
                                           Judgement{"asleep",
                                                     1,
                                                     [](State& s) {
                                                         s.asleep = true;
                                                         // With no energy left the cost of 20 could not be
                                                         // paid either, so sleep is checked before tiredness.
                                                         s.Set(StatId::Energy, 0);
                                                     },
                                                     {{StatId::Energy, -20}},
                                                     CareRefusal::Asleep},
                                           // 20 points on 100 cost 10 raw points at capacity 0.5.
                                           Judgement{"tired",
                                                     0.5f,
                                                     [](State& s) {
                                                         s.Set(StatId::Energy, 9.9f);
                                                         // Leaves plenty of room for happiness, so that only
                                                         // the energy, 0.1 short of the cost, can cause a
                                                         // refusal.
                                                         s.Set(StatId::Happiness, 10);
                                                     },
                                                     {{StatId::Energy, -20}, {StatId::Happiness, 5}},
                                                     CareRefusal::TooTired},
                                           Judgement{"just enough energy",
                                                     0.5f,
                                                     [](State& s) {
                                                         // Exactly the cost of 10 raw points is accepted: the
                                                         // creature may spend its last energy.
                                                         s.Set(StatId::Energy, 10.0f);
                                                         s.Set(StatId::Happiness, 10);
                                                     },
                                                     {{StatId::Energy, -20}, {StatId::Happiness, 5}},
                                                     CareRefusal::None},
                                           Judgement{"tired before full",
                                                     1,
                                                     [](State& s) {
                                                         s.Set(StatId::Energy, 1);
                                                         // Happiness has no room left, so this would be Full
                                                         // if the energy were not looked at before it.
                                                         s.Set(StatId::Happiness, 100);
                                                     },
                                                     {{StatId::Energy, -20}, {StatId::Happiness, 5}},
                                                     CareRefusal::TooTired},
                                           Judgement{"full within the margin",
                                                     1,
                                                     [](State& s) { s.Set(StatId::Happiness, 96); },
                                                     {{StatId::Happiness, 5}},
                                                     CareRefusal::Full},
                                           Judgement{"room below the margin",
                                                     1,
                                                     [](State& s) { s.Set(StatId::Happiness, 94.9f); },
                                                     {{StatId::Happiness, 5}},
                                                     CareRefusal::None},
                                           Judgement{"one gauge with room is enough",
                                                     1,
                                                     [](State& s) {
                                                         // Happiness is at its ceiling but hygiene can still
                                                         // rise. Full is the answer only when no gauge that
                                                         // the effects raise has room.
                                                         s.Set(StatId::Happiness, 100);
                                                         s.Set(StatId::Hygiene, 50);
                                                     },
                                                     {{StatId::Happiness, 5}, {StatId::Hygiene, 5}},
                                                     CareRefusal::None},
                                           Judgement{"scaled margin on a scaled ceiling",
                                                     0.5f,
                                                     [](State& s) { s.Set(StatId::Satiety, 60.1f); },
                                                     {{StatId::Satiety, 10}},
                                                     CareRefusal::Full},
                                           Judgement{"no positive effect is never full",
                                                     1,
                                                     [](State& s) { s.Set(StatId::Happiness, 100); },
                                                     {{StatId::Happiness, -5}},
                                                     CareRefusal::None}),
                         [](const ::testing::TestParamInfo<Judgement>& info) {
                             // GoogleTest accepts only letters, digits and underscores in a test
                             // name, so "just enough energy" becomes "just_enough_energy".
                             std::string name = info.param.what;
                             // The cast is needed because isalnum is undefined for a negative
                             // char.
                             for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

TEST_F(CreatureControllerTest, AScoldingNeedsAMischiefButIsNeverFull) {
    CreatureState& state = Hatched();
    CareAction scold = Action("Gronder", {{StatId::Wisdom, 3}});
    scold.requiresMischief = true;
    // Wisdom is at its ceiling, so an ordinary action with this effect would be refused as full.
    state.Set(StatId::Wisdom, 100.0f);
    EXPECT_EQ(controller.Evaluate(&scold), CareRefusal::NoMischief);
    EXPECT_FALSE(controller.TryApply(&scold));

    // HasMischief reads true again once this has been cleared, so the applied scolding has to
    // reset both the hours and the kind.
    state.mischiefHoursRemaining = 2.0f;
    state.mischiefKind = 2;
    EXPECT_EQ(controller.Evaluate(&scold), CareRefusal::None);
    EXPECT_TRUE(controller.TryApply(&scold));
    EXPECT_FALSE(state.HasMischief());
    EXPECT_EQ(state.mischiefKind, 0);
    // The two Evaluate calls left no line: judging is silent, and only the attempts raise events.
    EXPECT_THAT(journal, ElementsAre("ActionRefused Gronder NoMischief", "ActionApplied Gronder", "Changed"));
}

TEST_F(CreatureControllerTest, ARequiredGaugeReadsItsRawValue) {
    CreatureState& state = Hatched(0.5f);
    CareAction learn = Action("Apprendre", {{StatId::Wisdom, 6}});
    // No gauge is named here, and the answers below follow happiness. Read as a percentage of the
    // bar, 19.9 of 50 would be 39.8 and pass; it is refused because the raw value is compared.
    learn.requiredMinimum = 20.0f;  // on a gauge whose full bar is 50 here
    state.Set(StatId::Happiness, 19.9f);
    EXPECT_EQ(controller.Evaluate(&learn), CareRefusal::NotInTheMood);
    state.Set(StatId::Happiness, 20.0f);
    EXPECT_EQ(controller.Evaluate(&learn), CareRefusal::None);
    state.Set(StatId::Wisdom, 100.0f);
    EXPECT_EQ(controller.Evaluate(&learn), CareRefusal::Full);  // full comes before the mood
    // Evaluate also takes an item pointer, so a bare nullptr would not tell which version is
    // meant. A missing action is answered with Gone even though the creature is alive.
    EXPECT_EQ(controller.Evaluate(static_cast<const CareAction*>(nullptr)), CareRefusal::Gone);
}

TEST_F(CreatureControllerTest, AnAppliedActionScalesItsEffectsAndCountsForTheCareScoreAndTheAds) {
    CreatureState& state = Hatched(0.5f);
    // Declared before the subscription whose handler writes to it, so that it is still there when
    // the subscription ends.
    int counted = 0;
    auto counting = actions.Counted.Subscribe([&] { ++counted; });
    state.Set(StatId::Happiness, 10.0f);
    state.Set(StatId::Energy, 40.0f);
    state.careScore = 3.0f;
    CareAction play = Action("Jouer", {{StatId::Happiness, 30}, {StatId::Energy, -8}});
    play.careScoreBonus = 0.75f;

    EXPECT_TRUE(controller.TryApply(&play));

    // At capacity 0.5 the gain of 30 becomes 15, taking happiness from 10 to 25, and the cost of 8
    // becomes 4, taking energy from 40 to 36.
    EXPECT_FLOAT_EQ(state.Get(StatId::Happiness), 25.0f);
    EXPECT_FLOAT_EQ(state.Get(StatId::Energy), 36.0f);
    // The bonus is added as it stands, 3 plus 0.75, and is not scaled by the capacity.
    EXPECT_FLOAT_EQ(state.careScore, 3.75f);
    EXPECT_EQ(counted, 1);
    EXPECT_THAT(journal, ElementsAre("ActionApplied Jouer", "Changed"));
}

TEST_F(CreatureControllerTest, WisdomGainsGrowWithTheLearningTraitAndAreNeverScaled) {
    CreatureState& state = Hatched(0.5f);
    state.genetics.wisdom = 1.3f;
    CareAction learn = Action("Apprendre", {{StatId::Wisdom, 10}});
    EXPECT_TRUE(controller.TryApply(&learn));
    // Wisdom starts at 0 and gains 10 times 1.3. Scaling by the capacity as well would give 6.5.
    EXPECT_FLOAT_EQ(state.Get(StatId::Wisdom), 13.0f);
}

TEST_F(CreatureControllerTest, AnActionThatChangesNothingEarnsNoCareScore) {
    CreatureState& state = Hatched();
    state.Set(StatId::Hygiene, 0.0f);
    CareAction mess = Action("Salir", {{StatId::Hygiene, -10}});
    // The attempt still succeeds. Only energy has to cover its cost; another gauge at 0 simply
    // stays there, so nothing has changed and the score stays at 0.
    EXPECT_TRUE(controller.TryApply(&mess));
    EXPECT_FLOAT_EQ(state.careScore, 0.0f);
}

TEST_F(CreatureControllerTest, ARefusedActionChangesNothingAndIsNotCounted) {
    CreatureState& state = Hatched();
    int counted = 0;
    auto counting = actions.Counted.Subscribe([&] { ++counted; });
    state.asleep = true;
    // A copy, since the state itself would show the same values on both sides of the comparison.
    const auto before = state.statValues;
    CareAction play = Action("Jouer", {{StatId::Happiness, 30}});
    EXPECT_FALSE(controller.TryApply(&play));
    EXPECT_EQ(state.statValues, before);
    EXPECT_EQ(counted, 0);
    EXPECT_THAT(journal, ElementsAre("ActionRefused Jouer Asleep"));
    // There is no action to name in an event, so a null one fails without a journal line.
    EXPECT_FALSE(controller.TryApply(nullptr));
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(CreatureControllerTest, ObedienceGrowsWithWisdom) {
    CreatureState& state = Hatched();
    // The chance rises in a straight line from 0.55 at no wisdom to 1 at 100: at 50 it is 0.55
    // plus half of 0.45, or 0.775.
    EXPECT_FLOAT_EQ(controller.Obedience(), 0.55f);
    state.Set(StatId::Wisdom, 50.0f);
    EXPECT_FLOAT_EQ(controller.Obedience(), 0.775f);
    state.Set(StatId::Wisdom, 100.0f);
    EXPECT_FLOAT_EQ(controller.Obedience(), 1.0f);
}

TEST_F(CreatureControllerTest, AChoreMayBeDisobeyedUnlessItRelievesDistress) {
    UseScriptedRandom();
    CreatureState& state = Hatched();
    CareAction chore = Action("Ranger", {{StatId::Hygiene, 15}});
    // Without this flag an action is applied with no roll at all.
    chore.requiresObedience = true;
    state.Set(StatId::Hygiene, 50.0f);
    // Wisdom is 0, so the chance is 0.55: the first roll of 0.6 fails and the second of 0.5
    // succeeds.
    random.fractions = {0.6f, 0.5f};

    EXPECT_FALSE(controller.TryApply(&chore));  // 0.6 is not below 0.55
    EXPECT_FLOAT_EQ(state.Get(StatId::Hygiene), 50.0f);
    EXPECT_TRUE(controller.TryApply(&chore));
    EXPECT_EQ(random.rangeCalls, 2);

    // Exactly at the critical value already counts as distress.
    state.Set(StatId::Hygiene, state.CriticalFor(StatId::Hygiene));
    // This roll would fail if it were drawn, so success shows that obedience was not asked for.
    random.fractions = {0.99f};
    EXPECT_TRUE(controller.TryApply(&chore));
    EXPECT_EQ(random.rangeCalls, 2);  // no draw for a creature in distress
    // Disobedience goes out through the same event as the other refusals, with its own reason, and
    // raises no Changed because no gauge moved.
    EXPECT_THAT(journal, ElementsAre("ActionRefused Ranger Disobeyed", "ActionApplied Ranger", "Changed",
                                     "ActionApplied Ranger", "Changed"));
}

TEST_F(CreatureControllerTest, AMealRaisesReliefAndTheAccidentComesAtTheNextTick) {
    CreatureState& state = Hatched();
    ShopItem food;
    food.id = "croquettes";
    food.effects = {{StatId::Satiety, 35}};
    state.Set(StatId::Satiety, 30.0f);
    state.SetRelief(90.0f);

    EXPECT_TRUE(controller.TryConsume(&food, 0.5f));

    EXPECT_FLOAT_EQ(state.Get(StatId::Satiety), 65.0f);
    // The meal raises relief from 90, and the gauge is held at 100. TryConsume leaves it full and
    // causes no accident itself.
    EXPECT_FLOAT_EQ(state.relief, 100.0f);
    // The second argument of TryConsume is the care score that the item earns, here from a score
    // of 0.
    EXPECT_FLOAT_EQ(state.careScore, 0.5f);
    EXPECT_THAT(journal, ElementsAre("ItemConsumed croquettes", "Changed"));
    // One quarter second is one tick: it finds the gauge full, reports the accident and empties
    // it.
    app.Step(0.25);
    EXPECT_TRUE(controller.LastStep().ReliefHappened);
    EXPECT_LT(state.relief, 1.0f);
}

TEST_F(CreatureControllerTest, ItemsAreJudgedOnTheirEffectsOnly) {
    CreatureState& state = Hatched();
    ShopItem toy;
    toy.id = "balle";
    // Has to be set, because an item whose category is left alone raises relief, as the meal above
    // does.
    toy.category = ItemCategory::Toy;
    toy.effects = {{StatId::Happiness, 40}};
    state.Set(StatId::Happiness, 99.0f);
    // Happiness at 99 is within the margin of its ceiling, so the toy is refused and its unit is
    // not used up.
    EXPECT_FALSE(controller.TryConsume(&toy, 0.5f));
    state.Set(StatId::Happiness, 10.0f);
    EXPECT_TRUE(controller.TryConsume(&toy, 0.0f));
    EXPECT_FLOAT_EQ(state.relief, 0.0f);  // only food
    EXPECT_FALSE(controller.TryConsume(nullptr, 0.5f));
    EXPECT_THAT(journal, ElementsAre("ItemRefused balle Full", "ItemConsumed balle", "Changed"));
}

// An item is given for what it raises: one that raises nothing (costs alone, or no effect at all)
// would only waste its unit, whatever room its costs find.
TEST_F(CreatureControllerTest, AnItemThatRaisesNothingIsRefusedAsFull) {
    CreatureState& state = Hatched();
    state.Set(StatId::Hygiene, 50.0f);
    const auto item = [](const char* id, std::vector<StatEffect> effects) {
        ShopItem made;
        made.id = id;
        made.effects = std::move(effects);
        return made;
    };
    // Hygiene at 50 could well pay this cost. The same effect on an action would be accepted,
    // since an action that raises nothing is never full.
    const ShopItem costsOnly = item("amer", {{StatId::Hygiene, -10}});
    const ShopItem nothing = item("vide", {});
    // An effect of 0 counts as raising nothing, although happiness is listed.
    const ShopItem zero = item("zero", {{StatId::Happiness, 0}});
    for (const ShopItem* given : {&costsOnly, &nothing, &zero}) {
        EXPECT_EQ(controller.Evaluate(given), CareRefusal::Full) << given->id;
        EXPECT_FALSE(controller.TryConsume(given, 0.5f)) << given->id;
    }
    EXPECT_FLOAT_EQ(state.Get(StatId::Hygiene), 50.0f);
    EXPECT_FLOAT_EQ(state.relief, 0.0f);
    EXPECT_THAT(journal, ElementsAre("ItemRefused amer Full", "ItemRefused vide Full", "ItemRefused zero Full"));
    // The effects' own judgement still comes first.
    state.asleep = true;
    EXPECT_EQ(controller.Evaluate(&nothing), CareRefusal::Asleep);
}

TEST_F(CreatureControllerTest, ARescueLiftsHealthAndNeedsInDistressTwiceALife) {
    // Done before the creature is made; the controller shares this config object and so works with
    // the new threshold.
    config->stats[1].criticalThreshold = 10.0f;  // hygiene
    CreatureState& state = Hatched(1.0f);
    state.Set(StatId::Health, 0.0f);
    // Below the threshold of 10, so hygiene is lifted by the rescue. Happiness at 70 is not in
    // distress and has to keep its value.
    state.Set(StatId::Hygiene, 5.0f);
    state.Set(StatId::Happiness, 70.0f);
    state.status = LifeStatus::Critical;
    // Has to go back to 0, or the next critical spell would start with these hours already
    // counted.
    state.hoursInCriticalState = 12.0f;
    ASSERT_TRUE(controller.CanRescue());
    EXPECT_EQ(controller.RemainingRescues(), 2);

    EXPECT_TRUE(controller.ApplyRescue());

    EXPECT_EQ(state.status, LifeStatus::Alive);
    EXPECT_FLOAT_EQ(state.Get(StatId::Health), 45.0f);
    EXPECT_FLOAT_EQ(state.Get(StatId::Hygiene), 16.0f);
    EXPECT_FLOAT_EQ(state.Get(StatId::Happiness), 70.0f);
    EXPECT_EQ(state.hoursInCriticalState, 0.0f);
    EXPECT_EQ(state.rescuesUsed, 1);
    EXPECT_THAT(journal, ElementsAre("Changed"));

    EXPECT_FALSE(controller.ApplyRescue());  // alive again: nothing to rescue
    // A creature that is gone can still be rescued, not only a critical one, as long as a rescue
    // is left.
    state.status = LifeStatus::Gone;
    EXPECT_TRUE(controller.ApplyRescue());
    // Both rescues are used by now, so the count alone causes the refusals below.
    state.status = LifeStatus::Gone;
    EXPECT_EQ(controller.RemainingRescues(), 0);
    EXPECT_FALSE(controller.CanRescue());
    EXPECT_FALSE(controller.ApplyRescue());
    // A refused rescue must leave the status as it was.
    EXPECT_EQ(state.status, LifeStatus::Gone);
}

// A save is outside input: a count read from it that no game could have written is brought back to
// what it can mean, as the gauges are, instead of overflowing or handing out rescues by the million.
TEST_F(CreatureControllerTest, CountsReadFromTheSaveAreHeldToTheirRange) {
    // With two rescues a life, subtracting the lowest 32-bit value from 2 would overflow, and
    // -1'000'000 would leave 1'000'002 rescues. Counts below 0 are read as 0, and one above 2
    // leaves none.
    const struct {
        std::int32_t rescuesUsed;
        int remaining;
    } cases[] = {
        {std::numeric_limits<std::int32_t>::min(), 2}, {-1'000'000, 2}, {-1, 2}, {1, 1},
        {std::numeric_limits<std::int32_t>::max(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rescuesUsed);
        CreatureState state =
            CreatureState::NewFromEgg(*config, "flammeche", Tovrelune::Core::Creature::Lineage::Feu, nullptr, nullptr);
        // An egg cannot be rescued, so the stage and the critical status are set to make CanRescue
        // depend on the count alone.
        state.stage = EvolutionStage::Baby;
        state.status = LifeStatus::Critical;
        state.rescuesUsed = c.rescuesUsed;
        state.mischiefKind = -7;
        state.sleepKind = 1'000;
        state.genetics.generation = -3;
        state.pedigree.generation = std::numeric_limits<std::int32_t>::min();
        // Each round replaces the creature of the round before, and the values are brought into
        // range by the time this returns.
        controller.Initialize(state);
        EXPECT_EQ(controller.RemainingRescues(), c.remaining);
        EXPECT_EQ(controller.CanRescue(), c.remaining > 0);
        EXPECT_GE(controller.State()->rescuesUsed, 0);
        EXPECT_EQ(controller.State()->mischiefKind, 0);
        // A kind that is too high comes down to 1, while the negative mischief kind above comes up
        // to 0.
        EXPECT_EQ(controller.State()->sleepKind, 1);
        EXPECT_EQ(controller.State()->genetics.generation, 0);
        EXPECT_EQ(controller.State()->pedigree.generation, 0);
    }
}

TEST_F(CreatureControllerTest, AnEggCannotBeRescuedNorSpeak) {
    controller.Initialize(std::nullopt);
    journal.clear();
    // Gone with no rescue used would allow a rescue after hatching, so the refusal comes from the
    // egg stage.
    controller.State()->status = LifeStatus::Gone;
    EXPECT_FALSE(controller.CanRescue());
    controller.Say("Bonjour");
    EXPECT_THAT(journal, IsEmpty());
    // Replaces the egg with a hatched creature and clears the journal, so the same words are now
    // heard.
    Hatched();
    controller.Say("Bonjour");
    EXPECT_THAT(journal, ElementsAre("Spoke Bonjour"));
}

}  // namespace
