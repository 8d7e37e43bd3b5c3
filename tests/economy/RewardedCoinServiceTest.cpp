// Rewarded coins: a fixed sum per video watched to the end, a quota per local calendar day that
// renews at local midnight, and every payment on disk before the change is announced.
#include "EconomyScene.h"

#include "foundations/clock/GameClock.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace Tovrelune::Gameplay;
using namespace std::chrono_literals;

namespace {

// Runs the paid-video service against a device clock the tests can set, and compares the outcomes
// with the wallet, the daily count and the save. Request gathers the answers in the order they
// come, and Wait moves the clock by stepping frames, which is how the midnight tests cross into a
// new day. The development ad completes within the call, while the fake network leaves the video
// open until FinishVideo. Figures follow from a cap of 5 videos a day and 5 coins for each.
struct RewardedCoins : EconomyTests::EconomyScene {
    std::vector<RewardedOutcome> outcomes;

    void Request() {
        rewarded->Request([this](RewardedOutcome outcome) { outcomes.push_back(outcome); });
    }
    // Lets real time pass with frames, so the device clock moves on.
    void Wait(double seconds) { app->StepFor(seconds, 1.0); }
};

}  // namespace

// The key follows the device's UTC offset, so one instant can belong to two different days.
TEST(RewardedDayKey, IsTheDevicesLocalDateInWesternDigits) {
    Engine::Headless::TestEnvironment device;
    const auto lateEvening = std::chrono::sys_days{std::chrono::year{2027} / 3 / 9} + 23h + 30min;
    EXPECT_EQ(RewardedCoinService::DayKey(lateEvening), "2027-03-09");
    // 23:30 UTC on 9 March plus one hour is 00:30 on the 10th.
    device.SetUtcOffset(60min);  // Paris in winter: already past midnight
    EXPECT_EQ(RewardedCoinService::DayKey(lateEvening), "2027-03-10");
    device.SetUtcOffset(-10h);
    // A negative offset can step back over a year: 05:00 on 1 January less ten hours is 19:00 on
    // 31 December 2026.
    EXPECT_EQ(RewardedCoinService::DayKey(std::chrono::sys_days{std::chrono::year{2027} / 1 / 1} + 5h), "2026-12-31");
}

TEST_F(RewardedCoins, TheSixthVideoOfADayIsRefusedWithoutAskingForIt) {
    LaunchAndWait();
    const std::int32_t coins = wallet->Coins();
    // Each request is complete when it returns, so the next one never meets a pending one.
    for (int i = 0; i < 5; ++i) Request();
    EXPECT_EQ(outcomes, std::vector<RewardedOutcome>(5, RewardedOutcome::Completed));
    // Five videos at 5 coins each make 25.
    EXPECT_EQ(wallet->Coins(), coins + 25);
    EXPECT_EQ(rewarded->RemainingToday(), 0);
    EXPECT_FALSE(rewarded->IsAvailable());

    Request();
    EXPECT_EQ(outcomes.back(), RewardedOutcome::Unavailable);
    // Still five log lines after six requests: the last was refused by the quota before it reached
    // the ad manager.
    EXPECT_EQ(log.CountContaining("[Ads] (dev) rewarded"), 5u);
    EXPECT_EQ(wallet->Coins(), coins + 25);
    EXPECT_EQ(rewarded->WatchedToday(), 5);
}

TEST_F(RewardedCoins, ACompletedVideoPaysItsCoinsAndAsksForASaveBeforeChangedIsRaised) {
    LaunchAndWait();
    const std::int32_t coins = wallet->Coins();
    std::vector<std::string> changes;
    auto watching = rewarded->Changed.Subscribe([&] {
        // The text is built at the moment of the change, so it records what had already happened
        // by then and not the final state.
        changes.push_back("watched " + std::to_string(rewarded->SaveWatched()) +
                          (gameSave->Requested() ? ", save asked" : ""));
    });
    Request();
    EXPECT_EQ(outcomes, std::vector{RewardedOutcome::Completed});
    // The request shows the pending offer first, then the paid video, its save already asked for.
    EXPECT_EQ(changes, (std::vector<std::string>{"watched 0", "watched 1, save asked"}));
    EXPECT_FALSE(SaveExists());
    app->Step(1.0 / 60.0);  // written at the end of the frame
    EXPECT_EQ(OnDisk().rewardedWatchedToday, 1);
    EXPECT_EQ(OnDisk().softCurrency, coins + 5);
    EXPECT_EQ(OnDisk().rewardedDay, "2027-03-10");
}

