// A life lost to neglect ends and the game starts again, played through the assembled game: the
// rescue offered beside a way to let go, a declined video, the farewell, a new basic egg with the
// album, the stored eggs, the coins and the provisions kept; and a life whose rescues were all used
// ending the same way.
#include "AssembledGame.h"

#include "ads/FakeAdProvider.h"

#include "core/creature/StoredEgg.h"
#include "ui/NeglectFarewellView.h"
#include "ui/RenaissanceView.h"

#include "monetization/ads/AdManager.h"

namespace PlaythroughTests {
namespace {

using Tovrelune::Core::Creature::CreatureState;
using Tovrelune::Core::Creature::EvolutionStage;
using Tovrelune::Core::Creature::LifeStatus;
using Tovrelune::Core::Creature::Lineage;
using Tovrelune::Core::Stats::StatId;
using Face = Tovrelune::UI::NeglectFarewellView::Face;

class NeglectedLife : public AssembledGame {
protected:
    Tovrelune::UI::NeglectFarewellView* Farewell() { return steps.panels.views.farewell; }
    void Tap(std::string_view path) { ASSERT_EQ(InterfaceProbe::Tap(Scene(), path), TapResult::Tapped) << path; }
    bool FramesUntil(const std::function<bool()>& done, double seconds = 10.0) {
        for (double waited = 0.0; waited < seconds && !done(); waited += 1.0 / 60.0) Frame();
        return done();
    }

    // A returning player's save: a named child at its last hours of distress, one egg put aside
    // earlier, a form in the album, coins and apples; the game was closed three hours ago.
    void SaveADyingChild(int rescuesUsed) {
        CreatureState child = CreatureState::NewFromEgg(*content.config, "default", Lineage::Feu, nullptr, nullptr);
        child.stage = EvolutionStage::Child;
        child.nickname = "Pixou";
        child.ageHours = 70.0;
        child.stageHours = 10.0;
        for (StatId id : {StatId::Satiety, StatId::Hygiene, StatId::Happiness, StatId::Energy, StatId::Health}) {
            child.Set(id, 0.0f);
        }
        child.status = LifeStatus::Critical;
        child.hoursInCriticalState = 38.5f;
        child.rescuesUsed = rescuesUsed;
        SaveData save;
        save.creature = child;
        CreatureState mother = child;
        mother.nickname = "Braise";
        save.storedEggs.push_back(
            Tovrelune::Core::Creature::StoredEgg::From(&mother, &mother.genetics, &mother.pedigree, Afternoon - 50h));
        save.unlockedForms = {"charbonneux"};
        save.softCurrency = 37;
        save.inventoryIds = {"pomme"};
        save.inventoryCounts = {3};
        save.starterGiven = true;
        save.tutorialDone = true;
        save.SetLastSeenUtc(Afternoon - 3h);
        SaveSystem().Save(save);
    }

    // The video ends as the player lets it: a scripted network in place of the development one.
    void ScriptTheVideos() {
        ASSERT_NE(steps.singletons.ads, nullptr);
        steps.singletons.ads->SetProvider(std::make_unique<AdsTests::FakeAdProvider>(network));
    }

    // After the farewell: the new egg is a basic one of the chosen lineage, and nothing else of the
    // game was lost.
    void ExpectANewLineKeepingTheRest(Lineage chosen) {
        const CreatureState& egg = *controller->State();
        EXPECT_EQ(egg.stage, EvolutionStage::Egg);
        EXPECT_EQ(egg.status, LifeStatus::Alive);
        EXPECT_EQ(egg.lineage, chosen);
        EXPECT_EQ(egg.genetics.generation, 0);
        EXPECT_EQ(egg.pedigree.Count(), 0) << "a neglected life leaves no pedigree";
        EXPECT_TRUE(egg.nickname.empty());
        EXPECT_EQ(egg.rescuesUsed, 0);
        const SaveData disk = OnDisk();
        ASSERT_TRUE(disk.creature.has_value());
        EXPECT_EQ(disk.creature->stage, EvolutionStage::Egg);
        EXPECT_EQ(disk.creature->lineage, chosen);
        EXPECT_EQ(disk.storedEggs.size(), 1u) << "the egg put aside earlier stays";
        EXPECT_EQ(disk.unlockedForms, std::vector<std::string>{"charbonneux"});
        EXPECT_EQ(disk.softCurrency, 37);
        EXPECT_EQ(disk.inventoryIds, std::vector<std::string>{"pomme"});
        EXPECT_EQ(disk.inventoryCounts, std::vector<std::int32_t>{3});
        EXPECT_FALSE(disk.lineageChoicePending);
    }

