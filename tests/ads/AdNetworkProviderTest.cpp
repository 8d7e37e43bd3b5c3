// The ad network provider under a stand-in SDK that answers from its own threads: the units it
// asks for, the banner, the endings of interstitials and rewarded videos, and the rule that every
// request is answered exactly once, on the main thread.
#include "ThreadedAdSdk.h"

#include "monetization/ads/AdBootstrap.h"
#include "monetization/ads/AdManager.h"
#include "monetization/ads/AdNetworkProvider.h"
#include "monetization/ads/NullAdProvider.h"

#include "engine/core/Application.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/MainThread.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>

using namespace Tovrelune::Monetization::Ads;
using namespace std::chrono_literals;
using AdsTests::ThreadedAdSdk;
using Ending = ThreadedAdSdk::Ending;
using ::testing::Contains;
using ::testing::HasSubstr;

namespace {

// Steps Application frames on the test's thread while the SDK's own threads deliver notifications,
// so an answer that waits for an advert runs inside a frame. Start brings a provider to where both
// full-screen formats are loaded, StepUntil runs frames until a condition holds, and the tests
// change the SDK's settings between requests. Checks for a single answer join the SDK threads and
// then run more frames, giving a second answer its chance to arrive. The last test does without
// the fixture and checks which provider a scene ends up with.
struct NetworkProvider : ::testing::Test {
    Engine::Application app;
    Engine::LogCapture log{false};
    std::shared_ptr<ThreadedAdSdk> sdk = std::make_shared<ThreadedAdSdk>();
    std::shared_ptr<AdNetworkConfig> config = std::make_shared<AdNetworkConfig>();
    std::unique_ptr<AdNetworkProvider> provider;
    int ready = 0;
    bool readyOnMain = false;

    // The provider goes first, so notifications still on their way arrive with it gone. Joining
    // then ends the SDK threads while app and log still exist.
    void TearDown() override {
        provider.reset();
        sdk->JoinAll();
    }

    // Tests the condition before the deadline, so one that already holds runs no frame. The limit
    // is real time, while each pass advances the game by a sixtieth of a second and sleeps only
    // 200 microseconds.
    template <typename Predicate>
    bool StepUntil(Predicate done, std::chrono::milliseconds limit = 5s) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            app.Step(1.0 / 60.0);
            std::this_thread::sleep_for(200us);
        }
        return true;
    }
    // Returns once the ready callback has run and both preloaded adverts can be shown, so a test
    // may request either at once. ASSERT_TRUE leaves only this function when it fails, which is
    // why it returns void.
    void Start() {
        provider = std::make_unique<AdNetworkProvider>(config, sdk);
        provider->Initialize([this] {
            ++ready;
            readyOnMain = Engine::MainThread::IsMainThread();
        });
        ASSERT_TRUE(StepUntil([&] { return ready == 1; }));
        ASSERT_TRUE(StepUntil(
            [&] { return provider->IsReady(AdPlacement::Rewarded) && provider->IsReady(AdPlacement::Interstitial); }));
    }
    // Asks for a rewarded video and waits for its one answer.
    RewardedOutcome Rewarded() {
        int answers = 0;
        bool onMain = false;
        RewardedOutcome outcome{};
        // The callback writes to this function's locals, so no answer may still be pending when it
        // returns.
        provider->ShowRewarded([&](RewardedOutcome given) {
            ++answers;
            outcome = given;
            onMain = Engine::MainThread::IsMainThread();
        });
        // Every notification is in before a frame runs the answer (a late reward then still counts).
        sdk->JoinAll();
        EXPECT_TRUE(StepUntil([&] { return answers > 0; }));
        // A second answer would need another frame to show itself. Three run here, then threads
        // started in the meantime are joined and three more run, so the count stays at 1 only if
        // nothing else came.
        app.StepFrames(3, 1.0 / 60.0);
        sdk->JoinAll();
        app.StepFrames(3, 1.0 / 60.0);
        EXPECT_EQ(answers, 1);
        EXPECT_TRUE(onMain);
        return outcome;
    }
};

}  // namespace

