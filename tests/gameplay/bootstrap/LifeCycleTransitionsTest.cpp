// The transitions that replace the creature: each one saved at once, with its log line, as the
// next start will find it.
#include "bootstrap/BootstrapScene.h"

#include "core/creature/EggHonour.h"
#include "core/creature/EggRarity.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

namespace {

using Tovrelune::Core::Creature::EggHonour;
using Tovrelune::Core::Creature::EggRarity;
using Tovrelune::Core::Creature::EvolutionStage;
using Tovrelune::Core::Creature::LifeStatus;
using Tovrelune::Core::Creature::Lineage;
using Tovrelune::Core::Stats::StatId;

// Fixture for the transition tests. Each test begins on a freshly launched game, then puts
// whatever creature it needs straight into the controller instead of playing a life through.
// Results are read twice where it matters: in memory through Creature(), and from the files
// through OnDisk().
class LifeCycleTransitions : public TestSupport::BootstrapScene {
protected:
    void SetUp() override { LaunchAndWait(); }

    // An elder of the given line that lived well and died of old age.
    void DiesOfOldAge(Lineage lineage, int generation, bool honoured) {
        // No life is simulated here: the end state is built by hand and handed to the controller.
        // The honoured values (care 80, wisdom 90, no rescue) together earn the three honours that
        // the rebirth test expects. The others (10, 5, one rescue) yield an egg of the common
        // rarity.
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

    // Neither is the failing answer: an unreadable save, a missing album or stored egg, or a
    // mixture of the two games.
    enum class Found { OldGame, NewGame, Neither };
    void PlayAnOldGame();
    Found WhatTheNextStartFinds() const;
};

TEST_F(LifeCycleTransitions, ChoosingTheLineageSetsItOnTheEggAndSaves) {
    // A fresh launch has to be waiting for the choice, otherwise the change to false below would
    // prove nothing.
    ASSERT_TRUE(bootstrap->IsNewGame());
    bootstrap->ChooseLineage(Lineage::Glace);
    EXPECT_FALSE(bootstrap->IsNewGame());
    EXPECT_EQ(Creature().lineage, Lineage::Glace);
    EXPECT_EQ(Creature().stage, EvolutionStage::Egg);
    // No WriteNow is called before this read, so the choice must have saved itself.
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
    // The egg is one generation past its parent: an elder of generation 1 gives 2, while the
    // pedigree below keeps the parent's own number, 1.
    EXPECT_EQ(Creature().genetics.generation, 2);
    // Equality on the combined flags, so an extra honour fails the test just as a missing one
    // does.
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
    // The basic egg holds Feu until the player chooses, even though the elder just stored was of
    // Glace; nothing of the old line passes to it.
    EXPECT_EQ(Creature().lineage, Lineage::Feu);
    EXPECT_EQ(Creature().genetics.generation, 0);
    EXPECT_EQ(Creature().pedigree.Count(), 0);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info,
                             "[Bootstrap] Oeuf range (Épique), depart sur un oeuf de base. Collection : 1"))
        << log.Dump();

    // A second elder that differs in line, generation and honours, so that swapped or overwritten
    // entries would show in the checks below.
    DiesOfOldAge(Lineage::Feu, 0, false);
    bootstrap->StoreEggAndRestart();
    EXPECT_TRUE(log.Contains("[Bootstrap] Oeuf range (Ordinaire), depart sur un oeuf de base. Collection : 2"));

    ASSERT_EQ(bootstrap->StoredEggs().size(), 2u);
    EXPECT_EQ(bootstrap->StoredEggs()[0].lineage, Lineage::Glace);
    // The stored egg is the dead elder's child, hence 1 + 1 = 2, whereas the egg now being brooded
    // starts again at 0.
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
    // A copy, not a reference: brooding takes this entry out of the collection, and index 0 then
    // holds the Feu egg.
    const auto wanted = bootstrap->StoredEggs()[0];

    // A hatched creature must not be overwritten by a stored egg. The call has to return false and
    // leave both the creature and the collection untouched.
    CreatureState hatched = Creature();
    hatched.stage = EvolutionStage::Baby;
    controller->Initialize(hatched);
    EXPECT_FALSE(bootstrap->IncubateStoredEgg(0));
    EXPECT_EQ(Creature().stage, EvolutionStage::Baby);
    EXPECT_EQ(bootstrap->StoredEggs().size(), 2u);

