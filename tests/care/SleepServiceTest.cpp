// The sleep button: what it offers by the hour and the energy, the bedtime prompt, the length and
// energy rate of a sleep, waking from a nap, and the player's wake hour.
#include "CareScene.h"

#include "core/creature/ScriptedRandom.h"
#include "core/stats/CreatureConfig.h"

#include "engine/platform/Random.h"

#include <gtest/gtest.h>

namespace {

using namespace CareTests;
using Tovrelune::Core::Stats::CreatureConfig;
using Tovrelune::Gameplay::SleepOption;

// Drives the sleep button on a launched scene, with the hour pinned and the nap's obedience roll
// scripted, so an outcome depends on values the test wrote. A test takes a creature from Hatched,
// sets its energy and the hour, then calls Request, ConfirmNight, CancelNight or WakeUp. It checks
// the creature's sleep fields and the journal, which lists prompts, spoken lines and sounds in the
// order they happened. In SetUp, Tune needs the controller's config, so the launch comes first.
class SleepServiceTest : public CareScene {
protected:
    void SetUp() override {
        Engine::Random::SetSource(&random);
        LaunchAndWait();
        Tune([](CreatureConfig& config) {
            config.nightStartHour = 21.0f;
            config.wakeHour = 7.0f;
            config.napMinutes = 30.0f;
            config.sleepyEnergyThreshold = 50.0f;
        });
        sleep->useDebugHour = true;
        sleep->debugHour = 14.0f;
    }
    // The source is installed as a pointer to a member of this fixture, so it must be withdrawn
    // before that member is destroyed.
    void TearDown() override { Engine::Random::SetSource(nullptr); }

    // The balance the sleep service reads, changed for this test.
    template <class Change>
    void Tune(Change change) {
        // Works on a copy and swaps the pointer, leaving the previously shared config object
        // untouched. Successive calls build on one another: a test that changes the night hours
        // keeps the 30-minute nap from SetUp.
        auto tuned = std::make_shared<CreatureConfig>(*controller->config);
        change(*tuned);
        controller->config = tuned;
    }
    // Has an effect only while useDebugHour is on.
    void At(float hour) { sleep->debugHour = hour; }

