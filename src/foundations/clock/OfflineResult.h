// An absence as measured and as granted to the simulation, and the rule that turns one into the other.
#pragma once

#include "foundations/clock/OfflineVerdict.h"

#include <chrono>

namespace Tovrelune::Foundations::Clock {

class OfflineResult {
public:
    using Span = std::chrono::system_clock::duration;
    using TimePoint = std::chrono::system_clock::time_point;

    // Longest absence ever simulated, and the most granted when the time cannot be trusted.
    static constexpr Span MaxOfflineCatchUp = std::chrono::hours{72};
    static constexpr Span UntrustedOfflineCap = std::chrono::hours{4};
    // The Date header counts whole seconds: "now" may fall up to this much short of a last save made
    // a moment ago, which is no rollback.
    static constexpr Span DateResolution = std::chrono::seconds{1};
    // Absences from this length on are told to the player.
    static constexpr Span RecapThreshold = std::chrono::minutes{10};

    constexpr OfflineResult() = default;
    constexpr OfflineResult(Span elapsed, Span rawElapsed, OfflineVerdict verdict)
        : _elapsed(elapsed), _rawElapsed(rawElapsed), _verdict(verdict) {}

    // Judges the absence from lastSeenUtc to nowUtc: a negative span grants nothing (ClockRollback,
    // unless it is within DateResolution: then Normal);
    // trusted time grants up to 72 hours (Capped beyond); untrusted time grants up to 4 hours
    // (Untrusted beyond). The measured span is kept as RawElapsed in every case.
    static OfflineResult Resolve(TimePoint lastSeenUtc, TimePoint nowUtc, bool trusted);

    // Span granted to the simulation.
    constexpr Span Elapsed() const { return _elapsed; }
    // Span measured, possibly negative.
    constexpr Span RawElapsed() const { return _rawElapsed; }
    constexpr OfflineVerdict Verdict() const { return _verdict; }
    constexpr bool ShouldShowRecap() const { return _elapsed >= RecapThreshold; }

    friend constexpr bool operator==(const OfflineResult&, const OfflineResult&) = default;

private:
    Span _elapsed{};
    Span _rawElapsed{};
    OfflineVerdict _verdict = OfflineVerdict::Normal;
};

}  // namespace Tovrelune::Foundations::Clock
