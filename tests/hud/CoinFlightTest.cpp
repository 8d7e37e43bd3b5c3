// The prestige coins' parade: departures paced to the parade's length, arcs, the counter catching
// up coin by coin, coins landed at once when they cannot fly, and the pool of coin objects.
#include "HudScene.h"

#include "ui/CoinFlightView.h"
#include "support/EventTestSeam.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace HudTests;
using Tovrelune::UI::CoinFlightView;

namespace {

// Announces coins to the flight view, pays them into the wallet, then steps frames while the
// pictures leave, fly and land. The wallet holds the full balance at once, whereas the counter
// shows it less the coins still pending. Pending measures coins of the sum, Queued the pictures
// waiting to leave, and the two differ once a payment is too large to draw coin by coin. Landed is
// raised as pictures arrive, or within the call when the coins can't fly.
struct CoinParade : HudScene {
    CoinFlightView& Flight() { return *parts.coinFlight; }

    // What the prestige payment does: the coins are announced, then paid.
    void Earn(int coins) {
        // The announcement comes first so that the flight already holds the coins back when the
        // wallet changes; the other way round, the counter would jump to the full balance before
        // the first coin left.
        Engine::EventTestSeam::Raise(economy->CoinsEarned, coins);
        wallet->Add(coins);
    }
    // Steps `dt` frames until the parade is over, noting the time of every departure.
    std::vector<double> Departures(double dt = 0.005) {
        std::vector<double> times;
        double now = 0.0;
        int queued = Flight().Queued();
        // The frame limit ends the loop if a parade never finishes; at the default step it stands
        // for 500 seconds.
        for (int frame = 0; frame < 100000 && Flight().Pending() > 0; ++frame) {
            Frames(1, dt);
            now += dt;
            // Notes one time for each coin gone from the queue, so two leaving in one frame give
            // two equal times. Times are known to one frame, hence the 0.006 tolerance of the
            // callers for a 0.005 step.
            for (; queued > Flight().Queued(); --queued) times.push_back(now);
        }
        return times;
    }
    int CoinObjects() {
        int count = 0;
        // Compares names without looking at the active state, so idle coins of the pool are
        // counted with those in flight.
        for (const Engine::GameObject* child : Find("CoinLayer")->Children()) count += child->Name() == "CoinInFlight";
        return count;
    }
};

}  // namespace

TEST_F(CoinParade, TheCounterHoldsBackTheCoinsInFlightAndCountsEachOneAsItLands) {
    Launch(Baby());
    wallet->Load(7, false);
    Frames(1);
    Earn(3);
    std::vector<std::string> shown{Read("CoinCount")};
    while (Flight().Pending() > 0) {
        Frames(1);
        // Keeps changes only, so a counter that jumped from 7 to 9 would leave a gap in the list.
        if (Read("CoinCount") != shown.back()) shown.push_back(Read("CoinCount"));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"7", "8", "9", "10"}));
    EXPECT_EQ(wallet->Coins(), 10);
}

TEST_F(CoinParade, TenCoinsLeaveAtTheUsualPaceAndTheFirstOneAtOnce) {
    Launch(Baby());
    Earn(10);
    const std::vector<double> times = Departures();
    ASSERT_EQ(times.size(), 10u);
    EXPECT_NEAR(times.front(), 0.005, 1e-9) << "the first coin leaves on the first frame";
    for (std::size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], 0.28, 0.006) << i;
}

TEST_F(CoinParade, AHundredCoinsLeaveQuicklyAtFirstThenSlowDownAsTheQueueEmpties) {
    Launch(Baby());
    Earn(100);
    const std::vector<double> times = Departures();
    ASSERT_EQ(times.size(), 100u);
    EXPECT_NEAR(times[1] - times[0], 0.06, 0.006);
    EXPECT_NEAR(times[10] - times[9], 0.06, 0.006);
    EXPECT_NEAR(times[99] - times[98], 0.28, 0.006);
    for (std::size_t i = 2; i < times.size(); ++i) {
        // Compares each gap with the one before, which is why the index starts at 2. The margin
        // absorbs a gap that looks one frame shorter because departures fall on whole frames.
        EXPECT_GE(times[i] - times[i - 1], times[i - 1] - times[i - 2] - 0.006) << "delays only lengthen, " << i;
    }
}

TEST_F(CoinParade, ACoinFliesInAnArcGrowingThenShrinking) {
    Launch(Baby());
    Flight().stagger = 10.0f;  // one coin at a time
    Earn(1);
    Frames(1, 0.001);
    const Engine::GameObject* coin = Find("CoinLayer/CoinInFlight");
    ASSERT_NE(coin, nullptr);
    auto* rect = coin->GetComponent<Engine::RectTransform>();
    const glm::vec2 start = Flight().origin->Position();
    const glm::vec2 end = Flight().target->Position();
    // The flight lasts 0.55 s, and during its first fifth the coin grows from 0.5 to 1.1. After
    // 0.001 s it has covered about 0.9 % of that growth, a scale near 0.5055.
    EXPECT_NEAR(rect->localScale.x, 0.5f + 0.6f * (0.001f / 0.55f / 0.2f), 1e-4f);

    Frames(1, 0.55 * 0.5 - 0.001);  // half-way through the flight
    // Half-way the coin stands at the midpoint of the straight path, raised by the full arc
    // height.
    const glm::vec2 middle = (start + end) * 0.5f + glm::vec2(0.0f, Flight().arcHeight);
    EXPECT_NEAR(rect->Position().x, middle.x, 0.01f);
    EXPECT_NEAR(rect->Position().y, middle.y, 0.01f);
    // After the first fifth the scale shrinks by 0.35 over the rest. Half-way is 0.3 into the
    // remaining 0.8, so it is 1.1 - 0.35 * 0.375, about 0.969.
    EXPECT_NEAR(rect->localScale.x, 1.1f - 0.35f * (0.3f / 0.8f), 1e-4f);

    // Brings the flight to 0.575 s, just past its end.
    Frames(1, 0.3);
    EXPECT_EQ(Flight().Pending(), 0);
    EXPECT_FALSE(coin->ActiveSelf()) << "a landed coin waits in the pool";
}