TEST_F(NetworkProvider, NeedsAConfigurationAndByDefaultAsksForDemonstrationUnitsInTestMode) {
    // FAIL returns from the test, so the rest runs only if the constructor threw.
    try {
        AdNetworkProvider missing(nullptr, sdk);
        FAIL() << "made without a configuration";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "config");
    }
    Start();
    EXPECT_EQ(readyOnMain, true);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "[Regie] Initialise en mode TEST (aucun revenu genere)."));
    // The banner unit is asked for by this call, not by Initialize. No frame is needed before the
    // checks, because the SDK records a request on the caller's thread.
    provider->ShowBanner();
    EXPECT_THAT(sdk->Asked(), Contains("loadInterstitial ca-app-pub-3940256099942544/1033173712"));
    EXPECT_THAT(sdk->Asked(), Contains("loadRewarded ca-app-pub-3940256099942544/5224354917"));
    EXPECT_THAT(sdk->Asked(), Contains("createBanner ca-app-pub-3940256099942544/6300978111"));
}

TEST_F(NetworkProvider, ProductionUnitsWhenSetAndTheDemonstrationOneWithAnErrorWhenBlank) {
    config->name = "AdNetwork";
    config->useTestAdUnits = false;
    // Spaces alone count as missing, just as an empty identifier would.
    config->androidBanner = "  ";
    config->androidInterstitial = "ca-app-pub-1111/2222";
    config->androidRewarded = "ca-app-pub-1111/3333";
    AdNetworkProvider chosen(config, sdk);
    EXPECT_EQ(chosen.InterstitialUnitId(), "ca-app-pub-1111/2222");
    EXPECT_EQ(chosen.RewardedUnitId(), "ca-app-pub-1111/3333");
    // Cleared so that the error found below can only come from reading the banner unit.
    log.Clear();
    EXPECT_EQ(chosen.BannerUnitId(), AdNetworkConfig::TestAndroidBanner);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error,
                             "[Regie] Identifiant de production manquant sur AdNetwork. Repli sur le bloc de test."))
        << log.Dump();

    provider = std::make_unique<AdNetworkProvider>(config, sdk);
    provider->Initialize([this] { ++ready; });
    ASSERT_TRUE(StepUntil([&] { return ready == 1; }));
    // The mode follows useTestAdUnits alone: the blank banner unit, which falls back to the test
    // one, does not change this line.
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "[Regie] Initialise en mode PRODUCTION."));
}

TEST_F(NetworkProvider, TheBannerHeightIsZeroUntilLoadedThenWhileShownOnly) {
    Start();
    EXPECT_FALSE(provider->IsReady(AdPlacement::Banner));
    provider->ShowBanner();
    // Ready as soon as it is asked for, without waiting for the load; the height is what tells
    // that the load has finished.
    EXPECT_TRUE(provider->IsReady(AdPlacement::Banner));
    ASSERT_TRUE(StepUntil([&] { return provider->BannerHeightPixels() > 0.0f; }));
    sdk->JoinAll();  // the line is logged where the notification arrives, just after the height
    EXPECT_FLOAT_EQ(provider->BannerHeightPixels(), 132.0f);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "[Regie] Banniere chargee, hauteur 132 px."));
    provider->HideBanner();
    EXPECT_FLOAT_EQ(provider->BannerHeightPixels(), 0.0f);
    // The height is back at once, with no frame in between, because hiding keeps the loaded
    // banner. Hence one loadBanner but two showBanner in the record.
    provider->ShowBanner();
    EXPECT_FLOAT_EQ(provider->BannerHeightPixels(), 132.0f);
    const auto asked = sdk->Asked();
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "loadBanner"), 1) << "created and loaded once";
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "showBanner"), 2);
}

TEST_F(NetworkProvider, ARewardedVideoEndsAsItsNotificationsSay) {
    const struct {
        Ending ending;
        RewardedOutcome outcome;
    } cases[] = {
        {Ending::ClosedBeforeReward, RewardedOutcome::Skipped},
        {Ending::RewardThenClose, RewardedOutcome::Completed},
        {Ending::CloseThenLateReward, RewardedOutcome::Completed},  // before the answer ran: it counts
        {Ending::FailsToShow, RewardedOutcome::Unavailable},
        {Ending::CloseAndFailure, RewardedOutcome::Skipped},  // the first notification answers
    };
    Start();
    // The next video must have loaded before each request, or the answer would be Unavailable
    // whatever the ending. The ending is set before the request because the SDK reads it when Show
    // is called. For CloseThenLateReward, Rewarded joins the threads before any frame: closed,
    // then the reward, are both in when the answer runs, which gives Completed.
    for (const auto& c : cases) {
        ASSERT_TRUE(StepUntil([&] { return provider->IsReady(AdPlacement::Rewarded); }));
        sdk->ending = c.ending;
        EXPECT_EQ(Rewarded(), c.outcome) << static_cast<int>(c.ending);
    }
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "[Regie] Echec d'affichage de la video : Ad not ready"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "[Regie] Recompense gagnee : 25 pieces"));
}

