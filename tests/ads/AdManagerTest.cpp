// The ad manager: start-up on the development provider, interstitial pacing on real time and
// gameplay actions, rewarded requests, provider replacement and the surviving single instance.
#include "ads/FakeAdProvider.h"

#include "engine/core/Application.h"
#include "engine/platform/LogCapture.h"
#include "engine/time/Time.h"
#include "monetization/ads/AdManager.h"
#include "monetization/ads/NullAdProvider.h"

#include <gtest/gtest.h>

#include "engine/render/Screen.h"

#include <optional>
#include <vector>

using namespace Tovrelune::Monetization::Ads;
using AdsTests::AdNetworkScript;
using AdsTests::FakeAdProvider;

namespace {

// Drives the ad manager through a scripted ad network and through the development provider, and
// checks what its callers see: callbacks, pacing, banner and log. The script is shared between the
// test and the fake provider, so a test can set what is ready, play the network's late answers and
// read its counters even after the provider is destroyed. The scene is not started here; a test
// that needs the manager awake or started calls Start or Step itself. Real time is moved by hand,
// so the pacing limits are tested to the second.
struct AdManagerFixture : ::testing::Test {
    // Declared before the application, so it is destroyed after it and also covers what is logged
    // while the scene is torn down.
    Engine::LogCapture log{false};
    Engine::Application app;
    AdManager& manager = app.GetScene().CreateGameObject("[AdManager]").AddComponent<AdManager>();
    std::shared_ptr<AdNetworkScript> network = std::make_shared<AdNetworkScript>();

    // Installs a new provider over the same script. It works before the scene starts, since
    // SetProvider initializes the provider itself.
    void UseFakeNetwork() { manager.SetProvider(std::make_unique<FakeAdProvider>(network)); }
    void CountActions(int count) {
        for (int i = 0; i < count; ++i) manager.NotifyGameplayAction();
    }
    // Asks for an interstitial and reports whether it was shown and whether onClosed came at once.
    // A shown ad calls onClosed after this returns, so the count it raises lives with the attempt.
    struct Attempt {
        bool shown;
        int closedAtOnce;
        std::shared_ptr<int> closed;  // every onClosed so far
    };
    Attempt TryInterstitial() {
        auto closed = std::make_shared<int>(0);
        const bool shown = manager.TryShowInterstitial([closed] { ++*closed; });
        // The count is read here, as the call returns, while the shared pointer goes on counting.
        // A shown ad gives {true, 0} now and *closed becomes 1 later; a refusal gives {false, 1}.
        return {shown, *closed, closed};
    }
};

}  // namespace

TEST_F(AdManagerFixture, StartsOnTheDevelopmentProviderWithItsBannerShown) {
    app.Step(0.1);
    auto* provider = dynamic_cast<NullAdProvider*>(manager.Provider());
    ASSERT_NE(provider, nullptr);
    EXPECT_TRUE(provider->IsInitialized());
    EXPECT_TRUE(manager.HasExplicitProvider());
    EXPECT_TRUE(provider->BannerVisible());
    // The expected height is computed from the current density, so the test holds on any screen:
    // 320 dpi would give 100 pixels.
    EXPECT_FLOAT_EQ(manager.BannerHeightPixels(), 50.0f * Engine::Screen::Dpi() / 160.0f);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning,
                             "[Ads] Provider de developpement actif \xE2\x80\x94 aucune pub reelle ne sera diffusee."))
        << log.Dump();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "[Ads] (dev) banniere affichee"));
    EXPECT_EQ(AdManager::Instance(), &manager);
}

TEST_F(AdManagerFixture, BeforeStartTheDevelopmentProviderWaitsUninitialized) {
    app.Start();  // Awake and OnEnable only
    // The provider exists from Awake on, but its initialization waits for Start, which the first
    // Step runs.
    ASSERT_NE(dynamic_cast<NullAdProvider*>(manager.Provider()), nullptr);
    EXPECT_FALSE(manager.Provider()->IsInitialized());
    EXPECT_FALSE(manager.HasExplicitProvider());
    EXPECT_FLOAT_EQ(manager.BannerHeightPixels(), 0.0f);

    // Starts empty, so a callback that never ran fails the comparison just as a wrong outcome
    // would.
    std::optional<RewardedOutcome> outcome;
    manager.ShowRewarded([&outcome](RewardedOutcome o) { outcome = o; });
    EXPECT_EQ(outcome, RewardedOutcome::Unavailable) << "an uninitialized provider shows nothing";
}

