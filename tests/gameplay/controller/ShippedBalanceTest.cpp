// The shipped balance played out: a creature looked after a few times a day lives its six days on
// the coins it earns, and a long absence leaves time for a rescue.
#include "base/RandomSource.h"
#include "core/creature/CreatureSimulation.h"
#include "gameplay/CreatureController.h"
#include "gameplay/assets/ContentLoader.h"

#include "engine/core/Application.h"
#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <set>
#include <string>

namespace {

using namespace Tovrelune::Gameplay;
using Tovrelune::Core::Creature::CreatureSimulation;
using Tovrelune::Core::Creature::CreatureState;
using Tovrelune::Core::Creature::EvolutionStage;
using Tovrelune::Core::Creature::LifeStatus;
using Tovrelune::Core::Creature::Lineage;
using Tovrelune::Core::Stats::StatId;
using Hours = std::chrono::duration<double, std::ratio<3600>>;

class ShippedBalance : public ::testing::TestWithParam<Lineage> {
protected:
    ShippedBalance() : controller(app.GetScene().CreateGameObject("Creature").AddComponent<CreatureController>()) {
        AssetReport report;
        content = ContentLoader::Load(TOVRELUNE_SOURCE_ASSETS, report);
        controller.config = content.config;
        controller.evolutionTable = content.evolutionTable;
        Engine::Random::SetSource(&random);
        earnings = controller.Ticked.Subscribe(
            [this](const auto& report) { coins += report.PrestigeFills * content.config->coinsPerPrestigeFill; });
        app.Start();
    }
    ~ShippedBalance() override { Engine::Random::SetSource(nullptr); }

    CreatureState& State() { return *controller.State(); }
    float Fill(StatId id) { return State().Get(id) / State().FullFor(id); }

    // The time passes while the player is away; the evolution ceremony plays when they come back.
    void Away(double hours) {
        const auto report = controller.CatchUp(Hours(hours));
        wentCritical |= report.WentCritical;
        if (report.EvolutionDue) {
            CreatureSimulation::ApplyEvolution(&State(), controller.Lookup(), report.NextStage, report.NextFormId,
                                               true);
            forms.insert(report.NextFormId);
        }
    }

    bool Give(const char* id) {
        const auto item = content.Item(id);
        if (stock[id] == 0) {
            if (coins < item->price) return false;
            coins -= item->price;
            ++stock[id];
        }
        if (!controller.TryConsume(item.get(), 0.5f)) return false;
        --stock[id];
        return true;
    }

    // A short visit: what an attentive player does in a minute or two.
    void Visit() {
        if (State().stage == EvolutionStage::Egg || State().status == LifeStatus::Gone) return;
        if (State().HasMischief()) controller.TryApply(content.Action("gronder").get());
        while (Fill(StatId::Satiety) < 0.75f) {
            if (!Give("croquettes") && !Give("pomme")) {
                ++hungryVisits;
                break;
            }
        }
        if (Fill(StatId::Hygiene) < 0.6f) controller.TryApply(content.Action("laver").get());
        // The energy bar tells the player how much the creature can still do before bed.
        for (int i = 0; i < 2 && Fill(StatId::Happiness) < 0.8f && Fill(StatId::Energy) > 0.3f; ++i) {
            controller.TryApply(content.Action("jouer").get());
        }
        for (int i = 0; i < lessonsPerVisit && Fill(StatId::Energy) > 0.4f; ++i) {
            controller.TryApply(content.Action("apprendre").get());
        }
        if (Fill(StatId::Energy) > 0.5f) controller.TryApply(content.Action("ranger").get());
        if (State().Get(StatId::Health) < 60.0f) Give("tisane");
    }

    // From the egg to the end: visits at 8:00, 12:30, 17:00 and 20:30, bed at 21:00, up at 7:00.
    void LiveALife() {
        controller.Initialize(CreatureState::NewFromEgg(*content.config, "placeholder", GetParam(), nullptr, nullptr));
        Away(0.25);  // brooding, then the hatching
        ASSERT_EQ(State().stage, EvolutionStage::Baby);
        for (int day = 0; day < 10 && State().status != LifeStatus::Gone; ++day) {
            Visit();
            Away(4.5);
            Visit();
            Away(4.5);
            Visit();
            Away(3.5);
            Visit();
            Away(0.5);
            GoToBed(10.0f);
            Away(11.0);
        }
    }

    void GoToBed(float hours) {
        CreatureState& state = State();
        state.asleep = true;
        state.sleepKind = 1;
        state.sleepHoursRemaining = hours;
        state.sleepEnergyRate = (state.FullFor(StatId::Energy) - state.Get(StatId::Energy)) / hours;
    }

    Base::DefaultRandomSource random{20261222};
    Engine::Application app;
    CreatureController& controller;
    GameContent content;
    Engine::Subscription earnings;
    int lessonsPerVisit = 1;
    int coins = 10;
    std::map<std::string, int> stock{{"croquettes", 6}};
    bool wentCritical = false;
    int hungryVisits = 0;
    std::set<std::string> forms;
};

TEST_P(ShippedBalance, FourVisitsADayKeepACreatureWellForItsWholeLife) {
    LiveALife();
    EXPECT_TRUE(State().diedOfOldAge);
    EXPECT_FALSE(wentCritical);
    EXPECT_EQ(hungryVisits, 0) << "the prestige coins did not pay for the food";
    EXPECT_GE(coins, 0);
    EXPECT_GE(State().ageHours, content.config->maxAgeHours);
    EXPECT_EQ(State().stage, EvolutionStage::Elder);
    EXPECT_EQ(forms.size(), 4u);  // a baby, a child, a teen and an adult form
    // Such care earns more than the adult form that comes whatever happens.
    EXPECT_NE(State().speciesId, GetParam() == Lineage::Feu ? "charbonneux" : "glacon");
}

TEST_P(ShippedBalance, TeachingTwiceAVisitOnTopOfThatReachesTheLegendaryForm) {
    lessonsPerVisit = 2;
    LiveALife();
    EXPECT_TRUE(State().diedOfOldAge);
    EXPECT_EQ(hungryVisits, 0);
    EXPECT_EQ(State().speciesId, GetParam() == Lineage::Feu ? "phenix" : "etoile-polaire");
}

TEST_P(ShippedBalance, NeedsFallOverHoursAndALongAbsenceLeavesTimeForARescue) {
    CreatureState egg = CreatureState::NewFromEgg(*content.config, "placeholder", GetParam(), nullptr, nullptr);
    controller.Initialize(egg);
    Away(0.25);
    ASSERT_EQ(State().stage, EvolutionStage::Baby);
    Away(6.0);
    EXPECT_FALSE(wentCritical);
    for (const StatId id : {StatId::Satiety, StatId::Hygiene, StatId::Happiness, StatId::Energy}) {
        EXPECT_GT(State().Get(id), State().CriticalFor(id)) << Tovrelune::Core::Stats::ToString(id);
    }

    // Left right after a visit for the longest absence ever simulated: alive, in time for a rescue.
    controller.Initialize(egg);
    Away(0.25);
    Away(72.0);
    EXPECT_EQ(State().status, LifeStatus::Critical);
    EXPECT_TRUE(controller.CanRescue());
}

INSTANTIATE_TEST_SUITE_P(BothLineages, ShippedBalance, ::testing::Values(Lineage::Feu, Lineage::Glace),
                         [](const auto& info) { return ToString(info.param); });

}  // namespace
