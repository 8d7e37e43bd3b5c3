// The economy's two sounds reach the audio service: coins earned from prestige and a sale in the shop.
#include "CareScene.h"

#include "gameplay/services/EconomyService.h"
#include "gameplay/services/ShopService.h"

#include <algorithm>

namespace {

using namespace CareTests;

using Tovrelune::Gameplay::EconomyService;
using Tovrelune::Gameplay::ShopService;

class EconomySoundTest : public CareScene {
protected:
    // The care scene's own steps leave the shop and the economy to this fixture, so both are added
    // in the configure callback, after the wallet and inventory exist and before the first frame
    // runs.
    void Launch() {
        LaunchAndWait([this] {
            Engine::GameObject& shopObject = app->GetScene().CreateGameObject("Shop");
            shop = &shopObject.AddComponent<ShopService>();
            shop->wallet = wallet;
            shop->inventory = inventory;
            shop->bootstrap = bootstrap;
            economy = &shopObject.AddComponent<EconomyService>();
            economy->creature = controller;
            economy->wallet = wallet;
        });
    }
    // CareBank names each clip after its slot, so counting clip names counts how often a slot was
    // played.
    int Played(const std::string& name) const {
        const auto sounds = Sounds();
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
    }

    ShopService* shop = nullptr;
    EconomyService* economy = nullptr;
};

TEST_F(EconomySoundTest, ASaleInTheShopPlaysThePurchaseJingle) {
    Launch();
    const auto* item = content.catalog->items.front().get();
    ASSERT_NE(item, nullptr);
    // The starting purse must cover the first item; otherwise the sale would fail for a reason
    // that has nothing to do with sound.
    ASSERT_GE(wallet->Coins(), item->price);
    ASSERT_TRUE(shop->TryBuy(item));
    EXPECT_EQ(Played("purchase"), 1);
}

TEST_F(EconomySoundTest, PrestigeCoinsPlayTheCoinChime) {
    Launch();
    CreatureState& state = Hatched();
    // Hatched returns the live state, so this writes straight into the running creature. It starts
    // 0.01 short of 100, so the gauge tips over once and is nowhere near a second time.
    state.prestige = 99.99f;
    app->StepFor(2.0);  // a few live ticks at perfect care fill the gauge once
    EXPECT_EQ(Played("coinGain"), 1);
}

}  // namespace
