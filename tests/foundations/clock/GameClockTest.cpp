// The game clock against a loopback time server: trusted answers, every failure, a server too slow
// for the start-up wait, re-synchronisation after a pause, and the single instance.
#include "tools/loopback/ClosedPort.h"
#include "LoopbackServer.h"

#include "foundations/clock/GameClock.h"

#include "engine/backend/headless/TestEnvironment.h"
#include "engine/core/Application.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/LogCapture.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"

#include <gmock/gmock.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

using namespace Tovrelune::Foundations::Clock;
using namespace std::chrono;
using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The same instant as ServerDate, to the second. The two must change together, since tests compare
// the synced clock with this one exactly.
const system_clock::time_point ServerNow = sys_days{year{2026} / 12 / 22} + 10h + 7min;
constexpr const char* ServerDate = "Tue, 22 Dec 2026 10:07:00 GMT";
// Prefix, failure reason and suffix join into one whole log line. The leading "W " is not logged:
// Said() adds it from the level.
constexpr const char* FailurePrefix = "W [ServerTime] Synchro impossible (";
constexpr const char* FailureSuffix = "). Passage en mode non fiable, progression hors-ligne bridee.";
constexpr const char* UnreadableDate = "W [ServerTime] En-tete Date absent ou illisible.";
constexpr const char* SlowSync = "W [GameClock] Synchro trop lente, resolution en mode non fiable.";

using Tovrelune::Tools::ClosedPort;

// Stands in for the bootstrap: waits for the first sync as start-up does.
class StartUpWaiter : public Engine::Component {
public:
    bool finished = false;
    // The flag is set only once the awaited wait has ended, so a test can tell a suspended routine
    // from a finished one.
    Engine::Routine Wait() {
        co_await GameClock::Instance()->WaitForInitialSync();
        finished = true;
    }
};

// The fields stay open to change after the clock has been given the provider: a test keeps its own
// pointer and withdraws trust midway.
class FixedTime final : public ITimeProvider {
public:
    TimePoint now;
    bool trusted = true;
    TimePoint UtcNow() const override { return now; }
    bool IsTrusted() const override { return trusted; }
};

// The server answers over real sockets on threads of its own, while the application moves only
// when a test steps it. Two times therefore run side by side: the wall clock, which the network
// follows, and the engine's, which is the sum of the steps.
class GameClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& server = _loopback.server;
        server.Get("/probe", [this](const httplib::Request&, httplib::Response& response) {
            // The flag is not reset here, so every probe fails until the test clears it.
            if (_failNext) {
                response.status = 503;
                return;
            }
            response.status = 204;
            response.set_header("Date", ServerDate);
        });
        server.Get("/nodate", [](const httplib::Request&, httplib::Response& response) { response.status = 204; });
        server.Get("/emptydate", [](const httplib::Request&, httplib::Response& response) {
            response.status = 204;
            response.set_header("Date", "");
        });
        server.Get("/garbled", [](const httplib::Request&, httplib::Response& response) {
            response.status = 204;
            response.set_header("Date", "mardi 22 decembre, vers 10 h");
        });
        // Holds the request open until released, then gives a good answer, so that a probe can
        // succeed long after the start-up wait has given up.
        server.Get("/hang", [this](const httplib::Request&, httplib::Response& response) {
            while (!_releaseHanging) std::this_thread::sleep_for(5ms);
            response.status = 204;
            response.set_header("Date", ServerDate);
        });
        // Up to 800 sleeps of 10 ms make 8 s, well past the five-second timeout of a probe. The
        // stop flag cuts the sleep short so that the end of a test need not wait for it.
        server.Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
            for (int i = 0; i < 800 && !_stopping; ++i) std::this_thread::sleep_for(10ms);
            response.status = 204;
        });
        _loopback.Run();
        // The drift message is compared as text, and its "7,0" needs the decimal comma.
        _device.UseFrenchNumbers();
        // The device runs 7 minutes behind the server.
        _device.SetDeviceUtcNow(ServerNow - 7min);
    }
    // The flags go up before the members are destroyed, so handlers still looping can return. The
    // settings are static and would otherwise carry this test's address into the next one.
    void TearDown() override {
        _stopping = true;
        _releaseHanging = true;
        ServerTimeProvider::SetSettings({});
    }

    // Makes the clock probe `path` (a loopback path, or a whole address).
    GameClock& StartClock(const std::string& path) {
        // The address is set before Ensure creates the clock. Text that starts with "http" is
        // taken as a whole address; anything else is a path on the loopback server.
        ServerTimeProvider::SetSettings({path.rfind("http", 0) == 0 ? path : _loopback.Url(path)});
        _app.Start();
        return GameClock::Ensure();
    }
    // Steps frames (the network is real, so with a little sleep) until `done` or a few seconds pass.
    template <class Predicate>
    void StepUntil(Predicate done, milliseconds limit = 8s) {
        // The limit is wall time, because each step adds a sixtieth of a second to the engine's
        // time however long it really took.
        const auto deadline = steady_clock::now() + limit;
        while (!done() && steady_clock::now() < deadline) {
            _app.Step(1.0 / 60.0);
            std::this_thread::sleep_for(1ms);
        }
        // A failed ASSERT leaves only this function, so the calling test still runs its remaining
        // lines.
        ASSERT_TRUE(done()) << "still waiting after " << limit.count() << " ms";
    }
    // Puts the level and text in one string, so that a single ElementsAre checks severity,
    // wording, order and the absence of other lines. Any level other than info or warning counts
    // as "E ".
    std::vector<std::string> Said() const {
        std::vector<std::string> lines;
        for (const auto& line : _log.Lines()) {
            const char* level = line.level == Engine::LogLevel::Info      ? "I "
                                : line.level == Engine::LogLevel::Warning ? "W "
                                                                          : "E ";
            lines.push_back(level + line.text);
        }
        return lines;
    }

    // Members are built in this order and destroyed in reverse, so the device, the server and the
    // log capture exist before the application and outlive it.
    Engine::Headless::TestEnvironment _device;
    EngineTests::LoopbackServer _loopback;
    Engine::LogCapture _log{false};
    Engine::Application _app;
    // Atomic because the test thread writes these flags while the server's threads read them.
    std::atomic<bool> _failNext{false};
    std::atomic<bool> _releaseHanging{false};
    std::atomic<bool> _stopping{false};
};

}  // namespace