TEST_F(AdManagerFixture, DevelopmentRewardedRequestAnswersAtOnceAndCompletes) {
    app.Step(0.1);
    std::vector<RewardedOutcome> outcomes;
    manager.ShowRewarded([&outcomes](RewardedOutcome o) { outcomes.push_back(o); });
    manager.ShowRewarded([&outcomes](RewardedOutcome o) { outcomes.push_back(o); });
    // Comparing the whole list checks the number of answers as well as their values. The extra
    // parentheses keep the comma inside the braces from splitting the macro's argument.
    EXPECT_EQ(outcomes, (std::vector{RewardedOutcome::Completed, RewardedOutcome::Completed}));
    EXPECT_TRUE(log.Contains("[Ads] (dev) rewarded -> Completed"));
}

TEST(NullAdProvider, BannerHeightFollowsItsVisibilityAndRequestsAnswerAtOnce) {
    Engine::LogCapture log(false);
    NullAdProvider provider;
    EXPECT_FALSE(provider.IsInitialized());
    int ready = 0;
    provider.Initialize([&ready] { ++ready; });
    EXPECT_EQ(ready, 1);
    EXPECT_TRUE(provider.IsInitialized());
    EXPECT_TRUE(provider.IsReady(AdPlacement::Interstitial));
    EXPECT_FLOAT_EQ(provider.BannerHeightPixels(), 0.0f);
    provider.ShowBanner();
    // 50 density-independent pixels: as many pixels on a baseline screen, three times that on a dense phone.
    const float dpi = Engine::Screen::Dpi();
    // The density changes while the banner stays shown, so the height has to be worked out at each
    // call: 50 * 480 / 160 = 150.
    Engine::Screen::SetDpi(160.0f);
    EXPECT_FLOAT_EQ(provider.BannerHeightPixels(), 50.0f);
    Engine::Screen::SetDpi(480.0f);
    EXPECT_FLOAT_EQ(provider.BannerHeightPixels(), 150.0f);
    // The density is shared by the whole process, so it is put back for the tests that follow.
    Engine::Screen::SetDpi(dpi);
    provider.HideBanner();
    EXPECT_FALSE(provider.BannerVisible());
    EXPECT_FLOAT_EQ(provider.BannerHeightPixels(), 0.0f);
    int closed = 0;
    provider.ShowInterstitial([&closed] { ++closed; });
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(log.Contains("[Ads] (dev) banniere masquee"));
    EXPECT_TRUE(log.Contains("[Ads] (dev) interstitiel"));
}

TEST_F(AdManagerFixture, NoInterstitialDuringTheNewPlayerGraceWhateverTheActions) {
    UseFakeNetwork();
    CountActions(10);
    // 1140 seconds, one minute short of the grace, with far more than the three actions needed, so
    // the grace alone refuses.
    app.AdvanceRealTime(19 * 60.0);
    const Attempt attempt = TryInterstitial();
    EXPECT_FALSE(attempt.shown);
    // A refusal still calls onClosed, at once, so a caller can put its next step there whether or
    // not an ad was shown.
    EXPECT_EQ(attempt.closedAtOnce, 1);
    EXPECT_EQ(network->interstitialsShown, 0);
    EXPECT_EQ(manager.ActionsSinceLastInterstitial(), 10) << "a refusal keeps the count";
}

