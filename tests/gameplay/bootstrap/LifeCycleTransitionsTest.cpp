// The transitions that replace the creature: each one saved at once, with its log line, as the
// next start will find it.
#include "bootstrap/BootstrapScene.h"

#include "core/creature/EggHonour.h"
#include "core/creature/EggRarity.h"

#include <gtest/gtest.h>

namespace {

using Tovrelune::Core::Creature::EggHonour;
using Tovrelune::Core::Creature::EggRarity;
using Tovrelune::Core::Creature::EvolutionStage;
using Tovrelune::Core::Creature::LifeStatus;
using Tovrelune::Core::Creature::Lineage;
using Tovrelune::Core::Stats::StatId;

class LifeCycleTransitions : public TestSupport::BootstrapScene {
protected:
    void SetUp() override { LaunchAndWait(); }

    // An elder of the given line that lived well and died of old age.
    void DiesOfOldAge(Lineage lineage, int generation, bool honoured) {
        CreatureState elder = CreatureState::NewFromEgg(*content.config, "phenix", lineage, nullptr, nullptr);
        elder.stage = EvolutionStage::Elder;
        elder.status = LifeStatus::Gone;
        elder.diedOfOldAge = true;
        elder.genetics.generation = generation;
        elder.careScore = honoured ? 80.0f : 10.0f;
        elder.Set(StatId::Wisdom, honoured ? 90.0f : 5.0f);
        elder.rescuesUsed = honoured ? 0 : 1;
        controller->Initialize(elder);
    }
};

TEST_F(LifeCycleTransitions, ChoosingTheLineageSetsItOnTheEggAndSaves) {
    ASSERT_TRUE(bootstrap->IsNewGame());
    bootstrap->ChooseLineage(Lineage::Glace);
    EXPECT_FALSE(bootstrap->IsNewGame());
    EXPECT_EQ(Creature().lineage, Lineage::Glace);
    EXPECT_EQ(Creature().stage, EvolutionStage::Egg);
    EXPECT_EQ(OnDisk().creature->lineage, Lineage::Glace);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "[Bootstrap] Lignee choisie : Glace"));
}

TEST_F(LifeCycleTransitions, RenaissanceLaysAnEggThatInheritsTheLineAndItsHonours) {
    bootstrap->ChooseLineage(Lineage::Glace);
    DiesOfOldAge(Lineage::Glace, 1, true);

    bootstrap->Renaissance();

    EXPECT_EQ(Creature().stage, EvolutionStage::Egg);
    EXPECT_EQ(Creature().status, LifeStatus::Alive);
    EXPECT_EQ(Creature().speciesId, "placeholder");
    EXPECT_EQ(Creature().lineage, Lineage::Glace);
    EXPECT_EQ(Creature().genetics.generation, 2);
    EXPECT_EQ(Creature().pedigree.honours, EggHonour::Learned | EggHonour::Cherished | EggHonour::Unfailing);
    EXPECT_EQ(Creature().pedigree.generation, 1);
    EXPECT_TRUE(bootstrap->PendingHatchSummary());
    EXPECT_FALSE(bootstrap->IsNewGame());  // the lineage is inherited, not chosen
    const SaveData saved = OnDisk();
    EXPECT_EQ(saved.creature->genetics.generation, 2);
    EXPECT_TRUE(saved.pendingHatchSummary);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "[Bootstrap] Renaissance : generation 2, lignee Glace"));
}

TEST_F(LifeCycleTransitions, StoringEggsKeepsThemInOrderAndStartsABasicEggEachTime) {
    DiesOfOldAge(Lineage::Glace, 1, true);
    bootstrap->StoreEggAndRestart();
    EXPECT_TRUE(bootstrap->IsNewGame());
    EXPECT_EQ(Creature().lineage, Lineage::Feu);
    EXPECT_EQ(Creature().genetics.generation, 0);
    EXPECT_EQ(Creature().pedigree.Count(), 0);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info,
                             "[Bootstrap] Oeuf range (Épique), depart sur un oeuf de base. Collection : 1"))
        << log.Dump();

    DiesOfOldAge(Lineage::Feu, 0, false);
    bootstrap->StoreEggAndRestart();
    EXPECT_TRUE(log.Contains("[Bootstrap] Oeuf range (Ordinaire), depart sur un oeuf de base. Collection : 2"));

    ASSERT_EQ(bootstrap->StoredEggs().size(), 2u);
    EXPECT_EQ(bootstrap->StoredEggs()[0].lineage, Lineage::Glace);
    EXPECT_EQ(bootstrap->StoredEggs()[0].genetics.generation, 2);
    EXPECT_EQ(bootstrap->StoredEggs()[1].lineage, Lineage::Feu);
    EXPECT_EQ(bootstrap->StoredEggs()[1].pedigree.Rarity(), EggRarity::Commun);
    EXPECT_FALSE(bootstrap->StoredEggs()[0].laidUtc.empty());
    const SaveData saved = OnDisk();
    ASSERT_EQ(saved.storedEggs.size(), 2u);
    EXPECT_EQ(saved.storedEggs[0].lineage, Lineage::Glace);
    EXPECT_EQ(saved.creature->genetics.generation, 0);
}