TEST_F(GameClockTest, ATrustedProbeFollowsTheServerAndLogsTheDeviceDrift) {
    GameClock& clock = StartClock("/probe");
    EXPECT_FALSE(clock.SyncAttempted());
    StepUntil([&] { return clock.SyncAttempted(); });
    // Taken before any further step, so the clock still stands exactly on the server's time and
    // the elapsed time below counts from the sync.
    const double syncedAt = Engine::Time::RealTimeSinceStartup();

    ASSERT_TRUE(clock.IsTrusted());
    EXPECT_EQ(clock.UtcNow(), ServerNow);
    // The Date header has whole seconds; the device moved on by a few frames since it was set.
    const double offsetMinutes = duration<double, std::ratio<60>>(clock.ServerProvider().Offset()).count();
    // The offset is server minus device, hence positive for a device that is behind. The tolerance
    // of 0.05 minutes is 3 s, room for about 180 frames before the answer came.
    EXPECT_NEAR(offsetMinutes, 7.0, 0.05);
    EXPECT_THAT(Said(), ElementsAre("I [ServerTime] Horloge device decalee de 7,0 min. Correction appliquee."));

    // Real time drives the trusted clock; moving the device's date changes nothing.
    _app.StepFor(10.0, 0.5);
    // A jump of two days on the device would show at once if the trusted clock read the device's
    // date rather than real time since the sync.
    _device.SetDeviceUtcNow(ServerNow + 48h);
    const auto elapsed = duration<double>(Engine::Time::RealTimeSinceStartup() - syncedAt);
    EXPECT_NEAR(duration<double>(clock.UtcNow() - ServerNow).count(), elapsed.count(), 1e-6);
    EXPECT_NEAR(elapsed.count(), 10.0, 1e-9);

    // The clock stands 10 s past ServerNow, so the absence is 80 h and 10 s, which is cut to the
    // 72 h allowed on trusted time.
    const OfflineResult absence = clock.ResolveOffline(ServerNow - 80h);
    EXPECT_EQ(absence.Verdict(), OfflineVerdict::Capped);
    EXPECT_EQ(absence.Elapsed(), 72h);
}