TEST_F(AdManagerFixture, EachPacingConditionAloneRefusesTheInterstitial) {
    struct Case {
        const char* what;
        bool initialized;
        double realSeconds;
        int actions;
        bool ready;
    };
    // Each row breaks one condition and meets the other three. The pacing rows sit just below
    // their limits: 1199 of 1200 seconds, and 2 of 3 actions.
    const Case cases[] = {
        {"provider not initialized", false, 1300, 3, true},
        {"grace not over", true, 1199, 3, true},
        {"too few actions", true, 1300, 2, true},
        {"no interstitial ready", true, 1300, 3, false},
    };
    for (const Case& c : cases) {
        Engine::Application fresh;  // real time starts again at 0
        auto& another = fresh.GetScene().CreateGameObject("ads").AddComponent<AdManager>();
        auto script = std::make_shared<AdNetworkScript>();
        // The script is filled in before SetProvider, because the provider is initialized during
        // that call.
        script->readyAtOnce = c.initialized;
        script->interstitialReady = c.ready;
        another.SetProvider(std::make_unique<FakeAdProvider>(script));
        for (int i = 0; i < c.actions; ++i) another.NotifyGameplayAction();
        fresh.AdvanceRealTime(c.realSeconds);
        int closed = 0;
        EXPECT_FALSE(another.TryShowInterstitial([&closed] { ++closed; })) << c.what;
        EXPECT_EQ(closed, 1) << c.what;
        EXPECT_EQ(script->interstitialsShown, 0) << c.what;
    }
}

TEST_F(AdManagerFixture, AnInterstitialIsShownAfterTheGraceAndClosesWhenTheAdIsGone) {
    UseFakeNetwork();
    CountActions(3);
    // Exactly 1200 seconds and exactly three actions are enough: both limits are inclusive.
    app.AdvanceRealTime(20 * 60.0);
    const Attempt attempt = TryInterstitial();
    EXPECT_TRUE(attempt.shown);
    EXPECT_EQ(attempt.closedAtOnce, 0) << "onClosed waits for the ad to go";
    EXPECT_EQ(network->interstitialsShown, 1);
    // The count and the clock restart when the ad is shown, not when it closes.
    EXPECT_EQ(manager.ActionsSinceLastInterstitial(), 0);
    EXPECT_DOUBLE_EQ(manager.LastInterstitialRealTime(), 20 * 60.0);
    network->CloseInterstitial();
    EXPECT_EQ(*attempt.closed, 1) << "onClosed once the ad is gone";
}

TEST_F(AdManagerFixture, TheNextInterstitialNeedsThreeNewActionsAndThreeMinutesWhicheverComesLast) {
    UseFakeNetwork();
    CountActions(3);
    app.AdvanceRealTime(20 * 60.0);
    ASSERT_TRUE(TryInterstitial().shown);
    network->CloseInterstitial();

    // Actions first, time last.
    CountActions(3);
    // The last ad was at 1200 seconds, so 1379 is refused and 1380, exactly three minutes later,
    // is accepted. The refusal in between moves neither the clock nor the count.
    app.AdvanceRealTime(179.0);
    EXPECT_FALSE(TryInterstitial().shown);
    app.AdvanceRealTime(1.0);
    EXPECT_TRUE(TryInterstitial().shown);
    network->CloseInterstitial();

    // Time first, actions last.
    app.AdvanceRealTime(600.0);
    // Two actions are refused although ten minutes have passed. The refusal keeps them, so a
    // single further action makes three.
    CountActions(2);
    EXPECT_FALSE(TryInterstitial().shown);
    CountActions(1);
    EXPECT_TRUE(TryInterstitial().shown);
    EXPECT_EQ(network->interstitialsShown, 3);
}

TEST_F(AdManagerFixture, PacingCountsRealTimeNotSlowedGameTime) {
    UseFakeNetwork();
    CountActions(3);
    Engine::Time::SetTimeScale(0.1f);
    // At a scale of 0.1, 1200 real seconds make about 120 of game time. Pacing on game time would
    // still be inside the grace and refuse.
    app.StepFor(20 * 60.0, 1.0);
    EXPECT_LT(Engine::Time::GameTime(), 200.0);
    EXPECT_TRUE(TryInterstitial().shown);
}

