// A night in the assembled game on untrusted device time: the absence is credited at most four
// hours, yet the creature wakes at its hour by the local clock, in the catch-up of a start as in
// a game left open.
#include "AssembledGame.h"

#include "gameplay/services/GameSettings.h"
#include "gameplay/services/SleepService.h"

namespace PlaythroughTests {
namespace {

using Tovrelune::Core::Stats::StatId;

// 10 March 2027 in Paris (an hour ahead of UTC in winter).
std::chrono::system_clock::time_point ParisTime(int day, int hour, int minute, int second = 0) {
    return std::chrono::sys_days{std::chrono::year{2027} / 3 / day} + std::chrono::hours{hour - 1} +
           std::chrono::minutes{minute} + std::chrono::seconds{second};
}

class Night : public AssembledGame {
protected:
    // To bed at 22:35 with the wake hour set to 8, then the game quits.
    void GoToBed() {
        device.SetUtcOffset(std::chrono::minutes{60});
        device.SetDeviceUtcNow(ParisTime(10, 22, 35));
        SaveBaby(ParisTime(10, 22, 35), [](auto& state) { state.Set(StatId::Energy, 10.0f); });
        LaunchAndWait();
        PassTitle();
        settings->SetWakeHour(8);
        sleep->ConfirmNight(false);
        ASSERT_TRUE(controller->State()->IsNightSleep());
        EXPECT_NEAR(controller->State()->sleepHoursRemaining, 9.0f + 25.0f / 60.0f, 0.01f);
        gameSave->WriteNow();
        app.reset();
    }

    void ComeBackAt(std::chrono::system_clock::time_point when) {
        device.SetDeviceUtcNow(when);
        LaunchAndWait();
    }
};

TEST_F(Night, ThePetWakesAtItsHourWhateverTheCappedAbsenceCredited) {
    GoToBed();
    ComeBackAt(ParisTime(11, 8, 5));
    ASSERT_EQ(bootstrap->LastOffline().Elapsed(), std::chrono::hours{4}) << "an untrusted absence counts 4 hours";
    const auto& state = *controller->State();
    EXPECT_FALSE(state.asleep);
    EXPECT_TRUE(bootstrap->LastReport().WokeUp);
    // The capped hours stay capped: four hours of a 9 h 25 refill, not a full night's energy.
    EXPECT_LT(state.Get(StatId::Energy), state.FullFor(StatId::Energy) * 0.75f);
    EXPECT_EQ(controller->Evaluate(content.Action("laver").get()), Tovrelune::Gameplay::CareRefusal::None);
    PassTitle();
    Frames(1.0);
    gameSave->WriteNow();
    EXPECT_FALSE(OnDisk().creature->asleep) << "and it stays awake";
}

TEST_F(Night, BeforeItsHourItSleepsOnAndWakesAtTheHourInAGameLeftOpen) {
    GoToBed();
    ComeBackAt(ParisTime(11, 7, 59, 30));
    ASSERT_TRUE(controller->State()->IsNightSleep()) << "not a minute early";
    Frames(40.0, 0.25);
    EXPECT_FALSE(controller->State()->asleep);
}

}  // namespace
}  // namespace PlaythroughTests
