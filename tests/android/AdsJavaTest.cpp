// The ad network's Java side over the real Java bridge: the provider drives our Java class, which
// drives a stand-in SDK answering from its own Java threads; the answers come back on the bridge's
// channel and reach the game on the main thread, once per request. The stand-in, like a real SDK,
// refuses every call that is not made on the UI thread, and each test ends by checking none was.
#include "support/AndroidDevice.h"

#include "monetization/ads/AdBootstrap.h"
#include "monetization/ads/AdManager.h"
#include "monetization/ads/AdNetworkProvider.h"
#include "monetization/ads/FallbackAdProvider.h"
#include "monetization/ads/JavaAdSdk.h"
#include "monetization/ads/NullAdProvider.h"

#include "engine/core/Application.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/MainThread.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace Tovrelune::Monetization::Ads;
using namespace std::chrono_literals;

namespace {

struct JavaAds : ::testing::Test {
    TestSupport::AndroidDevice android;
    Engine::Application app;
    Engine::LogCapture log{false};

    // The ad chooser on `object`, with the network's settings and the phone's bridge, as the
    // scene assembly sets it.
    static void Bootstrap(Engine::GameObject& object) {
        auto& chooser = object.AddComponent<AdBootstrap>();
        chooser.networkConfig = std::make_shared<AdNetworkConfig>();
        chooser.java = Engine::Platform::JavaBridge();
    }
    void SetUp() override { TestSupport::HostJava().CallStatic("standin.ThreadedAdSdk", "installFresh", "()V", {}); }
    void TearDown() override {
        EXPECT_EQ(CallsOffUiThread(), 0) << "every call into the ad SDK runs on the UI thread";
        TestSupport::HostJava().CallStatic("fr.tovrelune.android.AdsBridge", "install",
                                           "(Lfr/tovrelune/android/AdSdk;)V", {Engine::JavaObjectId::Null});
    }
    static int CallsOffUiThread() {
        return std::get<std::int32_t>(
            TestSupport::HostJava().CallStatic("standin.ThreadedAdSdk", "callsOffUiThread", "()I", {}));
    }
    static int Answered() {
        return std::get<std::int32_t>(
            TestSupport::HostJava().CallStatic("standin.ThreadedAdSdk", "answered", "()I", {}));
    }
    void SetShowing(int ending) {
        TestSupport::HostJava().CallStatic("standin.ThreadedAdSdk", "setShowing", "(I)V", {std::int32_t{ending}});
    }
    // The stand-in's calls until one containing `last` was made: the SDK is called on the UI
    // thread, a moment after the game asked.
    std::string CallsUntil(const std::string& last) {
        std::string calls;
        StepUntil([&] {
            const std::string more = android.TakeCalls();
            if (!more.empty()) calls += (calls.empty() ? "" : "\n") + more;
            return calls.find(last) != std::string::npos;
        });
        return calls;
    }
    template <typename Predicate>
    bool StepUntil(Predicate done, std::chrono::milliseconds limit = 5s) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            app.Step(1.0 / 60.0);
            std::this_thread::sleep_for(500us);
        }
        return true;
    }
};

}  // namespace

TEST_F(JavaAds, TheProviderDrivesTheJavaSideAndEveryAnswerComesBackOnceOnTheMainThread) {
    auto provider = std::make_unique<AdNetworkProvider>(std::make_shared<AdNetworkConfig>(),
                                                        JavaAdSdk::Create(TestSupport::HostJava()));
    int ready = 0;
    provider->Initialize([&] { ++ready; });
    ASSERT_TRUE(StepUntil([&] {
        return ready == 1 && provider->IsReady(AdPlacement::Rewarded) && provider->IsReady(AdPlacement::Interstitial);
    }));
    EXPECT_EQ(android.TakeCalls(),
              "ads.initialize()\n"
              "ads.loadInterstitial(ca-app-pub-3940256099942544/1033173712)\n"
              "ads.loadRewarded(ca-app-pub-3940256099942544/5224354917)");

    provider->ShowBanner();
    ASSERT_TRUE(StepUntil([&] { return provider->BannerHeightPixels() > 0.0f; }));
    EXPECT_FLOAT_EQ(provider->BannerHeightPixels(), 132.0f);
    EXPECT_EQ(CallsUntil("ads.banner.show()"),
              "ads.createBanner(ca-app-pub-3940256099942544/6300978111)\nads.banner.load()\nads.banner.show()");

    const struct {
        int ending;
        RewardedOutcome outcome;
    } cases[] = {
        {0, RewardedOutcome::Skipped},
        {1, RewardedOutcome::Completed},
        {2, RewardedOutcome::Completed},
        {3, RewardedOutcome::Unavailable},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(StepUntil([&] { return provider->IsReady(AdPlacement::Rewarded); }));
        SetShowing(c.ending);
        const int answeredBefore = Answered();
        std::vector<RewardedOutcome> answers;
        bool onMain = true;
        provider->ShowRewarded([&](RewardedOutcome outcome) {
            answers.push_back(outcome);
            onMain = onMain && Engine::MainThread::IsMainThread();
        });
        // Every notification is in before a frame runs the answer (a late reward then still counts):
        // waited for, however long a busy machine keeps the stand-in's thread from running.
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (Answered() == answeredBefore && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(500us);
        }
        ASSERT_TRUE(StepUntil([&] { return !answers.empty(); })) << c.ending;
        app.StepFor(0.1);
        EXPECT_EQ(answers, std::vector<RewardedOutcome>{c.outcome}) << c.ending;
        EXPECT_TRUE(onMain);
        EXPECT_THAT(CallsUntil("ads.loadRewarded("), ::testing::HasSubstr("ads.loadRewarded("))
            << "the next video is loading";
    }

    SetShowing(1);
    int closed = 0;
    provider->ShowInterstitial([&] { ++closed; });
    ASSERT_TRUE(StepUntil([&] { return closed > 0; }));
    app.StepFor(0.1);
    EXPECT_EQ(closed, 1);
    provider.reset();
    // What the Java side still held is let go as its last answers come back, which a busy machine can
    // delay past a tenth of a second: waited for, within the fixture's limit.
    EXPECT_TRUE(StepUntil([&] { return android.HeldReferences() == 0; }))
        << "the Java side and every loaded ad let go: " << android.HeldReferences() << " still held";
}

