// A whole life on fast time, played as a careful player would: brooding and hatching, meals from
// the starter stock and then from the shop with prestige coins, naps and nights, a mischief
// scolded, accidents, three ceremonies and a form unlocked, neglect until the creature is in
// distress, a rescue after a (development) rewarded video, and death of old age; the save file
// read back at the end says all of it.
#include "CareScene.h"

#include "base/RandomSource.h"
#include "core/creature/LifeStatus.h"
#include "core/creature/Lineage.h"
#include "gameplay/services/EconomyService.h"
#include "gameplay/services/IEvolutionPrompt.h"
#include "gameplay/services/RescueService.h"
#include "gameplay/services/ShopService.h"

#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>

namespace {

using namespace CareTests;
using Tovrelune::Core::Creature::LifeStatus;
using Tovrelune::Core::Creature::Lineage;
using Tovrelune::Gameplay::ItemCategory;
using Tovrelune::Gameplay::RescueOutcome;
using Tovrelune::Gameplay::ShopItem;
using Tovrelune::Gameplay::SleepOption;

// The player always takes the new look, at once.
class AcceptingPrompt final : public Engine::Component, public Tovrelune::Gameplay::IEvolutionPrompt {
public:
    int asked = 0;
    void Ask(const std::string&, EvolutionStage, std::function<void(bool)> answer) override {
        ++asked;
        answer(true);
    }
};

class LifePlaythrough : public CareScene {
protected:
    // A quarter-second frame is this many minutes of the creature's life.
    static constexpr float TimeScale = 900.0f;
    static constexpr double FrameSeconds = 0.25;
    // The local hour when the egg was laid.
    static constexpr double StartHour = 14.0;
    static constexpr double HoursBetweenVisits = 3.0;

    enum class Care { Attentive, NoPlay, Neglect };

    LifePlaythrough() { Engine::Random::SetSource(&random); }
    ~LifePlaythrough() override { Engine::Random::SetSource(nullptr); }

    void SetUp() override {
        LaunchAndWait([this] {
            Engine::Scene& scene = app->GetScene();
            prompt = &scene.CreateGameObject("EvolutionPrompt").AddComponent<AcceptingPrompt>();
            evolution->prompt = *prompt;
            controller->debugTimeScale = TimeScale;
            sleep->useDebugHour = true;
            sleep->debugHour = static_cast<float>(StartHour);
        });
        listening.push_back(controller->Ticked.Subscribe([this](const auto& report) {
            if (report.ReliefHappened) ++accidents;
            if (report.MischiefStarted) ++mischiefs;
            if (report.WentCritical) ++wentCritical;
            if (report.WokeUp) wokeAt.push_back(LocalHour());
            if (report.Died) died = true;
        }));
        listening.push_back(controller->Spoke.Subscribe([this](const std::string& line) { ++said[line]; }));
        listening.push_back(feed->Fed.Subscribe([this](const ShopItem& item) { eaten.push_back(item.Id()); }));
        listening.push_back(economy->CoinsEarned.Subscribe([this](std::int32_t coins) { earned += coins; }));
        listening.push_back(shop->Purchased.Subscribe([this](const ShopItem& item) {
            ASSERT_GE(earned, item.price) << "bought with coins the creature earned";
            bought.push_back(item.Id());
            spent += item.price;
        }));
        listening.push_back(
            collection->Discovered.Subscribe([this](const std::string& form) { discovered.push_back(form); }));
        listening.push_back(sleep->NightPromptChanged.Subscribe([this](bool shown) { promptsShown += shown ? 1 : 0; }));
    }

    CreatureState& Creature() { return *controller->State(); }
    double LocalHour() { return std::fmod(StartHour + Creature().ageHours, 24.0); }
    float Fraction(StatId id) { return Creature().Get(id) / Creature().FullFor(id); }
    bool Apply(const char* action) { return controller->TryApply(content.Action(action).get()); }

    // Lives `hours` of the creature's life, or until `done`, looked after as `care` says.
    template <class Done>
    bool Live(double hours, Care care, Done done) {
        const double until = Creature().ageHours + hours;
        while (Creature().ageHours < until && Creature().status != LifeStatus::Gone) {
            sleep->debugHour = static_cast<float>(LocalHour());
            if (care != Care::Neglect) LookAfter(care);
            app->Step(FrameSeconds);
            TallySounds();
            journal.clear();
            if (done()) return true;
        }
        return done();
    }

