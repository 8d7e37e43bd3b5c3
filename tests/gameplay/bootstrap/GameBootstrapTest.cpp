// Starting the game: a first start, a long absence under trusted time, saves on a timer and on
// pause, and a pause that simulates nothing on return.
#include "bootstrap/BootstrapScene.h"

#include "foundations/clock/OfflineVerdict.h"
#include "foundations/save/SaveJson.h"

#include "engine/time/Clock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

namespace {

using namespace std::chrono_literals;
using Tovrelune::Foundations::Clock::OfflineVerdict;
using Tovrelune::Core::Creature::EvolutionStage;
using Tovrelune::Core::Creature::Lineage;
using Tovrelune::Core::Stats::StatId;

// Unlike a fixture that launches in SetUp, this one leaves the start to the test body, because
// many of the tests must first write a save, set the device clock or start the time server.
class GameBootstrapTest : public TestSupport::BootstrapScene {};

TEST_F(GameBootstrapTest, AFirstStartWithoutFileMakesANewEggWithNoAbsence) {
    LaunchAndWait();

    EXPECT_TRUE(bootstrap->IsNewGame());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "[Bootstrap] Nouvelle partie : la creature demarre en oeuf."));
    EXPECT_EQ(Creature().stage, EvolutionStage::Egg);
    EXPECT_EQ(Creature().speciesId, "placeholder");
    EXPECT_EQ(Creature().lineage, Lineage::Feu);
    EXPECT_EQ(wallet->Coins(), wallet->startingCoins);
    EXPECT_EQ(inventory->Count("croquettes"), 6);
    // Only the wait for the time probe passed between the new save and its judgement.
    EXPECT_EQ(bootstrap->LastOffline().Verdict(), OfflineVerdict::Normal);
    EXPECT_LT(bootstrap->LastOffline().Elapsed(), 6s);
    EXPECT_FALSE(bootstrap->LastOffline().ShouldShowRecap());
    // Resumed is raised once on a first start too, even though there is no absence to tell of.
    EXPECT_EQ(resumed, 1);
    EXPECT_FALSE(log.Contains("[Bootstrap] Absence"));

    // Read before Quit(), so that the check on the saved file does not depend on a component of an
    // application that has ended.
    const int startingCoins = wallet->startingCoins;
    app->Quit();
    // No save was asked for in this test, so what is on disk here shows that quitting writes the
    // game.
    const SaveData saved = OnDisk();
    EXPECT_TRUE(saved.starterGiven);
    EXPECT_EQ(saved.inventoryIds, std::vector<std::string>{"croquettes"});
    EXPECT_EQ(saved.inventoryCounts, std::vector<std::int32_t>{6});
    EXPECT_EQ(saved.softCurrency, startingCoins);
    ASSERT_TRUE(saved.creature.has_value());
    EXPECT_EQ(saved.creature->stage, EvolutionStage::Egg);

    // The starter allowance is given once: the next start finds it in the bag, not twice over.
    LaunchAndWait();
    EXPECT_EQ(inventory->Count("croquettes"), 6);
    // The log is not cleared between the two starts, so a count of one means that the second start
    // did not take itself for a new game.
    EXPECT_EQ(log.CountContaining("[Bootstrap] Nouvelle partie"), 1u);
}

TEST_F(GameBootstrapTest, AHundredHoursAwayUnderTrustedTimeSimulatesSeventyTwo) {
    SaveData save;
    save.creature = CreatureState::NewFromEgg(*content.config, "tison", Lineage::Feu, nullptr, nullptr);
    save.creature->stage = EvolutionStage::Child;
    save.creature->ageHours = 20.0;
    save.softCurrency = 7;
    save.starterGiven = true;
    save.SetLastSeenUtc(TestSupport::ServerNow - 100h);
    SaveSystem().Save(save);
    // The device clock is a day fast: trusted time does not care.
    device.SetDeviceUtcNow(TestSupport::ServerNow + 24h);
    TrustedTime();

    Launch();
    // The economy pays the absence's prestige fills on top of the saved coins.
    std::int32_t earned = 0;
    auto paid = economy->CoinsEarned.Subscribe([&](std::int32_t coins) { earned += coins; });
    StepUntilReady();

    const auto& offline = bootstrap->LastOffline();
    EXPECT_EQ(offline.Verdict(), OfflineVerdict::Capped);
    EXPECT_EQ(offline.Elapsed(), 72h);
    EXPECT_GE(offline.RawElapsed(), 100h);
    EXPECT_LT(offline.RawElapsed(), 100h + 10s);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "[Bootstrap] Absence 4.04:00:0")) << log.Dump();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, " -> appliquee 3.00:00:00 (Capped)")) << log.Dump();
    ASSERT_EQ(resumed, 1);
    EXPECT_EQ(resumedWith->first, offline);
    EXPECT_DOUBLE_EQ(resumedWith->second.count(), 72.0 * 3600.0);
    EXPECT_EQ(bootstrap->LastReport().SimulatedDuration, resumedWith->second);
    EXPECT_NEAR(Creature().ageHours, 92.0, 0.01);
    EXPECT_FALSE(bootstrap->IsNewGame());
    EXPECT_EQ(wallet->Coins(), 7 + earned);
    EXPECT_EQ(inventory->Count("croquettes"), 0);  // the starter was given long ago
}