    TestSupport::ScriptedRandom random;
};

// The start is inclusive and the end exclusive. With 21 to 7 the window wraps, so 23:59 and 6:59
// are night while 7:00 and 20:59 are not. With 1 to 7 it does not wrap, so 0:30 is still day.
// Equal hours make an empty window, not a full day.
TEST_F(SleepServiceTest, TheNightWindowRunsFromNightStartToTheWakeHourAcrossMidnightOrNot) {
    struct Case {
        float nightStart;
        float wake;
        float hour;
        bool night;
    };
    for (const Case c :
         {Case{21, 7, 21.0f, true}, Case{21, 7, 23.0f + 59.0f / 60.0f, true}, Case{21, 7, 6.0f + 59.0f / 60.0f, true},
          Case{21, 7, 7.0f, false}, Case{21, 7, 20.0f + 59.0f / 60.0f, false}, Case{1, 7, 1.0f, true},
          Case{1, 7, 6.0f + 59.0f / 60.0f, true}, Case{1, 7, 23.0f, false}, Case{1, 7, 0.5f, false},
          Case{7, 7, 7.0f, false}, Case{7, 7, 3.0f, false}}) {
        Tune([&](CreatureConfig& config) {
            config.nightStartHour = c.nightStart;
            config.wakeHour = c.wake;
        });
        At(c.hour);
        EXPECT_EQ(sleep->IsNightWindow(), c.night) << c.nightStart << "-" << c.wake << " at " << c.hour;
    }
}

TEST_F(SleepServiceTest, TheHourComesFromTheClockInTheDevicesTimeZoneWithoutSeconds) {
    // The pinned 14:00 would otherwise hide the device clock. With the offset, 21:30 reads as
    // 21.5, which is past the 21:00 night start.
    sleep->useDebugHour = false;
    device.SetUtcOffset(std::chrono::minutes(7 * 60 + 30));  // 14:00 UTC is 21:30 here
    EXPECT_FLOAT_EQ(sleep->CurrentHour(), 21.5f);
    EXPECT_TRUE(sleep->IsNightWindow());
    device.SetUtcOffset(std::chrono::minutes(-60));
    EXPECT_FLOAT_EQ(sleep->CurrentHour(), 13.0f);
}

// An existing sleep decides first: at 23:00 with 40 energy a nap still offers the wake-up. Next
// comes the hour, which offers the night even at 90 energy. Energy matters last, by day, and must
// be strictly below the threshold: 49 earns a nap, 50 does not.
TEST_F(SleepServiceTest, TheOfferFollowsTheSleepTheHourAndTheEnergyInThatOrder) {
    struct Case {
        const char* what;
        float hour;
        float energy;
        bool napping;
        bool nightSleep;
        SleepOption offer;
    };
    for (const Case c : {Case{"napping at night", 23, 40, true, false, SleepOption::WakeUp},
                         Case{"asleep for the night", 23, 40, false, true, SleepOption::Unavailable},
                         Case{"night, rested", 23, 90, false, false, SleepOption::Night},
                         Case{"day, tired", 14, 49, false, false, SleepOption::Nap},
                         Case{"day, rested", 14, 50, false, false, SleepOption::Unavailable}}) {
        CreatureState& state = Hatched(1.0f);
        state.Set(StatId::Energy, c.energy);
        state.asleep = c.napping || c.nightSleep;
        // Kind 1 is a night's sleep and kind 0 a nap; the value counts only while asleep is set.
        state.sleepKind = c.nightSleep ? 1 : 0;
        At(c.hour);
        EXPECT_EQ(sleep->CurrentOption(), c.offer) << c.what;
    }
    // A tired creature of capacity 0.5 is tired below 25 points, not 50.
    CreatureState& small = Hatched(0.5f);
    small.Set(StatId::Energy, 30.0f);
    EXPECT_EQ(sleep->CurrentOption(), SleepOption::Unavailable);
    small.Set(StatId::Energy, 24.0f);
    EXPECT_EQ(sleep->CurrentOption(), SleepOption::Nap);
}

TEST_F(SleepServiceTest, AnEggIsNeverPutToBed) {
    // Zero energy and a night hour would each earn a hatched creature an offer, so the egg stage
    // alone explains the refusal.
    controller->State()->Set(StatId::Energy, 0.0f);
    At(23.0f);
    EXPECT_EQ(sleep->CurrentOption(), SleepOption::Unavailable);
    sleep->Request();
    // A night can be confirmed with no prompt open, so refusing in Request would not be enough to
    // keep an egg awake.
    sleep->ConfirmNight(true);
    EXPECT_FALSE(controller->State()->asleep);
    EXPECT_TRUE(Journal().empty());
}

TEST_F(SleepServiceTest, NothingSleepsOnceGoneNotEvenFromAPromptOpenedBefore) {
    Hatched(1.0f);
    controller->State()->Set(StatId::Energy, 10.0f);
    At(23.0f);
    sleep->Request();  // the bedtime prompt opens while it lives
    ASSERT_TRUE(sleep->NightPromptVisible());
    controller->State()->status = Tovrelune::Core::Creature::LifeStatus::Gone;
    const float happiness = controller->State()->Get(StatId::Happiness);
    // Marks where the journal stood at death, so the prompt's opening is left out of the
    // comparison below.
    const std::size_t before = Journal().size();

    EXPECT_EQ(sleep->CurrentOption(), SleepOption::Unavailable);
    // Asking for the story as well shows that the happiness bonus is withheld along with the
    // sleep; the prompt still closes.
    sleep->ConfirmNight(true);
    sleep->Request();
    EXPECT_FALSE(controller->State()->asleep);
    EXPECT_EQ(controller->State()->Get(StatId::Happiness), happiness);
    EXPECT_FALSE(sleep->NightPromptVisible());
    const std::vector<std::string> journal = Journal();
    EXPECT_EQ(std::vector<std::string>(journal.begin() + static_cast<std::ptrdiff_t>(before), journal.end()),
              std::vector<std::string>{"Prompt hidden"});  // no word, no sound of sleep
}

TEST_F(SleepServiceTest, ARequestThatCannotBeHonouredIsExplained) {
    Hatched(1.0f);
    sleep->Request();  // day, rested
    // Below the threshold of 50, the request gets past the offer and reaches the obedience roll.
    controller->State()->Set(StatId::Energy, 30.0f);
    random.fractions = {1.0f};  // wisdom 0 obeys 55 % of the time: the top of the range disobeys
    sleep->Request();
    EXPECT_FALSE(controller->State()->asleep);
    controller->State()->asleep = true;
    controller->State()->sleepKind = 1;
    sleep->Request();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Spoke Pas sommeil\u202f!",
                                                   "Spoke Pas envie de faire la sieste\u202f!", "Spoke Zzz..."}));
}

// Repeated calls leave no second journal entry, so a listener sees one change for each real
// opening or closing. Cancelling does not put the creature to bed.
TEST_F(SleepServiceTest, TheBedtimePromptOpensOnceAndClosesOnce) {
    Hatched(1.0f);
    At(22.0f);
    sleep->Request();
    EXPECT_TRUE(sleep->NightPromptVisible());
    sleep->Request();  // already showing: nothing more
    sleep->CancelNight();
    EXPECT_FALSE(sleep->NightPromptVisible());
    sleep->CancelNight();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Prompt shown", "Prompt hidden"}));
    EXPECT_FALSE(controller->State()->asleep);
}

