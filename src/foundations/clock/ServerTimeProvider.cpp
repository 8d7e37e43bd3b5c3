// The time probe and the trusted clock it feeds.
#include "foundations/clock/ServerTimeProvider.h"

#include "foundations/clock/HttpDate.h"

#include "engine/net/WebRequest.h"
#include "engine/platform/Format.h"
#include "engine/platform/Log.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace Tovrelune::Foundations::Clock {

namespace {

// Keeps a network clock: Synchronize sends the probe and hands its answer to ApplyProbe, which
// rejects it, holds it back or passes it to Trust. Trust stores the server time and real time of
// the sync, the pair UtcNow extrapolates from, and renews _reference, against which RunsAhead
// measures later answers. A held answer sits in _candidate until a later one agrees with it. The
// default settings live in one static object read when a provider is constructed, so SetSettings
// has to come first.
ClockSettings& SettingsInstalled() {
    static ClockSettings settings;
    return settings;
}

// Seconds from `from` to `to`, in doubles: two instants centuries apart do not overflow.
double SecondsBetween(ITimeProvider::TimePoint from, ITimeProvider::TimePoint to) {
    using Seconds = std::chrono::duration<double>;
    return std::chrono::duration_cast<Seconds>(to.time_since_epoch()).count() -
           std::chrono::duration_cast<Seconds>(from.time_since_epoch()).count();
}

double SecondsOf(ServerTimeProvider::Span span) { return std::chrono::duration<double>(span).count(); }

// Empty text counts as blank, since all_of holds on no elements; the unsigned char parameter keeps
// isspace defined for bytes above 127.
bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

ServerTimeProvider::ServerTimeProvider(std::string_view probeAddress)
    : _probeAddress(IsBlank(probeAddress) ? SettingsInstalled().probeAddress : std::string(probeAddress)) {}

void ServerTimeProvider::SetSettings(ClockSettings settings) { SettingsInstalled() = std::move(settings); }
const ClockSettings& ServerTimeProvider::Settings() { return SettingsInstalled(); }

// Synced at real time 100 with server time 12:00:00, a call at real time 160 gives 12:01:00.
ServerTimeProvider::TimePoint ServerTimeProvider::UtcNow() const {
    if (!_trusted) return Engine::Clock::UtcNow();
    const std::chrono::duration<double> sinceSync(Engine::Time::RealTimeSinceStartup() - _syncRealTime);
    return _syncServerTime + std::chrono::duration_cast<Span>(sinceSync);
}

Engine::Routine ServerTimeProvider::Synchronize() {
    Engine::WebRequest request = Engine::WebRequest::Head(_probeAddress, ProbeTimeoutSeconds);
    co_await request;
    ProbeAnswer answer;
    answer.succeeded = request.Succeeded();
    if (!answer.succeeded) answer.failureKind = std::string(request.ErrorName());
    answer.dateHeader = request.ResponseHeader("Date");
    // Both clocks are read after the await, so the server's time is paired with the moment the
    // answer arrived, not the moment it was requested.
    ApplyProbe(answer, Engine::Time::RealTimeSinceStartup(), Engine::Clock::UtcNow());
}

void ServerTimeProvider::ApplyProbe(const ProbeAnswer& answer, double realTimeSinceStartup, TimePoint deviceUtcNow) {
    if (!answer.succeeded) {
        Engine::Log::Warning("[ServerTime] Synchro impossible (" + answer.failureKind + "). " +
                             "Passage en mode non fiable, progression hors-ligne bridee.");
        // Only the flag drops: _candidate and _reference stay, so a held answer can still be
        // confirmed after a failed probe.
        _trusted = false;
        return;
    }
    const std::optional<TimePoint> serverTime =
        answer.dateHeader ? HttpDate::Parse(*answer.dateHeader) : std::optional<TimePoint>{};
    // A header that Parse refuses but IsOutOfRange accepts goes on to the next test, to be
    // reported as implausible rather than unreadable.
    if (!serverTime && !(answer.dateHeader && HttpDate::IsOutOfRange(*answer.dateHeader))) {
        Engine::Log::Warning("[ServerTime] En-tete Date absent ou illisible.");
        _trusted = false;
        return;
    }
    if (!serverTime || *serverTime < BuiltOn || *serverTime > BuiltOn + PlausibleYearsAhead) {
        Engine::Log::Warning("[ServerTime] Heure du serveur invraisemblable (" + *answer.dateHeader + "). " +
                             "Passage en mode non fiable, progression hors-ligne bridee.");
        _trusted = false;
        return;
    }
    // Held 12:00:00 at real time 100, then 12:01:05 at 160: the server moved 65 s, real time 60 s,
    // and the 5 s gap is within 15 s, so the answer is confirmed.
    const bool confirmed =
        _candidate && std::abs(SecondsBetween(_candidate->server, *serverTime) -
                               (realTimeSinceStartup - _candidate->realTime)) <= SecondsOf(AgreementTolerance);
    // Confirmation overrides the ahead test; an answer that is ahead and disagrees with the held
    // one replaces it.
    if (!confirmed && RunsAhead(*serverTime, deviceUtcNow)) {
        // One wild answer must not become days of simulated absence: it waits for a second one.
        _candidate = Candidate{*serverTime, realTimeSinceStartup};
        _trusted = false;
        Engine::Log::Warning("[ServerTime] Heure du serveur en avance sur le temps ecoule (" + *answer.dateHeader +
                             "). En attente d une seconde synchro concordante.");
        return;
    }
    Trust(*serverTime, realTimeSinceStartup, deviceUtcNow);
}

void ServerTimeProvider::Trust(TimePoint serverTime, double realTimeSinceStartup, TimePoint deviceUtcNow) {
    _candidate.reset();
    _syncServerTime = serverTime;
    _syncRealTime = realTimeSinceStartup;
    // Positive when the device is behind: server 12:10 against device 12:00 gives +10 minutes,
    // past the log threshold.
    _offset = serverTime - deviceUtcNow;
    _trusted = true;
    _reference = Sighting{serverTime, deviceUtcNow};
    if (_offset > DriftLogThreshold || _offset < -DriftLogThreshold) {
        const double minutes = std::chrono::duration<double, std::ratio<60>>(_offset).count();
        Engine::Log::Info("[ServerTime] Horloge device decalee de " + Engine::Format::Fixed(minutes, 1) +
                          " min. Correction appliquee.");
    }
}

// Sighting at trusted 10:00, device 10:05; now device 11:05. The device moved 60 minutes, so a
// server time up to 11:10 passes and 11:11 is ahead. A server time before the sighting is not
// ahead.
bool ServerTimeProvider::RunsAhead(TimePoint serverTime, TimePoint deviceUtcNow) const {
    if (!_reference) return false;
    const double serverElapsed = SecondsBetween(_reference->trusted, serverTime);
    // A device clock set back counts as no elapsed time; a negative value would eat into the
    // margin.
    const double deviceElapsed = std::max(0.0, SecondsBetween(_reference->device, deviceUtcNow));
    return serverElapsed > deviceElapsed + SecondsOf(AheadMargin);
}

void ServerTimeProvider::SetReference(TimePoint trustedUtc, TimePoint deviceUtc) {
    _reference = Sighting{trustedUtc, deviceUtc};
    // A sync made before the sighting was known is judged against it now.
    if (_trusted && RunsAhead(UtcNow(), Engine::Clock::UtcNow())) {
        // The withdrawn sync becomes the candidate, so one more agreeing probe restores trust.
        _candidate = Candidate{_syncServerTime, _syncRealTime};
        _trusted = false;
        Engine::Log::Warning(
            "[ServerTime] Heure du serveur en avance sur le temps ecoule. "
            "En attente d une seconde synchro concordante.");
    }
}

}  // namespace Tovrelune::Foundations::Clock