TEST_F(GameBootstrapTest, PausingWritesTheFileAtOnceAndResumingSimulatesNothing) {
    LaunchAndWait();
    // Starting writes no file by itself, so the one found after Pause() can only come from the
    // pause.
    ASSERT_FALSE(std::filesystem::exists(SaveFile()));

    app->Pause();

    ASSERT_TRUE(std::filesystem::exists(SaveFile()));
    EXPECT_LT(Engine::Clock::UtcNow() - OnDisk().LastSeenUtc(), 1us);  // written now, to the file's precision
    const double ageBefore = Creature().ageHours;
    app->Step(3 * 3600.0);  // three hours in the pocket: no frame runs
    app->Resume();
    app->StepFrames(4, 0.25);

    // One second of play (and what was pending before the pause), not three hours.
    EXPECT_NEAR(Creature().ageHours, ageBefore + 1.0 / 3600.0, 0.25 / 3600.0);
    // Coming back from a pause is not a resumption in this sense: the count and the last absence
    // are still those of the start.
    EXPECT_EQ(resumed, 1);
    EXPECT_LT(bootstrap->LastOffline().Elapsed(), 6s);
}

TEST_F(GameBootstrapTest, AutosavesEveryThirtySecondsOfRealTime) {
    LaunchAndWait();
    app->StepFor(29.0, 0.5);
    EXPECT_FALSE(std::filesystem::exists(SaveFile()));
    // This brings the total to 30.5 seconds, just past the interval; the 29 seconds before it must
    // have left no file.
    app->StepFor(1.5, 0.5);
    ASSERT_TRUE(std::filesystem::exists(SaveFile()));
    const auto firstSave = OnDisk().LastSeenUtc();
    app->StepFor(29.0, 0.5);
    // The time stamp inside the file tells whether it was rewritten. It must not move for the next
    // 29 seconds, then move by more than 29 once the second interval is over.
    EXPECT_EQ(OnDisk().LastSeenUtc(), firstSave);
    app->StepFor(1.5, 0.5);
    EXPECT_GT(OnDisk().LastSeenUtc(), firstSave + 29s);
    EXPECT_TRUE(std::filesystem::exists(BackupFile()));
}

TEST_F(GameBootstrapTest, NothingIsWrittenOrDeletedBeforeStartUpHasReadTheSave) {
    SaveData save;
    save.creature = CreatureState::NewFromEgg(*content.config, "placeholder", Lineage::Glace, nullptr, nullptr);
    save.unlockedForms = {"aurore"};
    SaveSystem().Save(save);
    const std::string before = TestSupport::ReadText(SaveFile());
    Launch();

    gameSave->WriteNow();
    bootstrap->ChooseLineage(Lineage::Feu);
    bootstrap->ResetGame();
    EXPECT_FALSE(bootstrap->IncubateStoredEgg(0));

    EXPECT_FALSE(bootstrap->IsReady());
    EXPECT_EQ(TestSupport::ReadText(SaveFile()), before);
    StepUntilReady();
    EXPECT_EQ(Creature().lineage, Lineage::Glace);
    EXPECT_TRUE(collection->IsUnlocked("aurore"));
}

