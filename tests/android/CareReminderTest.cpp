// The care reminder: its moment is the creature model's own answer for the first need to turn
// critical, and on a phone it goes through our Java class to the alarm service on pause and is
// cancelled on return; off by the player's choice, and nothing at all on the desktop.
#include "support/AndroidDevice.h"

#include "app/GameAssets.h"
#include "base/RandomSource.h"
#include "core/creature/CreatureSimulation.h"
#include "core/creature/CriticalForecast.h"
#include "gameplay/CareReminder.h"
#include "gameplay/CreatureController.h"
#include "gameplay/services/GameSettings.h"

#include "engine/core/Application.h"
#include "engine/platform/LogCapture.h"
#include "engine/time/Clock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>

using namespace std::chrono_literals;
using Tovrelune::Core::Creature::CreatureSimulation;
using Tovrelune::Core::Creature::CreatureState;
using Tovrelune::Core::Creature::CriticalForecast;
using Tovrelune::Core::Creature::EvolutionStage;
using Tovrelune::Core::Creature::LifeStatus;
using Tovrelune::Core::Stats::CreatureConfigLookup;
using Tovrelune::Core::Stats::StatId;
using Hours = std::chrono::duration<double, std::ratio<3600>>;

namespace {

// Checks the care reminder from forecast to notification. A forecast is compared with the
// simulation run forward from the same state, so the two cannot drift apart unnoticed. A fixture
// then puts a hungry creature in a scene on an emulated device and follows the reminder through
// pause and resume, and the last tests call the Java receiver and activity directly. The device
// keeps a text log of the Android calls; a test empties it with TakeCalls before the act it
// checks, then compares what that act added. The assets are loaded on first use and shared from
// then on.
const Tovrelune::App::GameAssets& Assets() {
    static const Tovrelune::App::GameAssets assets = Tovrelune::App::GameAssets::Load();
    return assets;
}

// Stage, species and capacity are set before ApplyLimits, and the limits are applied before the
// loop, because each need is filled to the maximum that MaxFor gives at that point.
CreatureState Creature(EvolutionStage stage, float capacity, const CreatureConfigLookup& lookup) {
    CreatureState state;
    state.stage = stage;
    state.speciesId = "braise";
    state.nickname = "Câlin";
    state.genetics.capacity = capacity;
    state.ApplyLimits(lookup);
    for (const StatId id : {StatId::Satiety, StatId::Hygiene, StatId::Happiness, StatId::Energy, StatId::Health})
        state.Set(id, state.MaxFor(id));
    return state;
}

// The model run forward from `state` by `hours`, with draws of its own.
CreatureState After(const CreatureState& state, const CreatureConfigLookup& lookup, Hours hours) {
    // Working on a copy lets a caller run the same starting state forward several times, to
    // different moments. Each call also builds its own random source from the same value, so one
    // run takes no draws from another.
    CreatureState copy = state;
    Base::DefaultRandomSource random(99);
    CreatureSimulation::Advance(&copy, &lookup, Assets().content.evolutionTable.get(),
                                std::chrono::duration<double>(hours), random);
    return copy;
}

}  // namespace