TEST_F(GameClockTest, AClockInStepWithTheServerLogsNothing) {
    // Four minutes of drift is corrected in silence, while the seven of the test above is worth a
    // line.
    _device.SetDeviceUtcNow(ServerNow + 4min);
    GameClock& clock = StartClock("/probe");
    StepUntil([&] { return clock.SyncAttempted(); });
    EXPECT_TRUE(clock.IsTrusted());
    EXPECT_THAT(Said(), IsEmpty());
}

TEST_F(GameClockTest, EveryFailedProbeLeavesTheClockUntrustedWithItsWarning) {
    // The unregistered page gets an HTTP error status, reported as ProtocolError; an address where
    // no connection can be made gives ConnectionError. An answer that arrives without a usable
    // date has a warning of its own.
    const struct {
        std::string address;
        std::string warning;
    } cases[] = {
        {"/nodate", UnreadableDate},
        {"/emptydate", UnreadableDate},
        {"/garbled", UnreadableDate},
        {"/missing-page", std::string(FailurePrefix) + "ProtocolError" + FailureSuffix},
        {"http://127.0.0.1:" + std::to_string(ClosedPort()) + "/probe",
         std::string(FailurePrefix) + "ConnectionError" + FailureSuffix},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        // Each case gets its own application and clock. StepUntil steps the fixture's application,
        // so the waiting loop is written out again here.
        Engine::Application app;
        ServerTimeProvider::SetSettings({c.address.rfind("http", 0) == 0 ? c.address : _loopback.Url(c.address)});
        app.Start();
        GameClock& clock = GameClock::Ensure();
        const auto deadline = steady_clock::now() + 8s;
        while (!clock.SyncAttempted() && steady_clock::now() < deadline) {
            app.Step(1.0 / 60.0);
            std::this_thread::sleep_for(1ms);
        }
        // An attempt counts once it has ended, even in failure; only IsTrusted tells whether it
        // succeeded.
        ASSERT_TRUE(clock.SyncAttempted());
        EXPECT_FALSE(clock.IsTrusted());
        EXPECT_EQ(clock.UtcNow(), Engine::Clock::UtcNow());  // the device's time
        EXPECT_THAT(Said(), ElementsAre(c.warning));
        // Without this the next case would also find this one's warning, and ElementsAre expects
        // exactly one line.
        _log.Clear();
    }
}

TEST_F(GameClockTest, AProbeWithoutAnswerTimesOutAfterFiveSeconds) {
    GameClock& clock = StartClock("/slow");
    const auto started = steady_clock::now();
    // The limit is above the default 8 s to leave room after the five-second timeout.
    StepUntil([&] { return clock.SyncAttempted(); }, 9s);
    // The measure starts after the clock was created, so a tenth of a second is allowed below the
    // full five.
    EXPECT_GE(steady_clock::now() - started, 4900ms);
    EXPECT_FALSE(clock.IsTrusted());
    EXPECT_THAT(Said(), ElementsAre(std::string(FailurePrefix) + "Timeout" + FailureSuffix));
}

TEST_F(GameClockTest, ASlowServerEndsTheStartUpWaitUntrustedAndALaterAnswerBringsTrust) {
    GameClock& clock = StartClock("/hang");
    StartUpWaiter& waiter = _app.GetScene().CreateGameObject("bootstrap").AddComponent<StartUpWaiter>();
    waiter.StartRoutine(waiter.Wait());

    // Frames of a quarter second: the wait gives up at 5 s of real time, the answer still pending.
    while (!waiter.finished && Engine::Time::RealTimeSinceStartup() < 10.0) _app.Step(0.25);
    ASSERT_TRUE(waiter.finished);
    // The wait can only end on a frame, so the tolerance is just over one frame of 0.25 s.
    EXPECT_NEAR(Engine::Time::RealTimeSinceStartup(), 5.0, 0.26);
    EXPECT_FALSE(clock.SyncAttempted());
    EXPECT_THAT(Said(), ElementsAre(SlowSync));
    // Counted back from the device's time, which is what the clock returns while untrusted.
    const auto lastSeen = Engine::Clock::UtcNow() - 10h;
    EXPECT_EQ(clock.ResolveOffline(lastSeen).Verdict(), OfflineVerdict::Untrusted);
    // An untrusted absence is cut to 4 h, here from 10 h, instead of the 72 h of a trusted one.
    EXPECT_EQ(clock.ResolveOffline(lastSeen).Elapsed(), 4h);

    _releaseHanging = true;
    // The end of the start-up wait does not cancel the probe: its answer is still applied, and the
    // same ten hours are now accepted in full.
    StepUntil([&] { return clock.SyncAttempted(); });
    EXPECT_TRUE(clock.IsTrusted());
    EXPECT_EQ(clock.ResolveOffline(ServerNow - 10h).Verdict(), OfflineVerdict::Normal);
}