TEST_F(GameBootstrapTest, ANewGameHasNoAbsenceHoweverFarBehindTheDeviceClockIs) {
    // Stamping the new save with device time and judging it by server time would show an absence
    // equal to the lag: 10 minutes in the first pass, 50 hours in the second.
    for (const auto lag : {std::chrono::system_clock::duration{10min}, std::chrono::system_clock::duration{50h}}) {
        SCOPED_TRACE(std::chrono::duration_cast<std::chrono::minutes>(lag).count());
        // The first pass leaves a save when it quits. Both files are removed so that the second
        // pass is a new game too; removing a file that does not exist is not an error.
        std::filesystem::remove(SaveFile());
        std::filesystem::remove(BackupFile());
        device.SetDeviceUtcNow(TestSupport::ServerNow - lag);
        TrustedTime();
        log.Clear();

        LaunchAndWait();

        ASSERT_TRUE(bootstrap->IsNewGame());
        EXPECT_EQ(bootstrap->LastOffline().Verdict(), OfflineVerdict::Normal);
        EXPECT_LT(bootstrap->LastOffline().Elapsed(), 6s);
        EXPECT_FALSE(bootstrap->LastOffline().ShouldShowRecap());
        EXPECT_EQ(Creature().status, Tovrelune::Core::Creature::LifeStatus::Alive);
        EXPECT_EQ(Creature().stage, EvolutionStage::Egg);
        // Quitting writes the stamp that is checked next. Had it been taken from the device, it
        // would be off by at least 10 minutes against a tolerance of 10 seconds.
        app->Quit();
        // The new game is stamped with the trusted time.
        EXPECT_LT(std::chrono::abs(OnDisk().LastSeenUtc() - TestSupport::ServerNow), 10s);
    }
}

TEST_F(GameBootstrapTest, TransitionsWaitForReadinessSoQuittingBeforeLosesNothing) {
    SaveData save;
    save.creature = CreatureState::NewFromEgg(*content.config, "placeholder", Lineage::Glace, nullptr, nullptr);
    save.unlockedForms = {"aurore"};
    save.storedEggs.resize(1);
    save.starterGiven = true;
    SaveSystem().Save(save);
    const std::string before = TestSupport::ReadText(SaveFile());
    // A probe that answers late keeps the start-up waiting after it has read the save.
    server.emplace();
    server->server.Get("/probe", [](const httplib::Request&, httplib::Response& response) {
        std::this_thread::sleep_for(1500ms);
        response.status = 204;
    });
    server->Run();
    Tovrelune::Foundations::Clock::ServerTimeProvider::SetSettings({server->Url("/probe")});
    Launch();
    for (int frame = 0; frame < 10; ++frame) {
        app->Step(1.0 / 60.0);
        std::this_thread::sleep_for(2ms);
    }
    ASSERT_NE(bootstrap->Data(), nullptr);
    ASSERT_FALSE(bootstrap->IsReady());

    bootstrap->ResetGame();
    bootstrap->ChooseLineage(Lineage::Feu);
    bootstrap->StoreEggAndRestart();
    bootstrap->ReplaceLostEgg();
    bootstrap->Renaissance();
    EXPECT_FALSE(bootstrap->IncubateStoredEgg(0));
    app->Quit();

    EXPECT_EQ(TestSupport::ReadText(SaveFile()), before);
    const SaveData kept = OnDisk();
    EXPECT_EQ(kept.unlockedForms, std::vector<std::string>{"aurore"});
    EXPECT_EQ(kept.storedEggs.size(), 1u);
    EXPECT_EQ(kept.creature->lineage, Lineage::Glace);
}

TEST_F(GameBootstrapTest, AnOpenLineageChoiceIsAskedAgainAfterQuitting) {
    LaunchAndWait();
    ASSERT_TRUE(bootstrap->IsNewGame());
    app->Quit();
    EXPECT_TRUE(OnDisk().lineageChoicePending);
    LaunchAndWait();
    EXPECT_TRUE(bootstrap->IsNewGame()) << "quitting during the egg choice";
    EXPECT_EQ(wallet->Coins(), wallet->startingCoins);  // the wallet is not started twice over

    bootstrap->ChooseLineage(Lineage::Glace);
    app->Quit();
    LaunchAndWait();
    EXPECT_FALSE(bootstrap->IsNewGame());
    EXPECT_EQ(Creature().lineage, Lineage::Glace);

    bootstrap->StoreEggAndRestart();
    app->Quit();
    LaunchAndWait();
    EXPECT_TRUE(bootstrap->IsNewGame()) << "after storing an egg";

    // A file from before the choice was kept reads as no choice pending.
    SaveData older = OnDisk();
    ASSERT_NE(Tovrelune::Foundations::Save::SaveJson::Write(older).find("\"lineageChoicePending\":true"),
              std::string::npos);
    EXPECT_FALSE(Tovrelune::Foundations::Save::SaveJson::Read(R"({"creature":{}})").lineageChoicePending);
}

