// Network time from the Date header of a probe, advanced by the engine's real time between probes.
#pragma once

#include "foundations/clock/ClockSettings.h"
#include "foundations/clock/ITimeProvider.h"

#include "engine/routines/Routine.h"

#include <optional>
#include <string>
#include <string_view>

namespace Tovrelune::Foundations::Clock {

class ServerTimeProvider final : public ITimeProvider {
public:
    using Span = std::chrono::system_clock::duration;

    static constexpr double ProbeTimeoutSeconds = 5.0;
    // A device clock off by more than this is worth a line in the log.
    static constexpr Span DriftLogThreshold = std::chrono::minutes{5};
    // The day this version of the game was made (raised with each release): a server time before it
    // is wrong, and so is one more than PlausibleYearsAhead after it. Trusting either would turn one
    // bad answer into days of simulated neglect.
    static constexpr std::chrono::sys_days BuiltOn{std::chrono::year{2026} / 12 / 1};
    static constexpr std::chrono::years PlausibleYearsAhead{30};
    // A server time may run ahead of the last trusted sighting by the device's own elapsed time and
    // this much more (device clocks drift and are corrected); beyond, a second probe must agree.
    static constexpr Span AheadMargin = std::chrono::minutes{10};
    // Two answers agree when they differ by the real time between them, within this.
    static constexpr Span AgreementTolerance = std::chrono::seconds{15};

    // What one probe brought back, as Synchronize reads it from the web request.
    struct ProbeAnswer {
        bool succeeded = false;
        std::string failureKind;                // the web error's name when not succeeded
        std::optional<std::string> dateHeader;  // the Date response header, when there was one
    };

    // A null-like (empty or white-space) address means the default endpoint of the settings.
    explicit ServerTimeProvider(std::string_view probeAddress = {});

    // The default endpoint for providers made from now on.
    static void SetSettings(ClockSettings settings);
    static const ClockSettings& Settings();

    const std::string& ProbeAddress() const noexcept { return _probeAddress; }

    // Trusted: the server's time at the last sync plus the real time elapsed since; the device clock
    // is not read, so moving it changes nothing until the next sync. Untrusted: the device's UTC time.
    TimePoint UtcNow() const override;
    bool IsTrusted() const override { return _trusted; }
    // Server time minus device time at the last successful sync (zero before any).
    Span Offset() const noexcept { return _offset; }

    // One probe: HEAD to the address with a 5-second timeout, awaited without blocking frames, then
    // ApplyProbe. The request is released on every path, also when the routine is stopped midway.
    // Run it from a component (StartRoutine, or co_await inside another routine); the provider must
    // outlive it.
    Engine::Routine Synchronize();

    // What Synchronize does with the answer, at the given real time since start-up and device time:
    // a failure, an unreadable Date or one outside BuiltOn .. BuiltOn + PlausibleYearsAhead makes the
    // provider untrusted with a warning; a readable, plausible Date makes it trusted, and a drift
    // beyond 5 minutes is logged in minutes with one decimal.
    // An answer running ahead of the last trusted sighting by more than the device's clock moved
    // since (plus AheadMargin) is not trusted alone: it waits, untrusted, for a second answer that
    // agrees with it (AwaitsConfirmation), and an ordinary answer is trusted as always.
    void ApplyProbe(const ProbeAnswer& answer, double realTimeSinceStartup, TimePoint deviceUtcNow);

    // The last time known trusted and the device's clock at that moment (from the save); every trusted
    // sync then becomes the sighting. A present trust that runs too far ahead of it is withdrawn.
    void SetReference(TimePoint trustedUtc, TimePoint deviceUtc);
    // An answer ran ahead and waits for a second, agreeing one.
    bool AwaitsConfirmation() const noexcept { return _candidate.has_value(); }

private:
    struct Sighting {
        TimePoint trusted;
        TimePoint device;
    };
    struct Candidate {
        TimePoint server;
        double realTime = 0.0;
    };
    bool RunsAhead(TimePoint serverTime, TimePoint deviceUtcNow) const;
    void Trust(TimePoint serverTime, double realTimeSinceStartup, TimePoint deviceUtcNow);

    std::string _probeAddress;
    Span _offset{};
    double _syncRealTime = -1.0;
    TimePoint _syncServerTime{};
    bool _trusted = false;
    std::optional<Sighting> _reference;
    std::optional<Candidate> _candidate;
};

}  // namespace Tovrelune::Foundations::Clock