    std::shared_ptr<AdsTests::AdNetworkScript> network = std::make_shared<AdsTests::AdNetworkScript>();
};

TEST_F(NeglectedLife, ADeclinedRescueThenLettingGoSaysFarewellAndStartsANewEgg) {
    SaveADyingChild(0);
    LaunchAndWait();
    ScriptTheVideos();
    ASSERT_EQ(controller->State()->status, LifeStatus::Gone) << "it died during the absence";
    ASSERT_FALSE(controller->State()->diedOfOldAge);
    EXPECT_FALSE(Farewell()->IsOpen()) << "nothing is told behind the title";
    PassTitle();

    // The rescue stands beside a way to let go.
    ASSERT_TRUE(FramesUntil([&] { return Farewell()->IsOpen(); })) << log.Dump();
    EXPECT_EQ(Farewell()->Showing(), Face::RescueOffer);
    EXPECT_EQ(TextOf("NeglectFarewellView/Panel/Card/Headline"), "Pixou s’est éteinte");
    EXPECT_NE(TextOf("NeglectFarewellView/Panel/Card/Body").find("il te reste 2 sauvetages"), std::string::npos);
    EXPECT_TRUE(Shows("La ramener (vidéo)"));
    EXPECT_TRUE(Shows("La laisser partir"));
    EXPECT_FALSE(steps.panels.views.renaissance->IsOpen()) << "no egg is left by a neglected life";

    // A video stopped halfway changes nothing: the offer stays and says why.
    Tap("NeglectFarewellView/Panel/Card/Rescue");
    ASSERT_EQ(network->rewardedShown, 1);
    network->FinishVideo(Tovrelune::Monetization::Ads::RewardedOutcome::Skipped);
    Frame();
    EXPECT_EQ(controller->State()->status, LifeStatus::Gone);
    EXPECT_EQ(Farewell()->Showing(), Face::RescueOffer);
    EXPECT_TRUE(TextOf("NeglectFarewellView/Panel/Card/Body").starts_with("La vidéo s’est arrêtée avant la fin."));

    // The card is still there after the game was closed and opened again.
    app->Quit();
    LaunchAndWait();
    ScriptTheVideos();
    PassTitle();
    ASSERT_TRUE(FramesUntil([&] { return Farewell()->IsOpen(); }));
    EXPECT_EQ(Farewell()->Showing(), Face::RescueOffer);

    // The player lets it go: the farewell, gently, then a new basic egg.
    Tap("NeglectFarewellView/Panel/Card/LetGo");
    EXPECT_EQ(Farewell()->Showing(), Face::Farewell);
    EXPECT_EQ(TextOf("NeglectFarewellView/Panel/Card/Headline"), "Au revoir, Pixou");
    const std::string farewell = TextOf("NeglectFarewellView/Panel/Card/Body");
    EXPECT_TRUE(farewell.starts_with("Pixou s’est éteinte après 3 jours.")) << farewell;
    EXPECT_NE(farewell.find("manqué de soins"), std::string::npos) << farewell;
    EXPECT_NE(farewell.find("Tu gardes ton album, tes œufs, tes pièces et tes provisions."), std::string::npos);
    EXPECT_FALSE(Shows("La ramener (vidéo)"));
    Tap("NeglectFarewellView/Panel/Card/NewEgg");
    EXPECT_FALSE(Farewell()->IsOpen());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "[Bootstrap] Vie perdue par negligence (Pixou"));
    ASSERT_TRUE(FramesUntil([&] { return eggChoice->IsOpen(); })) << "a new line chooses its lineage";
    Tap("EggChoiceView/Panel/Card/Ice");
    ExpectANewLineKeepingTheRest(Lineage::Glace);
    Frames(1.0);
    EXPECT_FALSE(Farewell()->IsOpen());
}

TEST_F(NeglectedLife, WithEveryRescueUsedTheFarewellComesAtOnceAndStartsANewEgg) {
    SaveADyingChild(0);
    LaunchAndWait();
    ScriptTheVideos();
    PassTitle();
    controller->debugTimeScale = 3600.0f;  // an hour of its life per second of play

    // Saved twice by a video, and twice let down again.
    for (int rescue = 1; rescue <= 2; ++rescue) {
        ASSERT_TRUE(FramesUntil([&] { return Farewell()->Showing() == Face::RescueOffer; })) << rescue;
        Tap("NeglectFarewellView/Panel/Card/Rescue");
        network->FinishVideo(Tovrelune::Monetization::Ads::RewardedOutcome::Completed);
        Frame();
        ASSERT_EQ(controller->State()->status, LifeStatus::Alive);
        EXPECT_EQ(controller->State()->rescuesUsed, rescue);
        EXPECT_FALSE(Farewell()->IsOpen()) << "it lives again";
        // Left alone again until its last half hour.
        CreatureState& state = *controller->State();
        for (StatId id : {StatId::Satiety, StatId::Hygiene, StatId::Happiness, StatId::Energy, StatId::Health}) {
            state.Set(id, 0.0f);
        }
        state.status = LifeStatus::Critical;
        state.hoursInCriticalState = 39.5f;
        ASSERT_TRUE(FramesUntil([&] { return controller->State()->status == LifeStatus::Gone; }));
    }

    // No rescue remains: the farewell, with no offer.
    ASSERT_TRUE(FramesUntil([&] { return Farewell()->IsOpen(); }));
    EXPECT_EQ(Farewell()->Showing(), Face::Farewell);
    EXPECT_FALSE(rescue->IsAvailable());
    EXPECT_FALSE(Shows("La laisser partir"));
    EXPECT_TRUE(Shows("Un nouvel œuf"));
    controller->debugTimeScale = 1.0f;
    Tap("NeglectFarewellView/Panel/Card/NewEgg");
    ASSERT_TRUE(FramesUntil([&] { return eggChoice->IsOpen(); }));
    Tap("EggChoiceView/Panel/Card/Fire");
    ExpectANewLineKeepingTheRest(Lineage::Feu);
}

}  // namespace
}  // namespace PlaythroughTests