TEST_F(GameBootstrapTest, TheNextEggQuestionSurvivesRestartsAndItsEggNeitherBroodsNorHatchesMeanwhile) {
    LaunchAndWait();
    bootstrap->ChooseLineage(Lineage::Glace);
    bootstrap->StoreEggAndRestart();
    ASSERT_TRUE(bootstrap->NextEggChoicePending());
    const double waited = Creature().stageHours;

    // Three days away: the question stands, and its egg has not begun to brood (nor been lost).
    app->Quit();
    EXPECT_TRUE(OnDisk().nextEggChoicePending);
    device.SetDeviceUtcNow(OnDisk().LastSeenUtc() + 72h);
    LaunchAndWait();
    EXPECT_TRUE(bootstrap->NextEggChoicePending());
    EXPECT_TRUE(bootstrap->IsNewGame());
    EXPECT_EQ(Creature().stage, EvolutionStage::Egg);
    EXPECT_EQ(Creature().status, Tovrelune::Core::Creature::LifeStatus::Alive);
    EXPECT_DOUBLE_EQ(Creature().stageHours, waited);

    // Answered: it is no longer asked; the lineage is, and the egg broods from its choice on.
    bootstrap->AnswerNextEggChoice();
    EXPECT_FALSE(OnDisk().nextEggChoicePending);
    EXPECT_TRUE(OnDisk().lineageChoicePending);
    bootstrap->ChooseLineage(Lineage::Feu);
    EXPECT_DOUBLE_EQ(Creature().stageHours, 0.0);
    EXPECT_DOUBLE_EQ(Creature().ageHours, 0.0);

    // Files from before the question was kept read as none pending.
    EXPECT_FALSE(Tovrelune::Foundations::Save::SaveJson::Read(R"({"creature":{}})").nextEggChoicePending);
}

TEST_F(GameBootstrapTest, AnEggHatchedBehindTheOpenQuestionByAnEarlierVersionIsAnEggAgainUnlessNamed) {
    // An earlier version let the stand-in egg hatch behind the question and saved it so.
    for (const char* nickname : {"", "Nougat"}) {
        SaveData save;
        save.creature = CreatureState::NewFromEgg(*content.config, "flammeche", Lineage::Feu, nullptr, nullptr);
        save.creature->stage = EvolutionStage::Baby;
        save.creature->ageHours = 4.8;
        save.creature->nickname = nickname;
        save.lineageChoicePending = true;
        save.nextEggChoicePending = true;
        save.starterGiven = true;
        save.SetLastSeenUtc(Engine::Clock::UtcNow());
        SaveSystem().Save(save);
        LaunchAndWait();
        const bool named = *nickname != '\0';
        EXPECT_EQ(Creature().stage, named ? EvolutionStage::Baby : EvolutionStage::Egg) << nickname;
        EXPECT_EQ(bootstrap->IsNewGame(), !named) << nickname;
        EXPECT_EQ(bootstrap->NextEggChoicePending(), !named) << nickname;
        app->Quit();
    }
}

TEST_F(GameBootstrapTest, ADeviceClockADayAheadAtStartDoesNotRenewTheVideoQuota) {
    SaveData save;
    save.creature = CreatureState::NewFromEgg(*content.config, "tison", Lineage::Feu, nullptr, nullptr);
    save.starterGiven = true;
    save.rewardedWatchedToday = 5;
    save.rewardedDay = "2026-12-22";
    save.SetLastSeenUtc(TestSupport::ServerNow - 1h);
    SaveSystem().Save(save);
    device.SetDeviceUtcNow(TestSupport::ServerNow + 24h);
    TrustedTime();

    LaunchAndWait();
    EXPECT_EQ(rewarded->WatchedToday(), 5);
    EXPECT_EQ(rewarded->RemainingToday(), 0);
    app->Quit();
    EXPECT_EQ(OnDisk().rewardedDay, "2026-12-22");
    EXPECT_EQ(OnDisk().rewardedWatchedToday, 5);
}

