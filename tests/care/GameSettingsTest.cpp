// The player's wake hour: only an offered hour is kept, changes are announced once, the sleep
// service follows it, and the bootstrap carries it through the save file.
#include "CareScene.h"

#include <gtest/gtest.h>

namespace {

using namespace CareTests;
using Tovrelune::Gameplay::GameSettings;

TEST(GameSettings, AnHourThatIsNotOfferedReadsAsZeroAndOnlyRealChangesAreAnnounced) {
    Engine::Application app;
    GameSettings& settings = app.GetScene().CreateGameObject("Settings").AddComponent<GameSettings>();
    int changes = 0;
    const Engine::Subscription counting = settings.Changed.Subscribe([&] { ++changes; });

    settings.Load(8);
    settings.Load(8);  // a load always announces itself
    EXPECT_EQ(settings.WakeHour(), 8);
    EXPECT_EQ(changes, 2);
    settings.Load(9);
    EXPECT_EQ(settings.WakeHour(), 0);

    changes = 0;
    settings.SetWakeHour(7);
    settings.SetWakeHour(7);
    EXPECT_EQ(settings.WakeHour(), 7);
    EXPECT_EQ(changes, 1);
    settings.SetWakeHour(9);  // not offered: back to the balance's hour
    EXPECT_EQ(settings.WakeHour(), 0);
    settings.SetWakeHour(5);  // also 0: nothing changes
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(settings.WakeHourChoices(), (std::vector<std::int32_t>{6, 7, 8}));
}

class WakeHourTest : public CareScene {};

TEST_F(WakeHourTest, TheSleepServiceWakesAtTheChosenHourElseAtTheBalancesHour) {
    LaunchAndWait();
    settings->SetWakeHour(8);
    EXPECT_FLOAT_EQ(sleep->WakeHour(), 8.0f);
    settings->SetWakeHour(9);
    EXPECT_FLOAT_EQ(sleep->WakeHour(), content.config->wakeHour);
    sleep->settings = nullptr;
    settings->SetWakeHour(6);
    EXPECT_FLOAT_EQ(sleep->WakeHour(), content.config->wakeHour);
}

TEST_F(WakeHourTest, TheChosenHourIsSavedLoadedAndForgottenByAReset) {
    LaunchAndWait();
    settings->SetWakeHour(8);
    gameSave->WriteNow();
    EXPECT_EQ(OnDisk().wakeHour, 8);

    LaunchAndWait();
    EXPECT_EQ(settings->WakeHour(), 8);

    // An hour the options no longer offer falls back to the balance's.
    LaunchAndWait([this] { settings->wakeHourChoices = {6, 7}; });
    EXPECT_EQ(settings->WakeHour(), 0);

    LaunchAndWait();
    bootstrap->ResetGame();
    EXPECT_EQ(settings->WakeHour(), 0);
    EXPECT_EQ(OnDisk().wakeHour, 0);
}

}  // namespace