// The refusal must leave the first request intact: its video still ends, pays once and counts
// once.
TEST_F(RewardedCoins, ARequestWhileAnotherIsPendingIsRefusedAndTheFirstRunsOn) {
    LaunchAndWait();
    UseFakeNetwork();
    const std::int32_t coins = wallet->Coins();
    Request();
    EXPECT_TRUE(rewarded->IsPending());
    EXPECT_FALSE(rewarded->IsAvailable());
    Request();
    EXPECT_EQ(outcomes, std::vector{RewardedOutcome::Unavailable});
    EXPECT_EQ(network->rewardedShown, 1);

    network->FinishVideo(RewardedOutcome::Completed);
    // The refused second request is answered at once, so its outcome comes before the first one's.
    EXPECT_EQ(outcomes, (std::vector{RewardedOutcome::Unavailable, RewardedOutcome::Completed}));
    EXPECT_EQ(wallet->Coins(), coins + 5);
    EXPECT_EQ(rewarded->WatchedToday(), 1);
    // One video of five is used, so the offer returns as soon as the request is over.
    EXPECT_TRUE(rewarded->IsAvailable());
}

// Only a completed video uses up quota, pays or asks for a save.
TEST_F(RewardedCoins, AnInterruptedOrMissingVideoCostsNothingAndPaysNothing) {
    LaunchAndWait();
    UseFakeNetwork();
    const std::int32_t coins = wallet->Coins();
    int changes = 0;
    auto watching = rewarded->Changed.Subscribe([&] { ++changes; });
    Request();
    network->FinishVideo(RewardedOutcome::Skipped);
    // Changed after the first video has ended, so only the second request finds nothing to show.
    network->rewardedReady = false;
    Request();  // the manager answers Unavailable at once
    EXPECT_EQ(outcomes, (std::vector{RewardedOutcome::Skipped, RewardedOutcome::Unavailable}));
    // Two requests with two changes each give 4, even though the second one never shows a video.
    EXPECT_EQ(changes, 4) << "each request shows its pending offer, then its end";
    EXPECT_EQ(rewarded->WatchedToday(), 0);
    EXPECT_EQ(wallet->Coins(), coins);
    EXPECT_FALSE(SaveExists());
}

// A saved count is taken only when its day is exactly today's key. Another day, an empty one or
// another date format gives 0, and so does a negative count even under today's date.
TEST_F(RewardedCoins, ALoadedCountHoldsForItsOwnDayOnly) {
    LaunchAndWait();
    struct Case {
        std::int32_t watched;
        const char* day;
        std::int32_t expected;
    };
    const Case cases[] = {
        {3, "2027-03-10", 3},  // today
        {3, "2027-03-09", 0},  // yesterday
        {3, "", 0},
        {3, "10/03/2027", 0},  // malformed
        {-4, "2027-03-10", 0},
    };
    for (const Case& c : cases) {
        rewarded->Load(c.watched, c.day);
        EXPECT_EQ(rewarded->SaveWatched(), c.expected) << c.day;
        // Whatever day was loaded, the service reports today, so the next save carries a count and
        // a day that belong together.
        EXPECT_EQ(rewarded->SaveDay(), "2027-03-10") << c.day;
        // A count of 3 leaves 2 videos; a dropped count leaves all 5.
        EXPECT_EQ(rewarded->RemainingToday(), 5 - c.expected) << c.day;
    }
}

