// The absence rule: no time travel backwards, a cap on catch-up, a tighter cap without trusted time.
#include "foundations/clock/OfflineResult.h"

namespace Tovrelune::Foundations::Clock {

namespace {

// now − then, held at the span's limits instead of overflowing (a last-seen date centuries away).
OfflineResult::Span SaturatingDifference(OfflineResult::TimePoint now, OfflineResult::TimePoint then) {
    using Rep = OfflineResult::Span::rep;
    Rep difference = 0;
    if (__builtin_sub_overflow(now.time_since_epoch().count(), then.time_since_epoch().count(), &difference)) {
        return now > then ? OfflineResult::Span::max() : OfflineResult::Span::min();
    }
    return OfflineResult::Span{difference};
}

}  // namespace

OfflineResult OfflineResult::Resolve(TimePoint lastSeenUtc, TimePoint nowUtc, bool trusted) {
    const Span raw = SaturatingDifference(nowUtc, lastSeenUtc);
    if (raw < Span::zero()) {
        const OfflineVerdict verdict = raw > -DateResolution ? OfflineVerdict::Normal : OfflineVerdict::ClockRollback;
        return {Span::zero(), raw, verdict};
    }
    if (trusted || raw <= UntrustedOfflineCap) {
        if (raw > MaxOfflineCatchUp) return {MaxOfflineCatchUp, raw, OfflineVerdict::Capped};
        return {raw, raw, OfflineVerdict::Normal};
    }
    return {UntrustedOfflineCap, raw, OfflineVerdict::Untrusted};
}

}  // namespace Tovrelune::Foundations::Clock