    // Only the stage goes back to Egg, so the stage alone explains why the call below succeeds
    // where the earlier one was refused.
    hatched.stage = EvolutionStage::Egg;
    controller->Initialize(hatched);
    // With two eggs stored the valid indices are 0 and 1; -1 and 2 are the nearest values outside
    // on each side.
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
    // A generation above 0 marks the egg as part of an existing line. Compare the first egg in the
    // next test, whose generation is 0 and whose loss brings the choice back.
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
    // The genetics pass to the replacement but the honours do not: capacity stays 0.8 while
    // Learned is dropped.
    EXPECT_EQ(Creature().pedigree.honours, EggHonour::None);
    EXPECT_FALSE(bootstrap->IsNewGame());
    EXPECT_EQ(OnDisk().creature->status, LifeStatus::Alive);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info,
                             "[Bootstrap] Oeuf perdu remplace. Generation 2, lignee Glace, lignee conservee."));
}

TEST_F(LifeCycleTransitions, ALostFirstEggReopensTheChoiceOfLineage) {
    bootstrap->ChooseLineage(Lineage::Glace);
    // Creature() gives access to the live state, so the egg is lost in place, still at generation
    // 0 and with the lineage just chosen.
    Creature().status = LifeStatus::Gone;
    bootstrap->ReplaceLostEgg();
    EXPECT_TRUE(bootstrap->IsNewGame());
    // The choice is open again, but the egg keeps Glace as its lineage in the meantime.
    EXPECT_EQ(Creature().lineage, Lineage::Glace);
    EXPECT_TRUE(
        log.Contains(Engine::LogLevel::Info,
                     "[Bootstrap] Oeuf perdu remplace. Generation 0, lignee Glace, choix de l oeuf represente."));
}

TEST_F(LifeCycleTransitions, ResettingKeepsTheAlbumAndTheStoredEggsAndGivesTheStarterAgain) {
    DiesOfOldAge(Lineage::Glace, 1, true);
    bootstrap->StoreEggAndRestart();
    collection->Load({"phenix", "aurore"});
    // A wake hour of 8 differs from the 0 expected after the reset, so the check on the settings
    // cannot pass by accident.
    settings->Load(8);
    bootstrap->SetTutorialDone(true);
    gameSave->WriteNow();
    // The starter must already be recorded as given before the reset. The checks below then show
    // that the reset hands it out anew and records it again.
    ASSERT_TRUE(OnDisk().starterGiven);
    gameSave->WriteNow();  // a backup exists now
    ASSERT_TRUE(std::filesystem::exists(BackupFile()));

    bootstrap->ResetGame();

    EXPECT_TRUE(bootstrap->IsNewGame());
    EXPECT_EQ(Creature().stage, EvolutionStage::Egg);
    EXPECT_TRUE(collection->IsUnlocked("phenix"));
    EXPECT_EQ(wallet->Coins(), wallet->startingCoins);
    EXPECT_EQ(settings->WakeHour(), 0);
    EXPECT_EQ(inventory->Count("croquettes"), 6);
    EXPECT_FALSE(bootstrap->TutorialDone());
    EXPECT_FALSE(std::filesystem::exists(BackupFile()));  // no copy of the old game is left behind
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
    // Still 6: had the launch granted the starter a second time, the count would have grown beyond
    // it.
    EXPECT_EQ(inventory->Count("croquettes"), 6);
    EXPECT_TRUE(collection->IsUnlocked("aurore"));
}

// The game a reset replaces: a hatched creature with coins, an album and a stored egg, saved twice
// (main file and backup both hold it).
void LifeCycleTransitions::PlayAnOldGame() {
    // The order matters. Storing the elder's egg leaves a basic egg with its lineage choice
    // pending, and choosing Feu closes that choice, so a pending choice on disk can later mark the
    // new game.
    DiesOfOldAge(Lineage::Glace, 1, true);
    bootstrap->StoreEggAndRestart();
    bootstrap->ChooseLineage(Lineage::Feu);
    CreatureState child = Creature();
    child.stage = EvolutionStage::Child;
    // The species, the Child stage and the 77 coins set below are the marks by which
    // WhatTheNextStartFinds recognises this game.
    child.speciesId = "tison";
    controller->Initialize(child);
    collection->Load({"phenix", "aurore"});
    wallet->Load(77, false);
    gameSave->WriteNow();
    gameSave->WriteNow();
}