TEST_F(GameBootstrapTest, AControllerWithoutBalanceStopsTheStartUpWithItsError) {
    Launch();
    // The balance is taken away after the scene is built but before its first frame. The frames
    // are then counted by hand, since waiting for readiness would wait for something that must not
    // come.
    controller->config = nullptr;
    bootstrap->config = nullptr;
    app->StepFrames(30, 1.0 / 60.0);
    EXPECT_FALSE(bootstrap->IsReady());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "CreatureConfig non assigne sur Creature")) << log.Dump();
}

TEST_F(GameBootstrapTest, AnUnreadableSaveBecomesANewGame) {
    std::filesystem::create_directories(SaveSystem().Folder());
    std::ofstream(SaveFile()) << "pas une sauvegarde";
    LaunchAndWait();
    EXPECT_TRUE(bootstrap->IsNewGame());
    EXPECT_EQ(Creature().stage, EvolutionStage::Egg);
}

// ---- Time that cannot be trusted -----------------------------------------------------------------

// A game saved some hours ago under trusted time, by a device whose clock was right.
void SaveAnOldGame(const Tovrelune::Core::Creature::CreatureState& state,
                   std::chrono::system_clock::time_point lastSeen) {
    Tovrelune::Foundations::Save::SaveData save;
    save.creature = state;
    save.starterGiven = true;
    save.SetLastSeenUtc(lastSeen);
    save.lastSeenTrusted = true;
    save.SetLastSeenDeviceUtc(lastSeen);
    Tovrelune::Foundations::Save::SaveSystem().Save(save);
}

TEST_F(GameBootstrapTest, AnAbsenceStampedByAnUntrustedClockGetsTheUntrustedCapUnderTrustedTime) {
    // Offline, with the device's clock three days behind: the game's stamps are the device's.
    device.SetDeviceUtcNow(TestSupport::ServerNow - 72h);
    LaunchAndWait();
    bootstrap->ChooseLineage(Lineage::Glace);
    app->Quit();
    EXPECT_FALSE(OnDisk().lastSeenTrusted);

    // Online six seconds later: the three days never were.
    device.SetDeviceUtcNow(TestSupport::ServerNow);
    TrustedTime();
    LaunchAndWait();
    EXPECT_EQ(bootstrap->LastOffline().Verdict(), OfflineVerdict::Untrusted);
    EXPECT_EQ(bootstrap->LastOffline().Elapsed(), Bootstrap::OfflineResult::UntrustedOfflineCap);
    app->Quit();
    EXPECT_TRUE(OnDisk().lastSeenTrusted) << "saved under trusted time";

    // From a trusted stamp, trusted time grants the absence as it was.
    LaunchAndWait();
    EXPECT_EQ(bootstrap->LastOffline().Verdict(), OfflineVerdict::Normal);
}

TEST_F(GameBootstrapTest, ADeviceClockMovedOnTwoHoursEachSessionGrantsAtMostTheUntrustedCap) {
    auto deviceNow = TestSupport::ServerNow - 1h;
    device.SetDeviceUtcNow(deviceNow);
    LaunchAndWait();
    bootstrap->ChooseLineage(Lineage::Feu);
    app->Quit();
    for (int session = 0; session < 3; ++session) {
        SCOPED_TRACE(session);
        deviceNow += 2h;
        device.SetDeviceUtcNow(deviceNow);
        LaunchAndWait();
        EXPECT_LE(bootstrap->LastOffline().Elapsed(), Bootstrap::OfflineResult::UntrustedOfflineCap);
        app->Quit();
    }
    // Online at last, seconds after the first session.
    device.SetDeviceUtcNow(TestSupport::ServerNow);
    TrustedTime();
    LaunchAndWait();
    EXPECT_LE(bootstrap->LastOffline().Elapsed(), Bootstrap::OfflineResult::UntrustedOfflineCap);
}

// A time server whose first answer is a date decades ahead; then `after` (nothing: a failure).
class WildServerTest : public GameBootstrapTest {
protected:
    void Answers(const char* first, const char* after) {
        server.emplace();
        server->server.Get("/probe", [this, first, after](const httplib::Request&, httplib::Response& response) {
            const char* date = _probes++ == 0 ? first : after;
            if (date == nullptr) {
                response.status = 503;
                return;
            }
            response.status = 204;
            response.set_header("Date", date);
        });
        server->Run();
        Tovrelune::Foundations::Clock::ServerTimeProvider::SetSettings({server->Url("/probe")});
    }
    std::atomic<int> _probes{0};
};