    // What a careful player does when passing by: bedtime, naps, scolding, meals, baths, games, lessons.
    void LookAfter(Care care) {
        // A knocked-over bowl is seen at once, and scolded before anything else, bedtime included:
        // a mischief begun just before the night would otherwise be slept through.
        if (!Creature().asleep && Creature().HasMischief() && Apply("gronder")) ++scolded;
        if (sleep->CurrentOption() == SleepOption::Night) {
            sleep->Request();
            if (sleep->NightPromptVisible()) sleep->ConfirmNight(true);
            return;
        }
        if (sleep->CurrentOption() == SleepOption::Nap) {
            sleep->Request();  // it may refuse; the player asks again later
            if (Creature().IsNapping()) ++naps;
            return;
        }
        if (Creature().ageHours < nextVisit || Creature().asleep) return;
        nextVisit = Creature().ageHours + HoursBetweenVisits;
        if (Fraction(StatId::Satiety) < 0.6f) Meal();
        if (Fraction(StatId::Hygiene) < 0.6f) Apply("laver");
        if (care == Care::Attentive && Fraction(StatId::Happiness) < 0.6f) Apply("jouer");
        if (care == Care::Attentive && Fraction(StatId::Happiness) > 0.5f) Apply("apprendre");
    }

    // Food from the bag, bought first when the bag is empty and the coins allow it.
    void Meal() {
        const ShopItem* croquettes = Item("croquettes");
        const ShopItem* apple = Item("pomme");
        if (inventory->Count(croquettes) == 0 && inventory->Count(apple) == 0) {
            if (!shop->TryBuy(croquettes)) shop->TryBuy(apple);
        }
        const ShopItem* meal = inventory->Count(croquettes) > 0 ? croquettes : apple;
        if (inventory->Count(meal) > 0) feed->TryFeed(meal);
    }

    void TallySounds() {
        for (const auto& record : audio->effectsSource->History()) ++heard[record.clip->Name()];
        audio->effectsSource->ClearHistory();
    }

    Base::DefaultRandomSource random{20270310};
    Tovrelune::Gameplay::ShopService*& shop = steps.services.shop;
    AcceptingPrompt* prompt = nullptr;
    std::vector<Engine::Subscription> listening;