TEST_F(GameClockTest, TheStartUpWaitEndsAtOnceWhenTheProbeIsBack) {
    GameClock& clock = StartClock("/probe");
    StepUntil([&] { return clock.SyncAttempted(); });
    StartUpWaiter& waiter = _app.GetScene().CreateGameObject("bootstrap").AddComponent<StartUpWaiter>();
    waiter.StartRoutine(waiter.Wait());
    // No step is taken after StartRoutine, so the wait must pass straight through. A wait that
    // suspended for even one frame would fail here.
    EXPECT_TRUE(waiter.finished);
    EXPECT_THAT(Said(), ::testing::Not(::testing::Contains(SlowSync)));
}

TEST_F(GameClockTest, EveryResumeProbesAgain) {
    GameClock& clock = StartClock("/probe");
    StepUntil([&] { return clock.SyncAttempted(); });
    ASSERT_TRUE(clock.IsTrusted());
    _log.Clear();

    _failNext = true;
    _app.Pause();
    _app.Resume();
    // SyncAttempted is already true from the first probe and cannot signal the second, so the loss
    // of trust is what is waited for.
    StepUntil([&] { return !clock.IsTrusted(); });
    EXPECT_EQ(clock.UtcNow(), Engine::Clock::UtcNow());
    EXPECT_THAT(Said(), ElementsAre(std::string(FailurePrefix) + "ProtocolError" + FailureSuffix));

    _failNext = false;
    _app.Pause();
    _app.Resume();
    // A failure is not final: the next resume that gets a good answer restores trust.
    StepUntil([&] { return clock.IsTrusted(); });
}

TEST_F(GameClockTest, AProbeAbandonedMidwayReleasesItsRequest) {
    GameClock& clock = StartClock("/hang");
    // A few frames let the request start, and the route keeps it open, so the clock is destroyed
    // with its probe in flight.
    _app.StepFrames(3, 1.0 / 60.0);
    EXPECT_EQ(Engine::WebRequest::ActiveCount(), 1u);
    clock.GetGameObject().Destroy();
    // Destruction takes effect during a step; only then are the instance pointer cleared and the
    // request released.
    _app.Step(1.0 / 60.0);
    EXPECT_EQ(GameClock::Instance(), nullptr);
    EXPECT_EQ(Engine::WebRequest::ActiveCount(), 0u);
}

TEST_F(GameClockTest, TheFirstClockStaysAndLaterOnesDestroyThemselves) {
    GameClock& clock = StartClock("/probe");
    EXPECT_EQ(clock.GetGameObject().Name(), "[GameClock]");
    EXPECT_EQ(GameClock::Instance(), &clock);
    EXPECT_EQ(&GameClock::Ensure(), &clock);

    Engine::GameObject& other = _app.GetScene().CreateGameObject("[GameClock] copy");
    other.AddComponent<GameClock>();
    // The second clock gives way as soon as it is added, before any frame, so it never replaces
    // the instance.
    EXPECT_TRUE(other.IsPendingDestroy());

    _app.LoadScene([](Engine::Scene&) {});
    _app.Step(1.0 / 60.0);
    EXPECT_EQ(GameClock::Instance(), &clock) << "kept across scene loads";
    // The one object left is the clock: the copy is gone, and the new scene's loader created
    // nothing.
    EXPECT_EQ(_app.GetScene().ObjectCount(), 1u);
}