TEST_F(CoinParade, WithoutAStartingCoinTheCoinsLandAtOnce) {
    Launch(Baby());
    Flight().origin = nullptr;
    int landed = 0;
    Engine::Subscription onLanded = Flight().Landed.Subscribe([&] { ++landed; });
    // Raised without paying the wallet, so the landings are counted before the balance moves.
    Engine::EventTestSeam::Raise(economy->CoinsEarned, 5);
    EXPECT_EQ(landed, 5) << "in the same call";
    wallet->Add(5);
    EXPECT_EQ(Read("CoinCount"), "15");
}

TEST_F(CoinParade, AHudHiddenMidParadeLandsEveryCoinAndTheNextParadeReusesTheCoins) {
    Launch(Baby());
    Earn(20);
    Frames(60);
    ASSERT_GT(Flight().Pending(), 0);
    // Counted before hiding the layer, to compare with the pool after a smaller second parade.
    const int created = CoinObjects();
    ASSERT_GT(created, 0);
    Find("CoinLayer")->SetActive(false);
    EXPECT_EQ(Flight().Pending(), 0);
    // The ten coins of the launch plus the twenty earned.
    EXPECT_EQ(Read("CoinCount"), "30");

    Find("CoinLayer")->SetActive(true);
    Earn(3);
    Departures();
    EXPECT_EQ(CoinObjects(), created) << "no coin is made while an idle one waits";
    EXPECT_EQ(Read("CoinCount"), "33");
}

TEST_F(CoinParade, AHugePaymentFliesAFewCoinsWorthTheWholeSum) {
    Launch(Baby());
    wallet->Load(0, false);
    Frames(1);
    int landed = 0;
    Engine::Subscription onLanded = Flight().Landed.Subscribe([&] { ++landed; });
    Earn(1000);
    EXPECT_EQ(Flight().Pending(), 1000) << "the counter holds back the whole sum";
    EXPECT_LE(Flight().Queued(), Flight().maxCoins);
    Departures();
    EXPECT_LE(landed, Flight().maxCoins) << "the picture is capped";
    EXPECT_EQ(Read("CoinCount"), "1000") << "every coin of the sum arrived";
    EXPECT_EQ(wallet->Coins(), 1000);
}

TEST_F(CoinParade, AHudHiddenDuringAnEnormousPaymentLandsItAtOnce) {
    // A balance or a save that pays billions of coins: the quit must not land them one by one.
    Launch(Baby());
    // Starting from zero lets the largest 32-bit sum, 2147483647, fit in the balance; on top of
    // the ten starting coins it would not.
    wallet->Load(0, false);
    Frames(1);
    int landed = 0;
    Engine::Subscription onLanded = Flight().Landed.Subscribe([&] { ++landed; });
    Earn(std::numeric_limits<std::int32_t>::max());
    Frames(3);
    Find("CoinLayer")->SetActive(false);
    EXPECT_EQ(Flight().Pending(), 0);
    EXPECT_LE(landed, Flight().maxCoins);
    EXPECT_EQ(Read("CoinCount"), std::to_string(std::numeric_limits<std::int32_t>::max()));

    Flight().origin = nullptr;  // nothing to draw with: the sum lands at once, in a few events
    landed = 0;
    wallet->Load(0, false);
    Engine::EventTestSeam::Raise(economy->CoinsEarned, std::numeric_limits<std::int32_t>::max());
    EXPECT_LE(landed, Flight().maxCoins);
}

TEST_F(CoinParade, TheCoinPictureIsOneForTheWholeHudAndGoesWithItsScene) {
    Launch(Baby());
    const Engine::Image* panelCoin = Widget<Engine::Image>("CoinPanel/Card/Coin");
    ASSERT_NE(panelCoin, nullptr);
    ASSERT_NE(Flight().coinSprite, nullptr);
    EXPECT_EQ(panelCoin->GetSprite(), Flight().coinSprite) << "painted once for the flight and the panel";
    // A weak pointer watches the sprite without keeping it alive; a shared one would hold it and
    // make the check after the second launch fail.
    const std::weak_ptr<Engine::Sprite> first = Flight().coinSprite;

    Launch(Baby());  // a new scene: its HUD paints its own pictures, and the old ones are freed
    EXPECT_TRUE(first.expired());
    EXPECT_NE(Flight().coinSprite, nullptr);
}