TEST(CriticalForecast, TheMomentIsTheModelsOwnForEveryKindOfCreature) {
    const CreatureConfigLookup lookup(Assets().content.config.get());
    struct Case {
        const char* what;
        CreatureState state;
    };
    std::vector<Case> cases;
    cases.push_back({"a full baby", Creature(EvolutionStage::Baby, 1.0f, lookup)});
    cases.push_back({"a first creature's small needs", Creature(EvolutionStage::Baby, 0.35f, lookup)});
    // Full except for satiety, which stands 3 points above its critical level, so hunger has to be
    // the need that comes first.
    CreatureState hungry = Creature(EvolutionStage::Child, 0.8f, lookup);
    hungry.Set(StatId::Satiety, hungry.CriticalFor(StatId::Satiety) + 3.0f);
    cases.push_back({"a child close to hunger", hungry});
    // Two needs are lowered here to test the choice between them: hygiene is 1 point above
    // critical and satiety 30 points, so the answer must be hygiene.
    CreatureState dirty = Creature(EvolutionStage::Teen, 0.8f, lookup);
    dirty.Set(StatId::Hygiene, dirty.CriticalFor(StatId::Hygiene) + 1.0f);
    dirty.Set(StatId::Satiety, dirty.CriticalFor(StatId::Satiety) + 30.0f);
    cases.push_back({"a teen soon dirty", dirty});
    CreatureState sleeper = Creature(EvolutionStage::Adult, 1.0f, lookup);
    // The sleep fields are set together, with 8 hours left, so that the forecast is also held to
    // the model for a creature that starts out asleep.
    sleeper.asleep = true;
    sleeper.sleepHoursRemaining = 8.0f;
    sleeper.sleepEnergyRate = 6.0f;
    cases.push_back({"an adult asleep for the night", sleeper});

    for (const Case& c : cases) {
        const auto forecast =
            CriticalForecast::FirstCriticalNeed(c.state, lookup, Assets().content.evolutionTable.get(), Hours(72.0));
        // The lines below dereference the forecast, so a case without one has to stop the test
        // here.
        ASSERT_TRUE(forecast.has_value()) << c.what;
        EXPECT_GT(forecast->after.count(), 0.0) << c.what;
        // At the moment given, the model has that need critical; two minutes earlier, no need yet.
        EXPECT_EQ(CriticalForecast::CriticalNeed(After(c.state, lookup, forecast->after), lookup), forecast->need)
            << c.what;
        // With the check above, this brackets the answer to within two minutes, 2.0 / 60.0 of an
        // hour. A forecast that comes too early finds no critical need above; one that comes more
        // than two minutes late finds a need already critical here.
        EXPECT_FALSE(
            CriticalForecast::CriticalNeed(After(c.state, lookup, forecast->after - Hours(2.0 / 60.0)), lookup))
            << c.what << " at " << forecast->after.count() << " h";
    }
    // The loop only shows that forecast and model agree. These two lines pin down which need is
    // expected, and show that the forecast also works without an evolution table.
    EXPECT_EQ(CriticalForecast::FirstCriticalNeed(hungry, lookup, nullptr, Hours(72.0))->need, StatId::Satiety);
    EXPECT_EQ(CriticalForecast::FirstCriticalNeed(dirty, lookup, nullptr, Hours(72.0))->need, StatId::Hygiene);

    // The forecast looks for a need that turns critical later. With energy at zero from the start
    // there is no such moment to announce, so the result is empty.
    CreatureState already = Creature(EvolutionStage::Baby, 1.0f, lookup);
    already.Set(StatId::Energy, 0.0f);
    EXPECT_FALSE(CriticalForecast::FirstCriticalNeed(already, lookup, nullptr, Hours(72.0))) << "already critical";
    CreatureState gone = Creature(EvolutionStage::Baby, 1.0f, lookup);
    gone.status = LifeStatus::Gone;
    EXPECT_FALSE(CriticalForecast::FirstCriticalNeed(gone, lookup, nullptr, Hours(72.0)));
    // A full baby does get an answer within 72 hours in the loop above; with a horizon of 0.1
    // hour, six minutes, the same kind of creature gets none.
    EXPECT_FALSE(
        CriticalForecast::FirstCriticalNeed(Creature(EvolutionStage::Baby, 1.0f, lookup), lookup, nullptr, Hours(0.1)))
        << "beyond the horizon";
}

namespace {

// The device is declared before the application, so it exists first and is destroyed last, after
// the components that call into it. The three pointers own nothing: they point to components of
// the scene's "Game" object and are null until SetUp has run.
struct Reminder : ::testing::Test {
    TestSupport::AndroidDevice android;
    Engine::Application app;
    Engine::LogCapture log{false};
    Tovrelune::Gameplay::CreatureController* controller = nullptr;
    Tovrelune::Gameplay::GameSettings* settings = nullptr;
    Tovrelune::Gameplay::CareReminder* reminder = nullptr;
    const std::chrono::system_clock::time_point now = std::chrono::sys_days{std::chrono::year{2027} / 3 / 10} + 20h;

    void SetUp() override {
        // The device's clock is set before anything else, so the whole test runs from a known
        // moment, 20:00 UTC on 10 March 2027.
        android.device.SetDeviceUtcNow(now);
        Engine::GameObject& game = app.GetScene().CreateGameObject("Game");
        controller = &game.AddComponent<Tovrelune::Gameplay::CreatureController>();
        controller->config = Assets().content.config;
        controller->evolutionTable = Assets().content.evolutionTable;
        settings = &game.AddComponent<Tovrelune::Gameplay::GameSettings>();
        reminder = &game.AddComponent<Tovrelune::Gameplay::CareReminder>();
        // The reminder gets its creature, settings and Java access before the first frame is
        // stepped.
        reminder->creature = *controller;
        reminder->settings = *settings;
        reminder->java = &TestSupport::HostJava();
        app.Step(1.0 / 60.0);
        const CreatureConfigLookup lookup(Assets().content.config.get());
        CreatureState hungry = Creature(EvolutionStage::Child, 0.8f, lookup);
        // The same hungry child as in the forecast test, 3 points above critical satiety, so the
        // reminder's text must speak of hunger.
        hungry.Set(StatId::Satiety, hungry.CriticalFor(StatId::Satiety) + 3.0f);
        controller->Initialize(hungry);
        // Drops the calls made while setting up, so that each test starts from an empty log.
        android.TakeCalls();
    }
};

}  // namespace