TEST_F(GameClockTest, AnOverridingProviderIsConsultedInsteadOfTheServer) {
    GameClock& clock = StartClock("/probe");
    auto fixed = std::make_shared<FixedTime>();
    fixed->now = ServerNow + 100h;
    clock.OverrideProvider(fixed);
    EXPECT_EQ(clock.UtcNow(), ServerNow + 100h);
    EXPECT_TRUE(clock.IsTrusted());
    // The overriding time is 80 h after this sighting, over the 72 h limit. With trust withdrawn
    // below, an absence of 5 h is cut to 4 h.
    EXPECT_EQ(clock.ResolveOffline(ServerNow + 20h).Verdict(), OfflineVerdict::Capped);
    fixed->trusted = false;
    EXPECT_EQ(clock.ResolveOffline(ServerNow + 95h).Elapsed(), 4h);
    // Null is refused by an exception, and the provider already in place stays, as the last check
    // shows.
    EXPECT_THROW(clock.OverrideProvider(nullptr), std::invalid_argument);

    // The server provider goes on synchronising, unseen.
    StepUntil([&] { return clock.SyncAttempted(); });
    EXPECT_TRUE(clock.ServerProvider().IsTrusted());
    // The server's sync succeeded, yet the override still decides the time.
    EXPECT_EQ(clock.UtcNow(), ServerNow + 100h);
}

TEST(ServerTimeProvider, ABlankAddressMeansTheDefaultEndpoint) {
    EXPECT_EQ(ServerTimeProvider("").ProbeAddress(), ClockSettings{}.probeAddress);
    // Spaces and tabs alone count as blank. The expected value is read from the default settings,
    // so changing the default endpoint does not break this test.
    EXPECT_EQ(ServerTimeProvider(" \t").ProbeAddress(), ClockSettings{}.probeAddress);
    EXPECT_EQ(ServerTimeProvider("https://time.example/204").ProbeAddress(), "https://time.example/204");
    EXPECT_EQ(ClockSettings{}.probeAddress.rfind("https://", 0), 0u);
}

// The last trusted sighting says where the server's time may be now: no further ahead than the
// device's own clock moved since, plus a margin. An answer beyond needs a second that agrees.
TEST(ServerTimeProvider, AnAnswerRunningAheadOfTheDevicesElapsedTimeWaitsForASecondAgreeingOne) {
    Engine::Headless::TestEnvironment device;
    Engine::LogCapture log(false);
    const auto lastSeen = ServerNow - 10h;
    const std::string wild = "Sat, 01 Jan 2050 00:00:00 GMT";
    const std::string wildLater = "Sat, 01 Jan 2050 00:00:03 GMT";  // 3 s later, as real time went
    const std::string wildElsewhere = "Sat, 01 Jan 2050 06:00:00 GMT";
    const auto inYear2050 = sys_days{year{2050} / 1 / 1};
    // The device's progress since the sighting is the yardstick. Set to ServerNow less 9 minutes,
    // it has moved 9 h 51 min against the server's 10 h, and the 9 minutes fit in the margin. Set
    // back 20 h, it has moved by minus 10 h, so even the right answer looks 20 h ahead and needs a
    // second one.
    const struct {
        const char* what;
        std::optional<system_clock::time_point> reference;
        system_clock::time_point deviceNow;
        std::vector<std::string> answers;  // 3 s of real time apart
        bool trusted;
        system_clock::time_point syncedTo;  // when trusted
    } cases[] = {
        {"ordinary answer", lastSeen, ServerNow, {ServerDate}, true, ServerNow},
        {"ordinary within the margin", lastSeen, ServerNow - 9min, {ServerDate}, true, ServerNow},
        {"no sighting: the plausible range alone", std::nullopt, ServerNow, {wild}, true, inYear2050},
        {"one wild answer", lastSeen, ServerNow, {wild}, false, {}},
        {"a wild answer then an ordinary one", lastSeen, ServerNow, {wild, ServerDate}, true, ServerNow},
        {"two agreeing answers", lastSeen, ServerNow, {wild, wildLater}, true, inYear2050 + 3s},
        {"two wild answers that disagree", lastSeen, ServerNow, {wild, wildElsewhere}, false, {}},
        {"a device clock set back confirms on the second probe",
         lastSeen,
         ServerNow - 20h,
         {ServerDate, "Tue, 22 Dec 2026 10:07:03 GMT"},
         true,
         ServerNow + 3s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Nothing connects to this address: the answers are handed straight to ApplyProbe, which
        // makes each sequence exact and instant.
        ServerTimeProvider provider("http://127.0.0.1:9/");
        // Both times are the same, meaning that server and device agreed at the sighting. Without
        // a reference, only the plausible range limits an answer.
        if (c.reference) provider.SetReference(*c.reference, *c.reference);
        double realTime = 0.0;
        for (const std::string& answer : c.answers) {
            // The device's time advances by the same 3 s as real time, so the spacing of two
            // answers can be checked against the time that really passed between them.
            provider.ApplyProbe({true, "", answer}, realTime,
                                c.deviceNow + duration_cast<seconds>(duration<double>(realTime)));
            realTime += 3.0;
        }
        EXPECT_EQ(provider.IsTrusted(), c.trusted) << log.Dump();
        // In this table an untrusted provider is one still holding a wild answer. An ordinary
        // answer or an agreeing one ends the wait.
        EXPECT_EQ(provider.AwaitsConfirmation(), !c.trusted);
        if (c.trusted) {
            // The answer it follows (give or take the few seconds of real time of the table).
            EXPECT_NEAR(duration<double>(provider.UtcNow() - c.syncedTo).count(), 0.0, 10.0);
        } else {
            EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning,
                                     "[ServerTime] Heure du serveur en avance sur le temps ecoule ("))
                << log.Dump();
        }
        log.Clear();
    }
}