    double nextVisit = 0.0;
    int accidents = 0;
    int mischiefs = 0;
    int scolded = 0;
    int wentCritical = 0;
    int naps = 0;
    int promptsShown = 0;
    bool died = false;
    std::int32_t earned = 0;
    std::int32_t spent = 0;
    std::vector<double> wokeAt;
    std::vector<std::string> eaten;
    std::vector<std::string> bought;
    std::vector<std::string> discovered;
    std::map<std::string, int> said;
    std::map<std::string, int> heard;
};

TEST_F(LifePlaythrough, ACreatureLivesItsWholeLifeAndTheSaveTellsIt) {
    // The egg: its lineage chosen, brooded warm, hatched by the ceremony.
    ASSERT_TRUE(bootstrap->IsNewGame());
    bootstrap->ChooseLineage(Lineage::Feu);
    ASSERT_TRUE(Creature().incubation.SetWarmthSteps(2));
    ASSERT_TRUE(Creature().incubation.Confirm());
    controller->NotifyChanged();
    gameSave->WriteNow();
    ASSERT_TRUE(Live(2.0, Care::Attentive,
                     [&] { return Creature().stage == EvolutionStage::Baby && !evolution->IsTransforming(); }));
    EXPECT_TRUE(Creature().brood.Moved());
    EXPECT_TRUE(OnDisk().pendingHatchSummary);
    EXPECT_EQ(said["Coucou\u202f!"], 1);
    EXPECT_EQ(heard["eggHatch"], 1);
    EXPECT_EQ(prompt->asked, 0);

    // Childhood, looked after: meals from the starter stock, naps, nights, accidents, coins.
    ASSERT_TRUE(Live(20.0, Care::Attentive,
                     [&] { return Creature().stage == EvolutionStage::Child && !evolution->IsTransforming(); }));
    ASSERT_FALSE(eaten.empty());
    EXPECT_EQ(eaten.front(), "croquettes");
    EXPECT_EQ(said["Regarde, j’ai grandi\u202f!"], 1);

    // A day without games: the bored child misbehaves and is scolded.
    ASSERT_TRUE(Live(48.0, Care::NoPlay, [&] { return mischiefs > 0; })) << "no mischief in two days of boredom";
    ASSERT_TRUE(Live(6.0, Care::Attentive, [&] { return scolded > 0; }));
    EXPECT_FALSE(Creature().HasMischief());

    // On to the teen and the adult, whose form enters the collection.
    ASSERT_TRUE(Live(40.0, Care::Attentive,
                     [&] { return Creature().stage == EvolutionStage::Teen && !evolution->IsTransforming(); }));
    ASSERT_TRUE(Live(40.0, Care::Attentive,
                     [&] { return Creature().stage == EvolutionStage::Adult && !evolution->IsTransforming(); }));
    EXPECT_EQ(heard["evolution"], 3);
    EXPECT_EQ(prompt->asked, 3);
    ASSERT_EQ(discovered.size(), 1u);
    EXPECT_EQ(discovered[0], Creature().speciesId);
    EXPECT_EQ(heard["discovery"], 1);
    EXPECT_TRUE(collection->IsUnlocked(Creature().speciesId));
    EXPECT_EQ(OnDisk().unlockedForms, std::vector<std::string>{Creature().speciesId});

    // Left alone, the adult falls into distress; a rewarded video rescues it.
    ASSERT_TRUE(Live(60.0, Care::Neglect, [&] { return Creature().status == LifeStatus::Critical; }));
    EXPECT_EQ(wentCritical, 1);
    ASSERT_TRUE(rescue->IsAvailable());
    std::optional<RescueOutcome> outcome;
    rescue->RequestRescue([&](RescueOutcome result) { outcome = result; });
    ASSERT_EQ(outcome, RescueOutcome::Granted);
    EXPECT_EQ(Creature().status, LifeStatus::Alive);
    app->Step(1.0 / 60.0);  // the rescue's save, at the end of the frame
    EXPECT_EQ(OnDisk().creature->rescuesUsed, 1);

    // Looked after again until it dies of old age.
    nextVisit = 0.0;
    ASSERT_TRUE(Live(80.0, Care::Attentive, [&] { return Creature().status == LifeStatus::Gone; }));
    EXPECT_TRUE(Creature().diedOfOldAge);
    EXPECT_TRUE(died);
    EXPECT_EQ(Creature().stage, EvolutionStage::Elder);

    // Everything a careful life holds happened along the way.
    EXPECT_GT(accidents, 0);
    EXPECT_GT(naps, 0);
    EXPECT_EQ(said["Petit somme..."], naps);
    EXPECT_GT(promptsShown, 2);
    EXPECT_GT(said["Encore une\u202f!"], 2);
    EXPECT_EQ(said["Bonne nuit..."], said["Encore une\u202f!"]);
    const auto atWakeHour = std::count_if(wokeAt.begin(), wokeAt.end(), [&](double hour) {
        return hour >= content.config->wakeHour && hour < content.config->wakeHour + 0.1;
    });
    EXPECT_EQ(atWakeHour, said["Bonne nuit..."]) << "every night ends at the wake hour";
    EXPECT_GT(heard["creatureEat"], 5);
    EXPECT_GT(heard["creatureSleep"], 2);
    EXPECT_FALSE(bought.empty()) << "the starter stock ran out and the shop was used";
    EXPECT_GT(earned, 0);
    EXPECT_EQ(wallet->Coins(), wallet->startingCoins + earned - spent);

    // Closing the game writes it all down.
    const std::int32_t coins = wallet->Coins();
    std::vector<std::string> ids;
    std::vector<std::int32_t> counts;
    inventory->Save(ids, counts);
    app->Quit();
    const SaveData saved = OnDisk();
    ASSERT_TRUE(saved.creature.has_value());
    const CreatureState& last = *saved.creature;
    EXPECT_EQ(last.status, LifeStatus::Gone);
    EXPECT_TRUE(last.diedOfOldAge);
    EXPECT_EQ(last.stage, EvolutionStage::Elder);
    EXPECT_EQ(last.lineage, Lineage::Feu);
    EXPECT_EQ(last.speciesId, discovered[0]);
    EXPECT_EQ(last.rescuesUsed, 1);
    EXPECT_TRUE(last.brood.Moved());
    EXPECT_GE(last.ageHours, content.config->maxAgeHours);
    EXPECT_EQ(saved.unlockedForms, discovered);
    EXPECT_EQ(saved.softCurrency, coins);
    EXPECT_TRUE(saved.starterGiven);
    EXPECT_EQ(saved.inventoryIds, ids);
    EXPECT_EQ(saved.inventoryCounts, counts);
}

}  // namespace
