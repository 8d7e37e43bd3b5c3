// The economy inside the running game: the absence's prestige paid at start-up in one payment, and
// the player's care counted for the ad manager's interstitial pacing.
#include "EconomyScene.h"

#include "gameplay/GameplayActions.h"
#include "gameplay/services/EconomySounds.h"

#include <gtest/gtest.h>

using namespace Tovrelune::Gameplay;
using Tovrelune::Core::Stats::StatId;
using namespace std::chrono_literals;

namespace {

struct StartUp : EconomyTests::EconomyScene {};

}  // namespace

TEST_F(StartUp, AnAbsencePaysAllItsPrestigeFillsInOnePayment) {
    SaveData save;
    save.creature = CreatureState::NewFromEgg(*content.config, "tison", Tovrelune::Core::Creature::Lineage::Feu,
                                              nullptr, nullptr);
    save.creature->stage = Tovrelune::Core::Creature::EvolutionStage::Child;
    save.creature->prestige = 350.0f;  // fills waiting to be counted
    save.softCurrency = 7;
    save.starterGiven = true;
    save.SetLastSeenUtc(EconomyTests::Afternoon - 1h);
    SaveSystem::Save(save);
    int coinSounds = 0;
    auto hearing = EconomySounds::Cued().Subscribe([&](EconomySound sound) { coinSounds += sound == EconomySound::CoinGain; });

    LaunchAndWait();

    const std::int32_t fills = bootstrap->LastReport().PrestigeFills;
    EXPECT_GE(fills, 3);
    EXPECT_EQ(wallet->Coins(), 7 + fills * content.config->coinsPerPrestigeFill);
    EXPECT_EQ(coinSounds, 1);
}

TEST_F(StartUp, AppliedCareCountsTowardsTheNextInterstitial) {
    LaunchAndWait();
    ads->CountGameplayActionsFrom(GameplayActions::Counted());  // as the scene assembly wires it
    CreatureState& state = Hatched();
    state.Set(StatId::Satiety, 5.0f);
    ASSERT_TRUE(controller->TryConsume(Item("pomme"), 0.5f));
    EXPECT_FALSE(controller->TryConsume(nullptr, 0.5f));
    EXPECT_EQ(ads->ActionsSinceLastInterstitial(), 1);
}