TEST_F(AdManagerFixture, RewardedRequestWaitsForTheProviderReady) {
    network->readyAtOnce = false;
    UseFakeNetwork();
    std::vector<RewardedOutcome> outcomes;
    manager.ShowRewarded([&outcomes](RewardedOutcome o) { outcomes.push_back(o); });
    // A request made before the provider is ready is answered at once and not kept for later; the
    // counts further down would reveal a replay.
    EXPECT_EQ(outcomes, std::vector{RewardedOutcome::Unavailable});
    EXPECT_EQ(network->rewardedShown, 0);
    EXPECT_FALSE(network->bannerShown);

    network->BecomeReady();
    EXPECT_TRUE(network->bannerShown) << "the banner shows as soon as the provider is ready";
    EXPECT_FLOAT_EQ(manager.BannerHeightPixels(), 150.0f);

    // An initialized provider can still have no video loaded, and the answer is the same as before
    // initialization.
    network->rewardedReady = false;
    manager.ShowRewarded([&outcomes](RewardedOutcome o) { outcomes.push_back(o); });
    EXPECT_EQ(outcomes.back(), RewardedOutcome::Unavailable);
    EXPECT_EQ(network->rewardedShown, 0);

    network->rewardedReady = true;
    manager.ShowRewarded([&outcomes](RewardedOutcome o) { outcomes.push_back(o); });
    // Two refusals so far; the third request adds its answer when the video ends, and the
    // network's outcome is passed on unchanged.
    EXPECT_EQ(outcomes.size(), 2u) << "the video is playing";
    network->FinishVideo(RewardedOutcome::Skipped);
    EXPECT_EQ(outcomes.back(), RewardedOutcome::Skipped);
}

TEST_F(AdManagerFixture, ARewardedCallbackRunsOnceEvenWhenTheProviderAnswersTwice) {
    UseFakeNetwork();
    int calls = 0;
    manager.ShowRewarded([&calls](RewardedOutcome) { ++calls; });
    // A copy taken before the video finishes, so it can be called a second time whatever the
    // script does with its list.
    IAdProvider::FinishedCallback stray = network->openVideos.front();
    network->FinishVideo(RewardedOutcome::Completed);
    stray(RewardedOutcome::Completed);
    EXPECT_EQ(calls, 1);
}

TEST_F(AdManagerFixture, ReplacingTheProviderAnswersItsOpenRequestsOnce) {
    UseFakeNetwork();
    CountActions(3);
    app.AdvanceRealTime(20 * 60.0);
    std::vector<RewardedOutcome> outcomes;
    int closed = 0;
    manager.ShowRewarded([&outcomes](RewardedOutcome o) { outcomes.push_back(o); });
    // Asserted, because a refusal would also raise the count to 1 and make the later check pass
    // for the wrong reason.
    ASSERT_TRUE(manager.TryShowInterstitial([&closed] { ++closed; }));

    // Both requests are open here. Replacing the provider must answer them itself, or their
    // callers would wait for a network that is gone.
    manager.SetProvider(nullptr);
    EXPECT_TRUE(network->destroyed);
    EXPECT_EQ(outcomes, std::vector{RewardedOutcome::Unavailable});
    EXPECT_EQ(closed, 1);

    // The script outlives its provider and can still answer, so the manager has to ignore answers
    // to requests it has already closed.
    network->FinishVideo(RewardedOutcome::Completed);  // the old network answers late
    network->CloseInterstitial();
    EXPECT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(closed, 1);
}

TEST_F(AdManagerFixture, SetProviderNoneInstallsAndInitializesADevelopmentProvider) {
    manager.SetProvider(nullptr);
    auto* provider = dynamic_cast<NullAdProvider*>(manager.Provider());
    ASSERT_NE(provider, nullptr);
    // No Step has run, so the initialization comes from SetProvider and not from Start.
    EXPECT_TRUE(provider->IsInitialized());
    EXPECT_TRUE(provider->BannerVisible());
    EXPECT_TRUE(manager.HasExplicitProvider());
}

TEST_F(AdManagerFixture, AProviderSetBeforeTheSceneStartsIsKept) {
    UseFakeNetwork();
    app.Step(0.1);
    EXPECT_NE(dynamic_cast<FakeAdProvider*>(manager.Provider()), nullptr);
    EXPECT_FALSE(network->destroyed);
    // Start must neither replace the provider nor show its banner again; a second show would make
    // this 2.
    EXPECT_EQ(network->bannerShows, 1);
}