TEST_F(RewardedCoins, TheQuotaRenewsAtLocalMidnight) {
    // 22:59:30 UTC is 23:59:30 in Paris.
    device.SetUtcOffset(60min);
    device.SetDeviceUtcNow(std::chrono::sys_days{std::chrono::year{2027} / 3 / 10} + 22h + 59min + 30s);
    LaunchAndWait();
    // The quota is used up for 10 March, so only a change of day can bring the offer back.
    rewarded->Load(5, "2027-03-10");
    EXPECT_FALSE(rewarded->IsAvailable());
    // Sixty seconds take local time from 23:59:30 to 00:00:30 on 11 March.
    Wait(60.0);
    EXPECT_TRUE(rewarded->IsAvailable());
    // Nothing was loaded again: the running service noticed the new day by itself.
    EXPECT_EQ(rewarded->RemainingToday(), 5);
    EXPECT_EQ(rewarded->SaveDay(), "2027-03-11");
}

// The day is read when the video ends. Four were watched on the 10th, yet the count becomes 1 for
// the 11th and not 5 for the 10th.
TEST_F(RewardedCoins, AVideoEndingAfterMidnightCountsForTheNewDay) {
    device.SetUtcOffset(60min);
    device.SetDeviceUtcNow(std::chrono::sys_days{std::chrono::year{2027} / 3 / 10} + 22h + 59min);
    LaunchAndWait();
    UseFakeNetwork();
    rewarded->Load(4, "2027-03-10");
    Request();
    // The video is still open while local time goes from 23:59 to 00:01.
    Wait(120.0);
    network->FinishVideo(RewardedOutcome::Completed);
    EXPECT_EQ(rewarded->SaveDay(), "2027-03-11");
    EXPECT_EQ(rewarded->WatchedToday(), 1);
    app->Step(1.0 / 60.0);
    EXPECT_EQ(OnDisk().rewardedDay, "2027-03-11");
}

TEST_F(RewardedCoins, TheTrustedClockDecidesTheDay) {
    struct FixedTime : Tovrelune::Foundations::Clock::ITimeProvider {
        // Nine in the morning UTC stays on 1 June for offsets down to nine hours behind, so the
        // zone does not blur the result.
        TimePoint UtcNow() const override { return std::chrono::sys_days{std::chrono::year{2027} / 6 / 1} + 9h; }
        bool IsTrusted() const override { return true; }
    };
    LaunchAndWait();
    Tovrelune::Foundations::Clock::GameClock::Instance()->OverrideProvider(std::make_shared<FixedTime>());
    EXPECT_EQ(RewardedCoinService::TodayKey(), "2027-06-01") << "the device still says 10 March";
}

TEST_F(RewardedCoins, ADailyCapOfZeroSwitchesTheOfferOff) {
    LaunchAndWait();
    UseFakeNetwork();
    // The cap is changed on the running service and applies at the next question, with no reload.
    rewarded->dailyCap = 0;
    EXPECT_FALSE(rewarded->IsAvailable());
    EXPECT_EQ(rewarded->RemainingToday(), 0);
    Request();
    EXPECT_EQ(outcomes, std::vector{RewardedOutcome::Unavailable});
    EXPECT_EQ(network->rewardedShown, 0);
}

TEST_F(RewardedCoins, WithoutAnAdManagerNothingIsPaidAndItIsWarned) {
    LaunchAndWait(false);
    const std::int32_t coins = wallet->Coins();
    int changes = 0;
    auto watching = rewarded->Changed.Subscribe([&] { ++changes; });
    Request();
    EXPECT_EQ(outcomes, std::vector{RewardedOutcome::Unavailable});
    // The pending offer is announced and then its end, even with no ad manager to ask.
    EXPECT_EQ(changes, 2);
    // A pending request left behind here would block every later one.
    EXPECT_FALSE(rewarded->IsPending());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "[Pieces] Aucun AdManager : aucune recompense accordee."));
    EXPECT_EQ(wallet->Coins(), coins);
}

// No frame is stepped between the requests and Quit, so the save they asked for has to reach the
// disk as the game quits.
TEST_F(RewardedCoins, TheCountAndItsDaySurviveARestart) {
    LaunchAndWait();
    Request();
    Request();
    app->Quit();
    LaunchAndWait();
    EXPECT_EQ(rewarded->WatchedToday(), 2);
    EXPECT_EQ(rewarded->RemainingToday(), 3);
}