TEST_F(JavaAds, TheStandInSdkRefusesACallOffItsUiThread) {
    // What a bridge that called the SDK from the game's thread would meet: the refusal, and a count
    // that fails the test in TearDown.
    try {
        TestSupport::HostJava().CallStatic("standin.ThreadedAdSdk", "initializeFromHere", "()V", {});
        ADD_FAILURE() << "the call was not refused";
    } catch (const Engine::JavaException& refused) {
        EXPECT_THAT(refused.what(), ::testing::HasSubstr("hors du fil de l'interface"));
    }
    EXPECT_EQ(CallsOffUiThread(), 1);
    TestSupport::HostJava().CallStatic("standin.ThreadedAdSdk", "installFresh", "()V", {});
}

TEST_F(JavaAds, ACallTheSdkRefusesOnTheUiThreadAnswersTheGameInsteadOfEndingTheApp) {
    auto provider = std::make_unique<AdNetworkProvider>(std::make_shared<AdNetworkConfig>(),
                                                        JavaAdSdk::Create(TestSupport::HostJava()));
    TestSupport::HostJava().CallStatic("standin.ThreadedAdSdk", "setLoadRefusal", "(Ljava/lang/String;)V",
                                       {std::string("Unit id invalide")});
    int ready = 0;
    provider->Initialize([&] { ++ready; });
    ASSERT_TRUE(StepUntil([&] {
        return ready == 1 && log.Contains(Engine::LogLevel::Warning, "[Regie] Video recompensee non chargee");
    })) << log.Dump();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "[Regie] Video recompensee non chargee : Unit id invalide"))
        << log.Dump();
    std::vector<RewardedOutcome> answers;
    provider->ShowRewarded([&](RewardedOutcome outcome) { answers.push_back(outcome); });
    EXPECT_EQ(answers, std::vector<RewardedOutcome>{RewardedOutcome::Unavailable});
}

TEST_F(JavaAds, OnThePhoneTheChooserTakesTheNetworkAndFallsBackWithoutAnSdk) {
    {
        Engine::GameObject& object = app.GetScene().CreateGameObject("[AdManager]");
        auto& manager = object.AddComponent<AdManager>();
        Bootstrap(object);
        app.Step(1.0 / 60.0);
        EXPECT_NE(dynamic_cast<AdNetworkProvider*>(manager.Provider()), nullptr);
        ASSERT_TRUE(StepUntil([&] { return manager.BannerHeightPixels() > 0.0f; })) << "ready, then its banner shown";
        object.Destroy();
        app.Step(1.0 / 60.0);
    }
    TearDown();  // no SDK installed behind our Java class
    Engine::Application next;
    Engine::GameObject& object = next.GetScene().CreateGameObject("[AdManager]");
    auto& manager = object.AddComponent<AdManager>();
    Bootstrap(object);
    next.Step(1.0 / 60.0);
    EXPECT_NE(dynamic_cast<NullAdProvider*>(manager.Provider()), nullptr) << "a development build";
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "[Ads] SDK de la regie indisponible")) << log.Dump();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Provider de developpement utilise.")) << log.Dump();
    object.Destroy();
    next.Step(1.0 / 60.0);

    // A release build has no development provider: nothing that pays without a video stands in.
    FallbackAds::useDevelopmentProvider = false;
    Engine::Application release;
    Engine::GameObject& shipped = release.GetScene().CreateGameObject("[AdManager]");
    auto& releaseManager = shipped.AddComponent<AdManager>();
    Bootstrap(shipped);
    release.Step(1.0 / 60.0);
    FallbackAds::useDevelopmentProvider = DevelopmentProviderBuilt;
    EXPECT_NE(dynamic_cast<NoAdsProvider*>(releaseManager.Provider()), nullptr);
    EXPECT_FALSE(releaseManager.OffersRewardedVideos());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Aucune publicite (build de production).")) << log.Dump();
    RewardedOutcome outcome = RewardedOutcome::Completed;
    releaseManager.ShowRewarded([&](RewardedOutcome answered) { outcome = answered; });
    EXPECT_EQ(outcome, RewardedOutcome::Unavailable);
}