// On disk: the old game whole, or the new game with what a reset keeps; anything else fails.
LifeCycleTransitions::Found LifeCycleTransitions::WhatTheNextStartFinds() const {
    SaveData data;
    // Reads the files through a fresh SaveSystem, not the live objects of the scene. The missing
    // creature is tested here because the lines below dereference it.
    if (!SaveSystem().TryLoad(data) || !data.creature) return Found::Neither;
    // What a reset must keep is checked before telling the games apart, so either game without its
    // album or its stored egg counts as Neither. The vectors are compared in order.
    const bool keptAlbum = data.unlockedForms == std::vector<std::string>{"phenix", "aurore"};
    const bool keptEgg = data.storedEggs.size() == 1 && data.storedEggs[0].lineage == Lineage::Glace;
    if (!keptAlbum || !keptEgg) return Found::Neither;
    // All three marks must hold together; a Child "tison" with another coin count is not the old
    // game whole.
    if (data.creature->speciesId == "tison" && data.creature->stage == EvolutionStage::Child &&
        data.softCurrency == 77) {
        return Found::OldGame;
    }
    // The coins are tested here too, so a new egg saved with the old 77 coins falls through to
    // Neither.
    if (data.creature->stage == EvolutionStage::Egg && data.lineageChoicePending && data.softCurrency != 77) {
        return Found::NewGame;
    }
    return Found::Neither;
}

TEST_F(LifeCycleTransitions, AResetWhoseWriteFailsKeepsTheOldGameWhole) {
    PlayAnOldGame();
    // The new save cannot be written (a folder stands where its temporary file goes).
    const auto temporary = SaveSystem().Folder() / SaveSystem::TemporaryFileName;
    // A directory at that path cannot be opened as a file for writing, which makes the save fail
    // before it replaces anything.
    std::filesystem::create_directory(temporary);
    bootstrap->ResetGame();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "[Save] Ecriture impossible : "));
    EXPECT_EQ(WhatTheNextStartFinds(), Found::OldGame);

    // The next save stands alone: the old game is not kept behind it as the backup.
    std::filesystem::remove(temporary);
    // The reset went through in memory although its write failed, so this save carries the new
    // game. The old one is still the main file at this point and must not survive as the backup.
    gameSave->WriteNow();
    EXPECT_EQ(WhatTheNextStartFinds(), Found::NewGame);
    EXPECT_FALSE(std::filesystem::exists(BackupFile()));
}

// A phone may kill the game at any instant after the confirming press: the next start must find
// either the old game whole or the new one with the album and the stored eggs, never neither.
TEST_F(LifeCycleTransitions, AKillAtAnyMomentOfAResetLeavesTheOldGameOrTheNewOne) {
    PlayAnOldGame();
    const SaveData oldGame = OnDisk();
    // The kills fall within a few resets' time, however slow the disk is today.
    const auto timed = std::chrono::steady_clock::now();
    // Averages three real saves to scale the delays to this disk. At 500 microseconds a save, 4 x
    // 500 = 2000 is raised to the floor of 3000; at 2000 the range grows to 8000.
    for (int i = 0; i < 3; ++i) gameSave->WriteNow();
    const auto perSave =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - timed) / 3;
    const int longestDelay = std::max<int>(3000, static_cast<int>(4 * perSave.count()));
    // The fixed seed repeats the same random sequence on each run; the delays drawn from it still
    // depend on the measured range.
    std::mt19937 random(20270104);
    std::uniform_int_distribution<int> delayMicroseconds(0, longestDelay);

    constexpr int Kills = 60;
    int oldGames = 0, newGames = 0;
    for (int kill = 0; kill < Kills; ++kill) {
        // Each round puts the old game back in both the main file and the backup, wiping out
        // whatever the previous kill left there.
        SaveData main = oldGame, backup = oldGame;
        SaveSystem().Save(backup);
        SaveSystem().Save(main);
        // The pipe lets the child announce that it is about to reset, so the delay is counted from
        // that moment and not from the fork, whose cost varies.
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        // The child works on its own copy of the memory. Its reset reaches the parent only through
        // the files, so the parent's bootstrap still holds the old game for the next round's fork.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            const char confirmed = 'c';
            // _exit ends the child without running destructors or exit handlers, and keeps it from
            // returning into the test runner as a second copy of the tests.
            if (::write(pipeEnds[1], &confirmed, 1) != 1) ::_exit(1);
            bootstrap->ResetGame();
            // The game plays on and saves, as it would after the reset.
            for (;;) gameSave->WriteNow();
        }
        ::close(pipeEnds[1]);
        // Blocks until the child has written its byte. The parent closed its own write end first,
        // so a child that died early gives end of file, and a failed assertion, instead of an
        // endless wait.
        char confirmed = 0;
        ASSERT_EQ(::read(pipeEnds[0], &confirmed, 1), 1);
        ::close(pipeEnds[0]);
        // The delay may be 0, which strikes at the very start of the reset; the longest ones fall
        // in the saves that follow it.
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        // Waiting reaps the child and guarantees it has stopped touching the files before they are
        // read.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own";

        const Found found = WhatTheNextStartFinds();
        ASSERT_NE(found, Found::Neither) << "after a kill " << kill << " (" << log.Dump() << ")";
        (found == Found::OldGame ? oldGames : newGames) += 1;
        // A kill in the middle of a write can leave the temporary file behind. Removing it gives
        // the next round a clean start, and remove does nothing when there is no such file.
        std::filesystem::remove(SaveSystem().Folder() / SaveSystem::TemporaryFileName);
    }
    // Both outcomes were struck, so the kills did fall during the reset.
    std::printf("kills %d: old game %d, new game %d\n", Kills, oldGames, newGames);
    // At least one kill must land after the new game reached the disk. How the rounds split
    // between the two games depends on timing.
    EXPECT_GT(newGames, 0);
}

}  // namespace