TEST(ServerTimeProvider, AServerTimeBeforeTheGameOrFarAheadOfItIsAFailedProbe) {
    Engine::Headless::TestEnvironment device;
    device.SetDeviceUtcNow(ServerNow);
    Engine::LogCapture log(false);
    // The rows show where the range ends: 30 November 2026 is too early while 22 December passes,
    // and 2090 is too late. A 64-bit count of nanoseconds from 1970 runs from September 1677 to
    // April 2262, so the two June dates lie just outside it.
    const struct {
        const char* date;
        bool trusted;
        const char* warning;
    } cases[] = {
        {ServerDate, true, nullptr},
        {"Sun, 01 Jan 2090 00:00:00 GMT", false,
         "[ServerTime] Heure du serveur invraisemblable (Sun, 01 Jan 2090 00:00:00 GMT)."},
        {"Mon, 01 Jan 1990 00:00:00 GMT", false,
         "[ServerTime] Heure du serveur invraisemblable (Mon, 01 Jan 1990 00:00:00 GMT)."},
        {"Mon, 30 Nov 2026 23:59:59 GMT", false, "[ServerTime] Heure du serveur invraisemblable"},
        // Beyond what a time point holds: it once wrapped around to 1715. A well-formed date is told
        // with its value, like any implausible one, not as a header that could not be read.
        {"Mon, 01 Jan 2300 00:00:00 GMT", false,
         "[ServerTime] Heure du serveur invraisemblable (Mon, 01 Jan 2300 00:00:00 GMT)."},
        {"Sun, 01 Jun 2262 00:00:00 GMT", false,
         "[ServerTime] Heure du serveur invraisemblable (Sun, 01 Jun 2262 00:00:00 GMT)."},
        {"Tue, 01 Jun 1677 00:00:00 GMT", false,
         "[ServerTime] Heure du serveur invraisemblable (Tue, 01 Jun 1677 00:00:00 GMT)."},
        {"Fri Dec 31 23:59:59 9999", false,
         "[ServerTime] Heure du serveur invraisemblable (Fri Dec 31 23:59:59 9999)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        ServerTimeProvider provider("http://127.0.0.1:9/");
        // A trusted sync first: a later implausible answer must take the trust away, not keep it.
        provider.ApplyProbe({true, "", ServerDate}, 0.0, ServerNow);
        ASSERT_TRUE(provider.IsTrusted());
        // Drops whatever the first sync logged, so the checks below see only the second answer.
        log.Clear();
        provider.ApplyProbe({true, "", std::string(c.date)}, 1.0, ServerNow);
        EXPECT_EQ(provider.IsTrusted(), c.trusted);
        if (c.trusted) {
            EXPECT_EQ(log.Lines().size(), 0u) << log.Dump();
        } else {
            EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, c.warning)) << log.Dump();
            // The device was set to ServerNow and no frame is stepped, so the fallback to its time
            // can be compared exactly.
            EXPECT_EQ(provider.UtcNow(), ServerNow);  // the device's time, capped absences follow
        }
    }
}
