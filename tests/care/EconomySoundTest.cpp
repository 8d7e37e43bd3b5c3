// The economy's two sounds reach the audio service: coins earned from prestige and a sale in the shop.
#include "CareScene.h"

#include "gameplay/CreatureController.h"
#include "gameplay/services/PlayerWallet.h"
#include "gameplay/services/ShopService.h"

#include <algorithm>

namespace {

using namespace CareTests;

using Tovrelune::Gameplay::ShopService;

class EconomySoundTest : public CareScene {
protected:
    int Played(const std::string& name) const {
        const auto sounds = Sounds();
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
    }

    // The assembly's own shop; the economy is the assembly's too.
    ShopService*& shop = steps.services.shop;
};

TEST_F(EconomySoundTest, ASaleInTheShopPlaysThePurchaseJingle) {
    LaunchAndWait();
    ASSERT_NE(shop, nullptr);
    const auto* item = content.catalog->items.front().get();
    ASSERT_NE(item, nullptr);
    ASSERT_GE(wallet->Coins(), item->price);
    ASSERT_TRUE(shop->TryBuy(item));
    EXPECT_EQ(Played("purchase"), 1);
}

TEST_F(EconomySoundTest, PrestigeCoinsPlayTheCoinChime) {
    LaunchAndWait();
    CreatureState& state = Hatched();
    const int before = wallet->Coins();
    state.prestige = 99.99f;
    app->StepFor(2.0);  // a few live ticks at perfect care fill the gauge once
    EXPECT_EQ(Played("coinGain"), 1);
    EXPECT_EQ(wallet->Coins(), before + controller->Config()->coinsPerPrestigeFill) << "one fill is paid once";
}

}  // namespace