TEST_F(LifeCycleTransitions, ALifeLostToNeglectStartsAgainOnABasicEggOnlyOnceItIsGone) {
    bootstrap->ChooseLineage(Lineage::Glace);
    DiesOfOldAge(Lineage::Glace, 1, true);
    bootstrap->StoreEggAndRestart();
    // Taken after the egg is stored, so the comparison at the end covers only what the restart
    // does to the purse.
    const int coins = wallet->Coins();

    // A second-generation adult of the ice line, named, honoured and neglected.
    CreatureState adult = CreatureState::NewFromEgg(*content.config, "givrelin", Lineage::Glace, nullptr, nullptr);
    adult.stage = EvolutionStage::Adult;
    adult.nickname = "Neige";
    adult.genetics.generation = 2;
    adult.genetics.capacity = 0.8f;
    adult.pedigree.honours = EggHonour::Learned;
    // Each case differs from a life gone of neglect in a single condition: the status, the cause
    // of death or the stage. A refusal therefore points to that condition alone.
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
        // A fresh copy for each case, so that no change carries over to the next one or to the
        // adult used after the loop.
        CreatureState shaped = adult;
        shaped.status = c.status;
        shaped.diedOfOldAge = c.oldAge;
        shaped.stage = c.stage;
        controller->Initialize(shaped);
        bootstrap->StartAgainAfterNeglect();
        // The nickname is the witness: a basic egg has none, so "Neige" still being there means
        // the creature was not replaced.
        EXPECT_EQ(Creature().nickname, "Neige") << c.what;
        EXPECT_EQ(Creature().status, c.status) << c.what;
    }

    // Now all the conditions meet: gone, not of old age, and past the egg.
    adult.status = LifeStatus::Gone;
    controller->Initialize(adult);
    bootstrap->StartAgainAfterNeglect();
    EXPECT_EQ(Creature().stage, EvolutionStage::Egg);
    EXPECT_EQ(Creature().status, LifeStatus::Alive);
    EXPECT_EQ(Creature().genetics.generation, 0) << "a new line, not the neglected one's";
    // Compared with a default creature, since the new line must not inherit the 0.8 set above.
    EXPECT_FLOAT_EQ(Creature().genetics.capacity, CreatureState().genetics.capacity);
    EXPECT_EQ(Creature().pedigree.honours, EggHonour::None);
    EXPECT_TRUE(Creature().nickname.empty());
    EXPECT_TRUE(bootstrap->IsNewGame()) << "its lineage is chosen";
    EXPECT_EQ(wallet->Coins(), coins);
    const SaveData disk = OnDisk();
    // Still the one egg stored at the beginning: a neglected life adds none to the collection and
    // takes none away.
    EXPECT_EQ(disk.storedEggs.size(), 1u);
    EXPECT_EQ(disk.creature->stage, EvolutionStage::Egg);
    EXPECT_TRUE(disk.lineageChoicePending);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info,
                             "[Bootstrap] Vie perdue par negligence (Neige, 0.0 h), depart sur un oeuf de base. "
                             "Collection : 1"));
}
