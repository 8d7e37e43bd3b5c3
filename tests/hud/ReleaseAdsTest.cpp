// A release build without an ad network, as a phone without an installed ad adapter runs it: no
// provider pays for a video nobody watched, the coin panel offers no video, a rescue is granted
// without one, and the log names what serves instead.
#include "HudScene.h"

#include "monetization/ads/FallbackAdProvider.h"
#include "ui/CoinPanelView.h"

#include <gtest/gtest.h>

using namespace HudTests;
using Tovrelune::Monetization::Ads::FallbackAds;
using Tovrelune::Monetization::Ads::NoAdsProvider;

namespace {

// Switches the development ad provider off for the scene, then follows the lack of a video through
// the provider, the log, the coin panel, a direct reward request and a rescue. The switch is a
// static shared by the whole test program, so the constructor clears it and the destructor
// restores the value the build was made with. A test must settle the switch before Launch, as the
// second one does to get the development provider back.
struct ReleaseAds : HudScene {
    ReleaseAds() { FallbackAds::useDevelopmentProvider = false; }
    ~ReleaseAds() override {
        FallbackAds::useDevelopmentProvider = Tovrelune::Monetization::Ads::DevelopmentProviderBuilt;
    }
};

}  // namespace

TEST_F(ReleaseAds, NoVideoIsOfferedForCoinsAndARescueIsGrantedWithoutOne) {
    Launch(Baby());
    ASSERT_NE(dynamic_cast<NoAdsProvider*>(ads->Provider()), nullptr);
    EXPECT_FALSE(ads->Provider()->IsDevelopment());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "[Ads] Aucune regie dans ce build")) << log.Dump();
    EXPECT_FALSE(log.Contains(Engine::LogLevel::Warning, "Provider de developpement actif")) << log.Dump();
    EXPECT_EQ(ads->BannerHeightPixels(), 0.0f) << "no placeholder banner either";

    parts.coinPanel->Open();
    EXPECT_TRUE(Shows("Tu as 10 pièces.")) << "the panel still explains the balance";
    EXPECT_FALSE(IsShown("CoinPanel/Card/Video")) << "no video to sell";
    EXPECT_FALSE(Shows("Regarder une vidéo   +5"));
    EXPECT_FALSE(IsShown("CoinPanel/Card/Quota"));
    bool answered = false;
    rewarded->Request([&](Tovrelune::Monetization::Ads::RewardedOutcome outcome) {
        answered = true;
        EXPECT_EQ(outcome, Tovrelune::Monetization::Ads::RewardedOutcome::Unavailable);
    });
    // No frame runs after Request, so this holds only if the callback was called before Request
    // returned. Without the flag, a callback that was dropped would skip the outcome check
    // unnoticed.
    EXPECT_TRUE(answered);
    EXPECT_EQ(wallet->Coins(), 10) << "nothing paid for a video nobody watched";
    parts.coinPanel->Close();

    // Critical status and empty health together set up the state in which the rescue button is
    // expected.
    Change([](CreatureState& s) {
        s.status = LifeStatus::Critical;
        s.Set(StatId::Health, 0.0f);
    });
    ASSERT_TRUE(IsShown("Rescue"));
    EXPECT_EQ(Read("Rescue/Label"), "Sauver ma créature\n(2 restants)") << "no video is promised";
    EXPECT_EQ(Tap("Rescue"), Engine::TapResult::Tapped);
    EXPECT_EQ(State().status, LifeStatus::Alive) << "no video can be shown: the rescue is granted";
    EXPECT_EQ(State().rescuesUsed, 1);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "[Rescue] Resultat : Granted")) << log.Dump();
}

TEST_F(ReleaseAds, ADevelopmentBuildKeepsItsProviderAndSaysSo) {
    // Overrides the fixture's constructor, and has to come before Launch so that the launched game
    // finds the switch on.
    FallbackAds::useDevelopmentProvider = Tovrelune::Monetization::Ads::DevelopmentProviderBuilt;
    Launch(Baby());
    ASSERT_TRUE(Tovrelune::Monetization::Ads::DevelopmentProviderBuilt) << "the tests are a development build";
    EXPECT_TRUE(ads->Provider()->IsDevelopment());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "[Ads] Provider de developpement actif")) << log.Dump();
    parts.coinPanel->Open();
    EXPECT_TRUE(IsShown("CoinPanel/Card/Video"));
    EXPECT_TRUE(Shows("Regarder une vidéo   +5"));
}
