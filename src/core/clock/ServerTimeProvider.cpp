// The time probe and the trusted clock it feeds.
#include "core/clock/ServerTimeProvider.h"

#include "core/clock/HttpDate.h"

#include "engine/net/WebRequest.h"
#include "engine/platform/Format.h"
#include "engine/platform/Log.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cctype>

namespace Tovrelune::Core::Clock {

namespace {

// A local static is built on first use, so it is ready even when called during another static's
// initialisation. All providers read this one instance.
ClockSettings& SettingsInstalled() {
    static ClockSettings settings;
    return settings;
}

// True for empty text as well. The unsigned char matters: std::isspace is undefined for negative
// values.
bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

// The address is settled at construction: a blank one takes the installed settings as they are
// then, and a later SetSettings does not reach this provider.
ServerTimeProvider::ServerTimeProvider(std::string_view probeAddress)
    : _probeAddress(IsBlank(probeAddress) ? SettingsInstalled().probeAddress : std::string(probeAddress)) {}

void ServerTimeProvider::SetSettings(ClockSettings settings) { SettingsInstalled() = std::move(settings); }
const ClockSettings& ServerTimeProvider::Settings() { return SettingsInstalled(); }

// Once trusted, adds the real time elapsed since the probe to the server's time, without reading
// the device clock again. Synced to 10:00:00 at real time 12 s, it answers 10:01:00 at 72 s.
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
    // Both clocks are read after the wait, so they match the moment the answer arrived rather than
    // the moment the request left.
    ApplyProbe(answer, Engine::Time::RealTimeSinceStartup(), Engine::Clock::UtcNow());
}

// Judges an answer using only its arguments, with no network or clock call. Each refusal drops the
// trust won by an earlier probe, and UtcNow then goes back to the device clock.
void ServerTimeProvider::ApplyProbe(const ProbeAnswer& answer, double realTimeSinceStartup, TimePoint deviceUtcNow) {
    if (!answer.succeeded) {
        Engine::Log::Warning("[ServerTime] Synchro impossible (" + answer.failureKind + "). " +
                             "Passage en mode non fiable, progression hors-ligne bridee.");
        _trusted = false;
        return;
    }
    const std::optional<TimePoint> serverTime =
        answer.dateHeader ? HttpDate::Parse(*answer.dateHeader) : std::optional<TimePoint>{};
    // A date that is well formed but out of range is let through to the next test, which reports
    // it as implausible rather than unreadable.
    if (!serverTime && !(answer.dateHeader && HttpDate::IsOutOfRange(*answer.dateHeader))) {
        Engine::Log::Warning("[ServerTime] En-tete Date absent ou illisible.");
        _trusted = false;
        return;
    }
    // An empty serverTime here implies a header is present, so the message below can dereference
    // it.
    if (!serverTime || *serverTime < BuiltOn || *serverTime > BuiltOn + PlausibleYearsAhead) {
        Engine::Log::Warning("[ServerTime] Heure du serveur invraisemblable (" + *answer.dateHeader + "). " +
                             "Passage en mode non fiable, progression hors-ligne bridee.");
        _trusted = false;
        return;
    }
    _syncServerTime = *serverTime;
    _syncRealTime = realTimeSinceStartup;
    // Positive when the device is behind: server 10:05 against device 10:00 gives +5 minutes.
    _offset = *serverTime - deviceUtcNow;
    _trusted = true;
    if (_offset > DriftLogThreshold || _offset < -DriftLogThreshold) {
        const double minutes = std::chrono::duration<double, std::ratio<60>>(_offset).count();
        Engine::Log::Info("[ServerTime] Horloge device decalee de " + Engine::Format::Fixed(minutes, 1) +
                          " min. Correction appliquee.");
    }
}

}  // namespace Tovrelune::Core::Clock