TEST_F(AdManagerFixture, AProviderSetAfterStartReplacesTheDevelopmentOneAndItsBanner) {
    app.Step(0.1);
    UseFakeNetwork();
    // One more frame, to check that nothing brings the development provider back.
    app.Step(0.1);
    EXPECT_NE(dynamic_cast<FakeAdProvider*>(manager.Provider()), nullptr);
    EXPECT_TRUE(network->bannerShown);
    EXPECT_TRUE(log.Contains("[Ads] (dev) banniere masquee")) << "the old banner leaves the screen";

    // The same holds the other way round: the fake provider's banner is hidden when it is
    // replaced.
    manager.SetProvider(nullptr);
    EXPECT_FALSE(network->bannerShown);
}

TEST_F(AdManagerFixture, ALateReadyFromAReplacedProviderShowsNoBanner) {
    network->readyAtOnce = false;
    UseFakeNetwork();
    auto second = std::make_shared<AdNetworkScript>();
    second->readyAtOnce = false;
    manager.SetProvider(std::make_unique<FakeAdProvider>(second));

    // Taking this as news about the current provider would show the second network's banner before
    // that network is ready.
    network->BecomeReady();  // the first network's SDK wakes after being replaced
    EXPECT_EQ(second->bannerShows, 0);
    second->BecomeReady();
    EXPECT_EQ(second->bannerShows, 1);
}

TEST_F(AdManagerFixture, ASecondManagerFromASceneReloadDestroysItselfAndTheFirstStays) {
    UseFakeNetwork();
    app.Step(0.1);
    AdManager* reloaded = nullptr;
    app.LoadScene([&reloaded](Engine::Scene& scene) {
        reloaded = &scene.CreateGameObject("[AdManager]").AddComponent<AdManager>();
    });
    // Wakes the reloaded copy, which finds the first manager in place, and lets its destruction
    // take effect.
    app.Step(0.1);
    EXPECT_EQ(AdManager::Instance(), &manager);
    // The one object left is the first manager's, which has survived the scene change.
    EXPECT_EQ(app.GetScene().ObjectCount(), 1u) << "the reloaded copy's object is gone";
    EXPECT_NE(dynamic_cast<FakeAdProvider*>(manager.Provider()), nullptr);
    EXPECT_EQ(network->bannerShows, 1);

    manager.GetGameObject().Destroy();
    // The instance is cleared during Destroy itself, without waiting for the next frame.
    EXPECT_EQ(AdManager::Instance(), nullptr);
}

TEST_F(AdManagerFixture, GameplayActionsReachTheLiveManagerOnly) {
    AdManager::NotifyGameplayActionIfAny();
    EXPECT_EQ(manager.ActionsSinceLastInterstitial(), 0) << "not awake yet: no instance";
    app.Step(0.1);
    AdManager::NotifyGameplayActionIfAny();
    AdManager::NotifyGameplayActionIfAny();
    EXPECT_EQ(manager.ActionsSinceLastInterstitial(), 2);
    manager.GetGameObject().Destroy();
    AdManager::NotifyGameplayActionIfAny();  // nothing to count on, nothing breaks
    // Readable because no Step has run since Destroy, so the component still exists. The count
    // stays at 2 since the static call found no instance.
    EXPECT_EQ(manager.ActionsSinceLastInterstitial(), 2);
}

TEST_F(AdManagerFixture, GameplayActionsCountFromTheSourceWhileTheManagerLives) {
    Engine::Signal<> counted;
    // Subscribing needs no started scene: both raises below are counted before the first Step.
    manager.CountGameplayActionsFrom(Engine::Event<>(counted));
    counted.Raise();
    counted.Raise();
    EXPECT_EQ(manager.ActionsSinceLastInterstitial(), 2);
    app.Step(0.1);
    manager.GetGameObject().Destroy();
    app.Step(0.1);  // the manager is gone now
    // Raised after the manager is gone: a listener left behind would run on a dead component.
    counted.Raise();
    EXPECT_EQ(counted.ListenerCount(), 0u);
}