TEST_F(NetworkProvider, TwoRewardedRequestsInARowTheSecondFindsNothingAndStartsALoad) {
    Start();
    // With no SDK thread running and no frame stepped, the load count read next can grow only
    // through the two requests below.
    sdk->JoinAll();
    const int loadsBefore = sdk->loads;
    int first = 0;
    std::vector<RewardedOutcome> second;
    provider->ShowRewarded([&](RewardedOutcome) { ++first; });
    provider->ShowRewarded([&](RewardedOutcome outcome) { second.push_back(outcome); });
    // No frame has run since the requests, so this answer was given inside ShowRewarded itself,
    // while the first one still needs a frame.
    EXPECT_EQ(second, std::vector<RewardedOutcome>{RewardedOutcome::Unavailable}) << "at once, inside the request";
    EXPECT_EQ(first, 0) << "the first waits for its video";
    EXPECT_GE(sdk->loads, loadsBefore + 1);
    // The callbacks refer to locals of this test, so the pending answer is awaited before they go
    // out of scope.
    ASSERT_TRUE(StepUntil([&] { return first == 1; }));
}

TEST_F(NetworkProvider, InterstitialsAnswerOnceOnTheMainThreadAndFailedLoadsAreWarnedAndRetriedOnTheNextRequest) {
    Start();
    // An interstitial has one kind of answer, so closing and failing to show must both lead to it,
    // and a close followed by a failure must lead to it once.
    const struct {
        Ending ending;
    } cases[] = {{Ending::RewardThenClose}, {Ending::FailsToShow}, {Ending::CloseAndFailure}};
    for (const auto& c : cases) {
        ASSERT_TRUE(StepUntil([&] { return provider->IsReady(AdPlacement::Interstitial); }));
        sdk->ending = c.ending;
        int closed = 0;
        bool onMain = false;
        provider->ShowInterstitial([&] {
            ++closed;
            onMain = Engine::MainThread::IsMainThread();
        });
        // Still zero even if the SDK thread has already reported the end: the answer waits for a
        // frame.
        EXPECT_EQ(closed, 0);
        ASSERT_TRUE(StepUntil([&] { return closed > 0; }));
        sdk->JoinAll();
        app.StepFrames(3, 1.0 / 60.0);
        EXPECT_EQ(closed, 1);
        EXPECT_TRUE(onMain);
    }
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "[Regie] Echec d'affichage de l'interstitiel : Ad not ready"));

    // Load reads this flag when it is called, so the interstitial already asked for still arrives
    // and is the one awaited next. The load that follows it gets "No fill".
    sdk->loadsFail = true;
    ASSERT_TRUE(StepUntil([&] { return provider->IsReady(AdPlacement::Interstitial); }));
    int closed = 0;
    provider->ShowInterstitial([&] { ++closed; });  // uses the ready one; its reload fails
    ASSERT_TRUE(StepUntil([&] { return closed == 1; }));
    sdk->JoinAll();
    app.Step(1.0 / 60.0);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "[Regie] Interstitiel non charge : No fill")) << log.Dump();
    EXPECT_FALSE(provider->IsReady(AdPlacement::Interstitial));
    // Nothing is ready and nothing is loading now, so the next request accounts for exactly one
    // load. Its callback takes closed from 1 to 2 without a frame.
    const int loadsBefore = sdk->loads;
    provider->ShowInterstitial([&] { ++closed; });
    EXPECT_EQ(closed, 2) << "nothing ready: answered at once";
    EXPECT_EQ(sdk->loads, loadsBefore + 1) << "and a new load started";
}