// The length is the wake hour minus the bedtime, plus 24 when that is not positive: 7 - 22.5 + 24
// = 8.5, and a bedtime of exactly 7:00 gives 24 rather than 0. The rate spreads the missing energy
// over that length: 100 - 15 = 85 points, so 10 per hour over 8.5 hours.
TEST_F(SleepServiceTest, ANightLastsUntilTheWakeHourAndRefillsTheEnergyOnTheWay) {
    struct Case {
        float bedtime;
        float hours;
    };
    for (const Case c : {Case{22.5f, 8.5f}, Case{7.0f, 24.0f}, Case{6.75f, 0.25f}}) {
        CreatureState& state = Hatched(1.0f);
        state.Set(StatId::Energy, 15.0f);
        At(6.9f);
        sleep->Request();  // the prompt opened a little before the wake hour...
        // In the second case this is 7:00, already outside the night window, yet the answer is
        // honoured: the window is judged when the prompt opens.
        At(c.bedtime);
        sleep->ConfirmNight(false);  // ...and answered at bedtime, without asking again
        EXPECT_TRUE(state.IsNightSleep()) << c.bedtime;
        EXPECT_FLOAT_EQ(state.sleepHoursRemaining, c.hours) << c.bedtime;
        EXPECT_FLOAT_EQ(state.sleepEnergyRate, 85.0f / c.hours) << c.bedtime;
        app->Step(0.1);  // past the sound's anti-repeat guard
    }
    const std::vector<std::string> sounds = Sounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "creatureSleep"), 3);
}

TEST_F(SleepServiceTest, AStoryAddsHappinessBeforeTheNightBegins) {
    CreatureState& state = Hatched(0.5f);
    state.Set(StatId::Happiness, 20.0f);
    At(22.0f);
    sleep->Request();
    sleep->ConfirmNight(true);
    EXPECT_FLOAT_EQ(state.Get(StatId::Happiness), 24.0f);  // 8 points on 100, on a half-size gauge
    // The prompt closes first, then the story is told, and the sound and the goodnight follow once
    // sleep begins.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Prompt shown", "Prompt hidden", "Spoke Encore une\u202f!",
                                                   "Sound creatureSleep", "Spoke Bonne nuit..."}));
}

TEST_F(SleepServiceTest, ANapIsShortRefillsTheEnergyByItsEndAndEndsBySimulation) {
    CreatureState& state = Hatched(1.0f);
    state.Set(StatId::Energy, 40.0f);
    random.fractions = {0.0f};  // obeys
    sleep->Request();
    ASSERT_TRUE(state.IsNapping());
    EXPECT_FLOAT_EQ(state.sleepHoursRemaining, 0.5f);
    // 60 missing points over half an hour make 120 per hour.
    EXPECT_FLOAT_EQ(state.sleepEnergyRate, 120.0f);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Sound creatureSleep", "Spoke Petit somme..."}));

    const auto report = controller->CatchUp(std::chrono::minutes(30));
    EXPECT_TRUE(report.WokeUp);
    EXPECT_FALSE(state.asleep);
    EXPECT_NEAR(state.Get(StatId::Energy), 100.0f, 0.01f);
}

TEST_F(SleepServiceTest, OnlyANapCanBeWokenAndItKeepsTheEnergyGained) {
    CreatureState& state = Hatched(1.0f);
    state.Set(StatId::Energy, 40.0f);
    At(22.0f);
    // Goes straight to bed without Request, so no prompt has to be opened first.
    sleep->ConfirmNight(false);
    journal.clear();
    sleep->WakeUp();
    EXPECT_TRUE(state.IsNightSleep());
    EXPECT_TRUE(Journal().empty());

    // The reference taken above is used again, so this relies on Hatched resetting the same object
    // and ending the night's sleep.
    Hatched(1.0f);
    state.Set(StatId::Energy, 40.0f);
    At(14.0f);
    random.fractions = {0.0f};
    sleep->Request();
    // Ten minutes at 120 per hour add about 20 points to the 40; the check below leaves some
    // margin.
    controller->CatchUp(std::chrono::minutes(10));
    const float gained = state.Get(StatId::Energy);
    EXPECT_GT(gained, 55.0f);
    journal.clear();
    sleep->Request();  // the button offers the wake-up
    EXPECT_FALSE(state.asleep);
    // Both sleep fields are cleared with the flag, so no leftover time or rate remains on an awake
    // creature.
    EXPECT_EQ(state.sleepHoursRemaining, 0.0f);
    EXPECT_EQ(state.sleepEnergyRate, 0.0f);
    EXPECT_FLOAT_EQ(state.Get(StatId::Energy), gained);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Sound creatureWake", "Spoke Déjà réveillée\u202f!"}));
}

}  // namespace
