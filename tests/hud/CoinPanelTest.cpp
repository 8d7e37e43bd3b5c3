// The coin panel: opened from the counter, it explains the balance and the prestige gauge and
// sells a rewarded video for coins against the day's quota.
#include "HudScene.h"
#include "ads/ChosenEndingAdProvider.h"

#include "ui/CoinPanelView.h"

#include <gtest/gtest.h>

#include <memory>

using namespace HudTests;
using Tovrelune::Monetization::Ads::RewardedOutcome;

namespace {

// Opens the coin panel, by a tap on the counter or directly, and reads its body, its quota line
// and its video button against the wallet. A tap on the video button goes to the ad provider,
// whose outcome either pays five coins and uses up quota or leaves a temporary message in place of
// the quota. Changes to the wallet and the creature reach an open panel without a frame being run.
struct CoinPanel : HudScene {
    bool IsOpen() const { return parts.coinPanel->IsOpen(); }
    Engine::Button& VideoButton() const { return *Widget<Engine::Button>("CoinPanel/Card/Video"); }
};

// The end shared by both expected bodies. It starts at the full stop because the words just before
// it vary between singular and plural.
const char* const BodyTail =
    ". Elle monte d’autant plus vite que tout va bien, et s’arrête net si un besoin passe au rouge.";

}  // namespace

TEST_F(CoinPanel, TheCounterOpensThePanelWhichExplainsTheBalanceAndThePrestigeGauge) {
    Launch(Baby());
    EXPECT_FALSE(IsOpen()) << "it starts closed";
    // The fraction is cut, not rounded: 63.9 reads 63 %.
    Change([](CreatureState& s) { s.prestige = 63.9f; });
    EXPECT_EQ(Tap("CoinCounter"), Engine::TapResult::Tapped);
    ASSERT_TRUE(IsOpen());
    EXPECT_EQ(Read("CoinPanel/Card/Body"),
              std::string("Tu as 10 pièces.\n\nPrestige\u00a0: 63 %\nChaque fois que la jauge est pleine, Câline te "
                          "rapporte 1 pièce") +
                  BodyTail);
    EXPECT_TRUE(Shows("Regarder une vidéo   +5"));
    EXPECT_TRUE(Shows("5 sur 5 restantes aujourd’hui"));
    EXPECT_EQ(Tap("CoinCounter"), Engine::TapResult::Covered) << "the dimmed room keeps taps off the HUD";

    EXPECT_EQ(Tap("CoinPanel/Card/Close"), Engine::TapResult::Tapped);
    EXPECT_FALSE(IsOpen());
}

TEST_F(CoinPanel, TheBodyCountsInTheSingularAndNamesACreatureWithoutAName) {
    // Works on a copy, which leaves the loaded content as it was, and hands it over before Launch
    // so that the scene is built with it.
    auto richer = std::make_shared<Tovrelune::Core::Stats::CreatureConfig>(*content.config);
    richer->coinsPerPrestigeFill = 3;
    balance = richer;
    Launch(Baby());
    wallet->Load(1, false);
    // A nickname made of a space counts as no name, so the text falls back to a general wording.
    Change([](CreatureState& s) { s.nickname = " "; });
    parts.coinPanel->Open();
    EXPECT_EQ(Read("CoinPanel/Card/Body"),
              std::string("Tu as 1 pièce.\n\nPrestige\u00a0: 0 %\nChaque fois que la jauge est pleine, ta créature te "
                          "rapporte 3 pièces") +
                  BodyTail);
    // Zero takes the singular in French, as one does.
    wallet->Load(0, false);
    EXPECT_TRUE(Shows("Tu as 0 pièce.")) << "the open panel follows the wallet";
}

TEST_F(CoinPanel, AWatchedVideoPaysAndTheQuotaRunsDownToNothing) {
    Launch(Baby());
    parts.coinPanel->Open();
    EXPECT_EQ(Tap("CoinPanel/Card/Video"), Engine::TapResult::Tapped);
    EXPECT_EQ(wallet->Coins(), 15);
    EXPECT_TRUE(Shows("Tu as 15 pièces."));
    EXPECT_TRUE(Shows("4 sur 5 restantes aujourd’hui"));
    // Three more after the first make four watched, leaving one and the singular "restante".
    for (int i = 0; i < 3; ++i) Tap("CoinPanel/Card/Video");
    EXPECT_TRUE(Shows("1 sur 5 restante aujourd’hui"));
    EXPECT_TRUE(VideoButton().Interactable());
    Tap("CoinPanel/Card/Video");
    EXPECT_TRUE(Shows("Quota atteint, reviens demain"));
    EXPECT_FALSE(VideoButton().Interactable());
    EXPECT_TRUE(SameColor(Widget<Engine::Image>("CoinPanel/Card/Video")->Color(), Grey));
    // Ten coins at launch plus five videos at five coins each.
    EXPECT_EQ(wallet->Coins(), 35);
}

TEST_F(CoinPanel, AnInterruptedVideoSaysSoForThreeAndAHalfSecondsThenTheQuotaComesBack) {
    Launch(Baby());
    // Swapped in after Launch, once the ad manager exists; each video then ends as skipped.
    ads->SetProvider(std::make_unique<AdsTests::ChosenEndingAdProvider>(RewardedOutcome::Skipped));
    parts.coinPanel->Open();
    Tap("CoinPanel/Card/Video");
    const char* const interrupted = "Vidéo interrompue — ton quota est intact";
    EXPECT_EQ(Read("CoinPanel/Card/Quota"), interrupted);
    EXPECT_EQ(wallet->Coins(), 10);
    Frames(120, 0.02);  // 2.4 s
    EXPECT_EQ(Read("CoinPanel/Card/Quota"), interrupted);
    Tap("CoinPanel/Card/Video");  // a second message restarts the wait
    // Without the restart the first message would have lapsed at 3.5 s, so its presence at 4.4 s
    // proves that the second tap reset the wait.
    Frames(100, 0.02);            // 4.4 s after the first, 2 s after the second
    EXPECT_EQ(Read("CoinPanel/Card/Quota"), interrupted);
    // Reaches 3.6 s after the second message, just past the wait. The quota is still full, since
    // an interrupted video doesn't count against it.
    Frames(80, 0.02);
    EXPECT_EQ(Read("CoinPanel/Card/Quota"), "5 sur 5 restantes aujourd’hui");
}

TEST_F(CoinPanel, WithoutAnyVideoToShowThePanelSaysSo) {
    Options options;
    options.ads = false;
    Launch(Baby(), options);
    parts.coinPanel->Open();
    Tap("CoinPanel/Card/Video");
    EXPECT_EQ(Read("CoinPanel/Card/Quota"), "Aucune vidéo disponible pour le moment");
    EXPECT_EQ(wallet->Coins(), 10);
}