TEST_F(Reminder, GoingToTheBackgroundSchedulesItThroughTheAlarmServiceAndComingBackCancelsIt) {
    // Computed before the pause from the controller's live state, with the tests' usual 72-hour
    // horizon, to have an independent value to compare the reminder with.
    const auto forecast = CriticalForecast::FirstCriticalNeed(*controller->State(), *controller->Lookup(),
                                                              controller->evolutionTable.get(), Hours(72.0));
    ASSERT_TRUE(forecast);
    app.Pause();
    ASSERT_TRUE(reminder->Scheduled().has_value());
    // The forecast counts hours as a double, and the cast cuts them to the system clock's ticks.
    // The exact comparison below needs the same cut on both sides, and a clock that reads the same
    // here as during the pause.
    const auto expected =
        Engine::Clock::UtcNow() + std::chrono::duration_cast<std::chrono::system_clock::duration>(forecast->after);
    EXPECT_EQ(*reminder->Scheduled(), expected);
    // The alarm service takes its moment as whole milliseconds since the epoch, so the expected
    // text is built from the same value.
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(expected.time_since_epoch()).count();
    // The whole log is compared, so a call that is added, missing or out of order fails the test,
    // not just a wrong moment or text.
    EXPECT_EQ(android.TakeCalls(),
              "getSystemService(alarm)\n"
              "new Intent(Context, fr.tovrelune.android.CareReminderReceiver)\n"
              "putExtra(fr.tovrelune.android.TITLE, Tovrelune)\n"
              "putExtra(fr.tovrelune.android.TEXT, Câlin a faim.)\n"
              "AlarmManager.set(0, " +
                  std::to_string(millis) +
                  ", PendingIntent{broadcast 4217 Intent{fr.tovrelune.android.CareReminderReceiver "
                  "fr.tovrelune.android.TEXT=Câlin a faim. fr.tovrelune.android.TITLE=Tovrelune} flags=201326592})");

    app.Resume();
    EXPECT_FALSE(reminder->Scheduled().has_value());
    // The intent used to cancel carries no title or text. Android leaves extras out when it
    // matches pending intents, so the same receiver class and the same number 4217 are what tie it
    // to the alarm set above; changing either on one side only would leave the alarm standing.
    // Notification 1, the number the receiver shows its notification under, is taken down as well.
    EXPECT_EQ(android.TakeCalls(),
              "getSystemService(alarm)\n"
              "new Intent(Context, fr.tovrelune.android.CareReminderReceiver)\n"
              "AlarmManager.cancel(PendingIntent{broadcast 4217 Intent{fr.tovrelune.android.CareReminderReceiver} "
              "flags=201326592})\n"
              "getSystemService(notification)\n"
              "NotificationManager.cancel(1)");
    // After a full pause and resume, no Java reference may still be held, or each trip to the
    // background would add more.
    EXPECT_EQ(android.HeldReferences(), 0);
}

TEST_F(Reminder, SwitchedOffOrOnTheDesktopNothingIsScheduled) {
    settings->SetCareReminder(false);
    app.Pause();
    EXPECT_FALSE(reminder->Scheduled().has_value());
    // Only the setting of an alarm is ruled out here; other calls during the pause are allowed.
    EXPECT_THAT(android.TakeCalls(), ::testing::Not(::testing::HasSubstr("AlarmManager.set")));
    app.Resume();

    // The option goes back on first, so that in this second half only the missing Java access can
    // keep the reminder from being scheduled.
    settings->SetCareReminder(true);
    reminder->java = nullptr;  // the desktop
    // Empties the log of the first half and its resume, so the last check covers this pause and
    // resume alone.
    android.TakeCalls();
    app.Pause();
    app.Resume();
    EXPECT_FALSE(reminder->Scheduled().has_value());
    EXPECT_EQ(android.TakeCalls(), "");
}

TEST(CareReminderText, NamesTheCreatureAndItsNeed) {
    EXPECT_EQ(Tovrelune::Gameplay::CareReminder::Text("Câlin", StatId::Satiety), "Câlin a faim.");
    // A name made only of spaces counts as no name, just like an empty one: both sentences begin
    // with "Elle" instead.
    EXPECT_EQ(Tovrelune::Gameplay::CareReminder::Text("  ", StatId::Hygiene), "Elle a besoin d’un bain.");
    EXPECT_EQ(Tovrelune::Gameplay::CareReminder::Text("", StatId::Happiness), "Elle s’ennuie de toi.");
    EXPECT_EQ(Tovrelune::Gameplay::CareReminder::Text("Pépite", StatId::Energy), "Pépite tombe de fatigue.");
}