TEST_F(LifeCycleTransitions, AStoredEggIsBroodedOnlyInPlaceOfAnEgg) {
    DiesOfOldAge(Lineage::Glace, 1, true);
    bootstrap->StoreEggAndRestart();
    DiesOfOldAge(Lineage::Feu, 0, false);
    bootstrap->StoreEggAndRestart();
    const auto wanted = bootstrap->StoredEggs()[0];

    CreatureState hatched = Creature();
    hatched.stage = EvolutionStage::Baby;
    controller->Initialize(hatched);
    EXPECT_FALSE(bootstrap->IncubateStoredEgg(0));
    EXPECT_EQ(Creature().stage, EvolutionStage::Baby);
    EXPECT_EQ(bootstrap->StoredEggs().size(), 2u);

    hatched.stage = EvolutionStage::Egg;
    controller->Initialize(hatched);
    EXPECT_FALSE(bootstrap->IncubateStoredEgg(-1));
    EXPECT_FALSE(bootstrap->IncubateStoredEgg(2));
    ASSERT_TRUE(bootstrap->IncubateStoredEgg(0));

    EXPECT_FALSE(bootstrap->IsNewGame());
    EXPECT_EQ(Creature().lineage, Lineage::Glace);
    EXPECT_EQ(Creature().genetics.generation, wanted.genetics.generation);
    EXPECT_FLOAT_EQ(Creature().genetics.vigor, wanted.genetics.vigor);
    EXPECT_EQ(Creature().pedigree.honours, wanted.pedigree.honours);
    ASSERT_EQ(bootstrap->StoredEggs().size(), 1u);
    EXPECT_EQ(bootstrap->StoredEggs()[0].lineage, Lineage::Feu);  // the others keep their order
    EXPECT_EQ(OnDisk().storedEggs.size(), 1u);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "[Bootstrap] Oeuf mis a couver : Épique, lignee Glace"));
}

TEST_F(LifeCycleTransitions, ALostEggOfAnOldLineIsReplacedWithoutAskingTheLineageAgain) {
    CreatureState lost = CreatureState::NewFromEgg(*content.config, "placeholder", Lineage::Glace, nullptr, nullptr);
    lost.genetics.generation = 2;
    lost.genetics.capacity = 0.8f;
    lost.status = LifeStatus::Gone;
    lost.pedigree.honours = EggHonour::Learned;
    controller->Initialize(lost);

    bootstrap->ReplaceLostEgg();

    EXPECT_EQ(Creature().status, LifeStatus::Alive);
    EXPECT_EQ(Creature().stage, EvolutionStage::Egg);
    EXPECT_EQ(Creature().lineage, Lineage::Glace);
    EXPECT_FLOAT_EQ(Creature().genetics.capacity, 0.8f);
    EXPECT_EQ(Creature().pedigree.honours, EggHonour::None);
    EXPECT_FALSE(bootstrap->IsNewGame());
    EXPECT_EQ(OnDisk().creature->status, LifeStatus::Alive);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info,
                             "[Bootstrap] Oeuf perdu remplace. Generation 2, lignee Glace, lignee conservee."));
}

TEST_F(LifeCycleTransitions, ALostFirstEggReopensTheChoiceOfLineage) {
    bootstrap->ChooseLineage(Lineage::Glace);
    Creature().status = LifeStatus::Gone;
    bootstrap->ReplaceLostEgg();
    EXPECT_TRUE(bootstrap->IsNewGame());
    EXPECT_EQ(Creature().lineage, Lineage::Glace);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info,
                             "[Bootstrap] Oeuf perdu remplace. Generation 0, lignee Glace, choix de l oeuf represente."));
}

