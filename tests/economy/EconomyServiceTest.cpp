// Prestige coins: fills reported by the controller's ticks become coins in the wallet, announced
// first, then the balance, then the coin sound.
#include "gameplay/controller/ControllerFixture.h"

#include "gameplay/CreatureController.h"
#include "gameplay/services/EconomyService.h"
#include "gameplay/services/EconomySounds.h"
#include "gameplay/services/PlayerWallet.h"

#include "core/stats/CreatureConfig.h"
#include "engine/core/Application.h"
#include "support/EventTestSeam.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

using namespace Tovrelune::Gameplay;
using Tovrelune::Core::Creature::SimulationReport;

namespace {

struct PrestigeCoins : ::testing::Test {
    // The controller shares this same object, so a test that edits it after setup changes the rate
    // used by the next tick.
    std::shared_ptr<Tovrelune::Core::Stats::CreatureConfig> config = TestSupport::DesignDefaultConfig();
    Engine::Application app;
    Engine::GameObject& object = app.GetScene().CreateGameObject("Economie");
    CreatureController& controller = object.AddComponent<CreatureController>();
    PlayerWallet& wallet = object.AddComponent<PlayerWallet>();
    EconomyService& economy = object.AddComponent<EconomyService>();
    EconomySounds& sounds = object.AddComponent<EconomySounds>();
    std::vector<std::string> journal;
    // Declared last and so destroyed first: the handlers are dropped while the journal and the
    // components they use still exist.
    std::vector<Engine::Subscription> listening;

    PrestigeCoins() {
        config->coinsPerPrestigeFill = 5;
        controller.config = config;
        economy.creature = controller;
        economy.wallet = wallet;
        economy.sounds = sounds;
        // The opening balance of 7 is loaded before anything subscribes, so it leaves no journal
        // entry.
        wallet.Load(7, false);
        // Reads the wallet while the event is being raised. The recorded balance therefore shows
        // whether the coins had already been added when they were announced.
        listening.push_back(economy.CoinsEarned.Subscribe([this](std::int32_t coins) {
            journal.push_back("CoinsEarned " + std::to_string(coins) + " (solde " + std::to_string(wallet.Coins()) +
                              ")");
        }));
        listening.push_back(
            wallet.Changed.Subscribe([this] { journal.push_back("Wallet " + std::to_string(wallet.Coins())); }));
        listening.push_back(sounds.Cued.Subscribe([this](EconomySound sound) {
            journal.push_back(sound == EconomySound::CoinGain ? "Sound coinGain" : "Sound purchase");
        }));
        app.Start();
    }

    // Raises the controller's event directly with a handmade report, so the number of fills is
    // exact and no simulation runs.
    void Tick(std::int32_t fills) {
        SimulationReport report;
        report.PrestigeFills = fills;
        Engine::EventTestSeam::Raise(controller.Ticked, report);
    }
};

}  // namespace

TEST_F(PrestigeCoins, ThreeFillsAtFiveCoinsPayFifteenAnnouncedBeforeTheBalanceMoves) {
    Tick(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"CoinsEarned 15 (solde 7)", "Wallet 22", "Sound coinGain"}));
}

// Each step breaks one condition and restores the one before it, so every silent tick has a single
// cause.
TEST_F(PrestigeCoins, NothingIsPaidWithoutFillsCoinsWalletOrBalance) {
    Tick(0);
    Tick(-2);
    config->coinsPerPrestigeFill = 0;
    Tick(3);
    config->coinsPerPrestigeFill = -4;
    Tick(3);
    config->coinsPerPrestigeFill = 5;
    economy.wallet = nullptr;
    Tick(3);
    controller.config = nullptr;
    economy.wallet = wallet;
    Tick(3);
    // The streamed text is evaluated only when the check fails, and the journal then has a first
    // entry to show.
    EXPECT_TRUE(journal.empty()) << journal.front();
    EXPECT_EQ(wallet.Coins(), 7);
}

TEST_F(PrestigeCoins, ADisabledServiceStopsListening) {
    economy.SetEnabled(false);
    Tick(3);
    EXPECT_TRUE(journal.empty());
    economy.SetEnabled(true);
    Tick(1);
    // 7 + 1 x 5 = 12. The three fills raised while disabled are lost, not paid later; otherwise
    // the balance would be 27.
    EXPECT_EQ(wallet.Coins(), 12);
}

// 2147483647 fills at 5 coins overflow 32 bits, so the amount announced is capped at the maximum.
// Adding it to the 7 already held would overflow again, so the balance is capped too.
TEST_F(PrestigeCoins, AHugeAbsencePaysTheLargestBalanceInsteadOfWrapping) {
    Tick(std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(wallet.Coins(), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(journal.front(), "CoinsEarned 2147483647 (solde 7)");
}

TEST_F(PrestigeCoins, TheCatchUpOfAnAbsencePaysAllItsFillsAtOnce) {
    auto state = Tovrelune::Core::Creature::CreatureState::NewFromEgg(
        *config, "flammeche", Tovrelune::Core::Creature::Lineage::Feu, nullptr, nullptr);
    state.stage = Tovrelune::Core::Creature::EvolutionStage::Baby;
    controller.Initialize(state);
    controller.State()->prestige = 350.0f;  // three fills waiting, as after a long absence
    // Drops whatever initialising the creature may have logged, leaving only the catch-up's
    // entries.
    journal.clear();
    controller.CatchUp(std::chrono::seconds(1));
    // All three fills arrive as one payment of 3 x 5 = 15, with one announcement, one balance
    // change and one sound.
    EXPECT_EQ(journal, (std::vector<std::string>{"CoinsEarned 15 (solde 7)", "Wallet 22", "Sound coinGain"}));
}