TEST(CareReminderReceiver, ShowsTheNotificationOnItsChannelAndOpensTheGameWhenTapped) {
    // The two cases sit on either side of API level 26, where Android introduced notification
    // channels: 26 must create the channel and name it in the notification, 25 must do neither.
    // The remaining calls are the same.
    const struct {
        int sdk;
        const char* calls;
    } cases[] = {
        {26,
         "getSystemService(notification)\n"
         "createNotificationChannel(soins, Soins de la créature, 3, Un rappel quand ta créature a besoin de toi.)\n"
         "getPackageManager()\ngetPackageName()\nnew Intent(android.intent.action.MAIN)\n"
         "notify(1, Notification{canal soins, icône 2131230721, Tovrelune, Câlin a faim., auto, "
         "PendingIntent{activity 0 Intent{android.intent.action.MAIN} flags=67108864}})"},
        {25,
         "getSystemService(notification)\n"
         "getPackageManager()\ngetPackageName()\nnew Intent(android.intent.action.MAIN)\n"
         "notify(1, Notification{sans canal, icône 2131230721, Tovrelune, Câlin a faim., auto, "
         "PendingIntent{activity 0 Intent{android.intent.action.MAIN} flags=67108864}})"},
    };
    for (const auto& c : cases) {
        // A fresh device for each case keeps the API level and log of one from reaching the next.
        // Declared first, it also outlives the Java objects made below.
        TestSupport::AndroidDevice android;
        android.SetSdkInt(c.sdk);
        auto& java = TestSupport::HostJava();
        const Engine::JavaObject activity = java.CurrentActivity();
        const Engine::JavaObject intent =
            java.NewObject("android.content.Intent", "(Ljava/lang/String;)V", {std::string("alarme")});
        // The extras are put in by hand under the same keys the reminder uses when it schedules,
        // since the receiver reads its title and text from the intent.
        java.Call(intent.Id(), "putExtra", "(Ljava/lang/String;Ljava/lang/String;)Landroid/content/Intent;",
                  {std::string("fr.tovrelune.android.TITLE"), std::string("Tovrelune")});
        java.Call(intent.Id(), "putExtra", "(Ljava/lang/String;Ljava/lang/String;)Landroid/content/Intent;",
                  {std::string("fr.tovrelune.android.TEXT"), std::string("Câlin a faim.")});
        const Engine::JavaObject receiver = java.NewObject("fr.tovrelune.android.CareReminderReceiver", "()V", {});
        // Building the intent and the receiver is not under test, so its calls are dropped before
        // onReceive runs.
        android.TakeCalls();
        java.Call(receiver.Id(), "onReceive", "(Landroid/content/Context;Landroid/content/Intent;)V",
                  {activity.Id(), intent.Id()});
        EXPECT_EQ(android.TakeCalls(), c.calls) << c.sdk;
    }
}

// From API level 33 a notification needs the player's leave: the activity asks for it when it
// starts, unless already granted; earlier systems grant it with the installation.
TEST(CareReminderPermission, TheActivityAsksForNotificationsFromApiLevel33UnlessGranted) {
    // The cases separate the two conditions: 33 without leave asks, 34 with leave does not, and 32
    // does not ask even though nothing was granted.
    const struct {
        int sdk;
        bool granted;
        const char* calls;
    } cases[] = {
        {33, false, "requestPermissions(android.permission.POST_NOTIFICATIONS, 4218)"},
        {34, true, ""},
        {32, false, ""},
    };
    for (const auto& c : cases) {
        TestSupport::AndroidDevice android;
        android.SetSdkInt(c.sdk);
        auto& java = TestSupport::HostJava();
        if (c.granted) {
            // The leave has to be granted before onCreate runs, because that is where the activity
            // decides whether to ask.
            java.CallStatic("standin.Device", "grantPermission", "(Ljava/lang/String;)V",
                            {std::string("android.permission.POST_NOTIFICATIONS")});
        }
        const Engine::JavaObject activity = java.NewObject("fr.tovrelune.android.TovreluneActivity", "()V", {});
        android.TakeCalls();
        // A null bundle is what Android passes when an activity starts with no saved state.
        java.Call(activity.Id(), "onCreate", "(Landroid/os/Bundle;)V", {Engine::JavaObjectId::Null});
        EXPECT_EQ(android.TakeCalls(), c.calls) << c.sdk;
    }
}