TEST_F(WildServerTest, OneAnswerOf2050GrantsAtMostTheUntrustedCap) {
    CreatureState child = CreatureState::NewFromEgg(*content.config, "tison", Lineage::Feu, nullptr, nullptr);
    child.stage = EvolutionStage::Child;
    SaveAnOldGame(child, TestSupport::ServerNow - 10h);
    Answers("Sat, 01 Jan 2050 00:00:00 GMT", nullptr);
    LaunchAndWait();
    EXPECT_LE(bootstrap->LastOffline().Elapsed(), Bootstrap::OfflineResult::UntrustedOfflineCap);
    EXPECT_EQ(bootstrap->LastOffline().Verdict(), OfflineVerdict::Untrusted);
    EXPECT_TRUE(
        log.Contains(Engine::LogLevel::Warning, "[ServerTime] Heure du serveur en avance sur le temps ecoule ("))
        << log.Dump();
}

TEST_F(WildServerTest, AWildAnswerFollowedByAnOrdinaryOneTrustsTheOrdinaryOne) {
    CreatureState child = CreatureState::NewFromEgg(*content.config, "tison", Lineage::Feu, nullptr, nullptr);
    child.stage = EvolutionStage::Child;
    SaveAnOldGame(child, TestSupport::ServerNow - 10h);
    Answers("Sat, 01 Jan 2050 00:00:00 GMT", "Tue, 22 Dec 2026 10:07:00 GMT");
    LaunchAndWait();
    EXPECT_EQ(bootstrap->LastOffline().Verdict(), OfflineVerdict::Normal);
    EXPECT_GE(bootstrap->LastOffline().Elapsed(), 10h);
    EXPECT_LT(bootstrap->LastOffline().Elapsed(), 10h + 10s);
}

// ---- What the player changes while the clock settles ---------------------------------------------

// The options' hour buttons, and any change a service saves at once, before the first probe has
// answered: kept when the game is closed then, and saved as soon as the start-up is done.
TEST_F(GameBootstrapTest, AChangeMadeWhileTheClockSettlesIsSavedOnQuitAndOnceReady) {
    CreatureState child = CreatureState::NewFromEgg(*content.config, "tison", Lineage::Feu, nullptr, nullptr);
    child.stage = EvolutionStage::Child;
    SaveAnOldGame(child, TestSupport::ServerNow - 10h);
    // A probe that holds its answer until told (a few seconds at most).
    std::atomic<bool> answer{false};
    server.emplace();
    server->server.Get("/probe", [&answer](const httplib::Request&, httplib::Response& response) {
        for (int i = 0; i < 400 && !answer; ++i) std::this_thread::sleep_for(10ms);
        response.status = 204;
        response.set_header("Date", "Tue, 22 Dec 2026 10:07:00 GMT");
    });
    server->Run();
    Tovrelune::Foundations::Clock::ServerTimeProvider::SetSettings({server->Url("/probe")});
    const auto waitingFrames = [this] {
        for (int frame = 0; frame < 10; ++frame) {
            app->Step(1.0 / 60.0);
            std::this_thread::sleep_for(2ms);
        }
    };

    Launch();
    waitingFrames();
    ASSERT_FALSE(bootstrap->IsReady());
    settings->SetWakeHour(6);
    gameSave->WriteNow();  // what the options do after a choice
    app->Quit();
    const SaveData closed = OnDisk();
    EXPECT_EQ(closed.wakeHour, 6);
    // The absence is still whole for the next start: the creature and its stamp are as they were.
    EXPECT_EQ(closed.LastSeenUtc(), TestSupport::ServerNow - 10h);
    EXPECT_EQ(closed.creature->speciesId, "tison");
    EXPECT_DOUBLE_EQ(closed.creature->ageHours, child.ageHours);

    Launch();
    waitingFrames();
    ASSERT_FALSE(bootstrap->IsReady());
    EXPECT_EQ(settings->WakeHour(), 6);
    settings->SetWakeHour(8);
    gameSave->WriteNow();
    answer = true;
    StepUntilReady();
    EXPECT_EQ(OnDisk().wakeHour, 8) << "saved as soon as the start-up is done";
    EXPECT_GT(OnDisk().LastSeenUtc(), TestSupport::ServerNow - 1min);
}

}  // namespace