TEST_F(NetworkProvider, ManyRequestsWhileAnswersCrossThreadsAreEachAnsweredOnceOnTheMainThread) {
    Start();
    constexpr int Requests = 300;
    std::vector<int> answers(Requests, 0);
    std::vector<bool> offMain(Requests, false);
    const Ending endings[] = {Ending::ClosedBeforeReward, Ending::RewardThenClose, Ending::CloseThenLateReward,
                              Ending::FailsToShow, Ending::CloseAndFailure};
    for (int i = 0; i < Requests; ++i) {
        sdk->ending = endings[i % 5];
        // False for 0, 7, 14 and so on, when even a loaded advert is refused. The cycles of 5
        // endings, 2 formats and 7 steps share no factor, so any 70 requests in a row meet every
        // combination, and 300 go round more than four times.
        sdk->showable = (i % 7) != 0;
        if (i % 2 == 0) {
            // The index is captured by value because the loop moves on before many answers come;
            // the vectors keep their size, so the references to them stay good.
            provider->ShowRewarded([&, i](RewardedOutcome) {
                ++answers[static_cast<std::size_t>(i)];
                if (!Engine::MainThread::IsMainThread()) offMain[static_cast<std::size_t>(i)] = true;
            });
        } else {
            provider->ShowInterstitial([&, i] {
                ++answers[static_cast<std::size_t>(i)];
                if (!Engine::MainThread::IsMainThread()) offMain[static_cast<std::size_t>(i)] = true;
            });
        }
        app.Step(1.0 / 60.0);  // sometimes the answers of earlier requests come in between
        if (i % 3 == 0) std::this_thread::sleep_for(300us);
    }
    // Joining first puts the last notifications in, then the frames run the answers they queued. A
    // count of 0 would be a lost answer, 2 a doubled one.
    sdk->JoinAll();
    app.StepFrames(3, 1.0 / 60.0);
    for (int i = 0; i < Requests; ++i) {
        EXPECT_EQ(answers[static_cast<std::size_t>(i)], 1) << "request " << i;
        EXPECT_FALSE(offMain[static_cast<std::size_t>(i)]) << "request " << i;
    }
}

TEST(AdBootstrapChoice, OffThePhoneOrWithoutConfigurationTheDevelopmentProviderServes) {
    Engine::LogCapture log(false);
    const struct {
        bool inEditor;
        bool withConfig;
        bool withSdk;
        bool network;
        bool warned;
    } cases[] = {
        {false, true, true, false, false},  // the desktop, not asked: development
        {true, true, true, true, false},    // asked in the editor, with an SDK
        {true, false, true, false, true},   // no configuration: development, with the warning
        {true, true, false, false, false},  // asked, but nothing serves adverts off the phone
    };
    for (const auto& c : cases) {
        // Each row is judged on its own lines, so a row that expects no warning also proves there
        // was none.
        log.Clear();
        // Outlives the scene, so that its threads finish (and let go of it) on this thread.
        auto sdk = std::make_shared<ThreadedAdSdk>();
        {
            Engine::Application app;
            Engine::GameObject& object = app.GetScene().CreateGameObject("[AdManager]");
            auto& manager = object.AddComponent<AdManager>();
            auto& chooser = object.AddComponent<AdBootstrap>();
            chooser.useNetworkInEditor = c.inEditor;
            if (c.withConfig) chooser.networkConfig = std::make_shared<AdNetworkConfig>();
            if (c.withSdk) chooser.sdk = sdk;
            // The choice is made within the first frame, so one step is enough before looking at
            // the manager's provider.
            app.Step(1.0 / 60.0);
            EXPECT_EQ(dynamic_cast<AdNetworkProvider*>(manager.Provider()) != nullptr, c.network)
                << c.inEditor << c.withConfig << c.withSdk;
            EXPECT_EQ(dynamic_cast<NullAdProvider*>(manager.Provider()) != nullptr, !c.network);
            EXPECT_EQ(log.Contains(Engine::LogLevel::Warning,
                                   "[Ads] Configuration de la regie non assignee : provider de developpement utilise."),
                      c.warned);
        }
        // Joined before the queue is run, so that nothing these threads post is left over for the
        // next row's scene.
        sdk->JoinAll();
        Engine::MainThread::RunPending();  // answers meant for the scene that is gone
    }
}