TEST_F(LifeCycleTransitions, ResettingKeepsTheAlbumAndTheStoredEggsAndGivesTheStarterAgain) {
    DiesOfOldAge(Lineage::Glace, 1, true);
    bootstrap->StoreEggAndRestart();
    collection->Load({"phenix", "aurore"});
    settings->Load(8);
    bootstrap->SetTutorialDone(true);
    bootstrap->Save();
    ASSERT_TRUE(OnDisk().starterGiven);
    bootstrap->Save();  // a backup exists now
    ASSERT_TRUE(std::filesystem::exists(BackupFile()));

    bootstrap->ResetGame();

    EXPECT_TRUE(bootstrap->IsNewGame());
    EXPECT_EQ(Creature().stage, EvolutionStage::Egg);
    EXPECT_TRUE(collection->IsUnlocked("phenix"));
    EXPECT_EQ(wallet->Coins(), wallet->startingCoins);
    EXPECT_EQ(settings->WakeHour(), 0);
    EXPECT_EQ(inventory->Count("croquettes"), 6);
    EXPECT_FALSE(bootstrap->TutorialDone());
    EXPECT_FALSE(std::filesystem::exists(BackupFile()));  // the old files were deleted first
    const SaveData saved = OnDisk();
    EXPECT_EQ(saved.unlockedForms, (std::vector<std::string>{"phenix", "aurore"}));
    ASSERT_EQ(saved.storedEggs.size(), 1u);
    EXPECT_EQ(saved.storedEggs[0].lineage, Lineage::Glace);
    EXPECT_TRUE(saved.starterGiven);
    EXPECT_EQ(saved.inventoryCounts, std::vector<std::int32_t>{6});
    EXPECT_EQ(saved.wakeHour, 0);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "[Bootstrap] Partie reinitialisee."));

    // The next start finds the new game as it was saved, without a second allowance.
    LaunchAndWait();
    EXPECT_EQ(inventory->Count("croquettes"), 6);
    EXPECT_TRUE(collection->IsUnlocked("aurore"));
}

}  // namespace

TEST_F(LifeCycleTransitions, ALifeLostToNeglectStartsAgainOnABasicEggOnlyOnceItIsGone) {
    bootstrap->ChooseLineage(Lineage::Glace);
    DiesOfOldAge(Lineage::Glace, 1, true);
    bootstrap->StoreEggAndRestart();
    const int coins = wallet->Coins();

    // A second-generation adult of the ice line, named, honoured and neglected.
    CreatureState adult = CreatureState::NewFromEgg(*content.config, "givrelin", Lineage::Glace, nullptr, nullptr);
    adult.stage = EvolutionStage::Adult;
    adult.nickname = "Neige";
    adult.genetics.generation = 2;
    adult.genetics.capacity = 0.8f;
    adult.pedigree.honours = EggHonour::Learned;
    struct Case {
        const char* what;
        LifeStatus status;
        bool oldAge;
        EvolutionStage stage;
    };
    // Nothing but a life gone of neglect is replaced: the living, the old and a lost egg keep theirs.
    for (const Case& c : {Case{"critical", LifeStatus::Critical, false, EvolutionStage::Adult},
                          Case{"gone of old age", LifeStatus::Gone, true, EvolutionStage::Adult},
                          Case{"a lost egg", LifeStatus::Gone, false, EvolutionStage::Egg}}) {
        CreatureState shaped = adult;
        shaped.status = c.status;
        shaped.diedOfOldAge = c.oldAge;
        shaped.stage = c.stage;
        controller->Initialize(shaped);
        bootstrap->StartAgainAfterNeglect();
        EXPECT_EQ(Creature().nickname, "Neige") << c.what;
        EXPECT_EQ(Creature().status, c.status) << c.what;
    }

    adult.status = LifeStatus::Gone;
    controller->Initialize(adult);
    bootstrap->StartAgainAfterNeglect();
    EXPECT_EQ(Creature().stage, EvolutionStage::Egg);
    EXPECT_EQ(Creature().status, LifeStatus::Alive);
    EXPECT_EQ(Creature().genetics.generation, 0) << "a new line, not the neglected one's";
    EXPECT_FLOAT_EQ(Creature().genetics.capacity, CreatureState().genetics.capacity);
    EXPECT_EQ(Creature().pedigree.honours, EggHonour::None);
    EXPECT_TRUE(Creature().nickname.empty());
    EXPECT_TRUE(bootstrap->IsNewGame()) << "its lineage is chosen";
    EXPECT_EQ(wallet->Coins(), coins);
    const SaveData disk = OnDisk();
    EXPECT_EQ(disk.storedEggs.size(), 1u);
    EXPECT_EQ(disk.creature->stage, EvolutionStage::Egg);
    EXPECT_TRUE(disk.lineageChoicePending);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info,
                             "[Bootstrap] Vie perdue par negligence (Neige, 0.0 h), depart sur un oeuf de base. "
                             "Collection : 1"));
}
