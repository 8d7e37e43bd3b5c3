// The absence rule that decides how much of a closed game is simulated.
#include "foundations/clock/OfflineResult.h"

#include <gtest/gtest.h>

using namespace Tovrelune::Foundations::Clock;
using namespace std::chrono;

namespace {
// Checks how the time between the last-seen stamp and now becomes the span to simulate, a verdict
// and the choice to show a recap. The raw difference is kept beside the granted span, so a capped
// or refused absence can still be told from a short one. Trust in the clock sets the ceiling, and
// differences too large for the span type stop at its limits.
const OfflineResult::TimePoint LastSeen = sys_days{year{2026} / 6 / 1} + hours{8};
}

// The ceilings are inclusive: 72 trusted hours or 4 untrusted ones are still Normal. Beyond them,
// 80 trusted hours give 72 and Capped, and 5 untrusted hours give 4 and Untrusted. A recap starts
// at exactly ten minutes granted, and a step back counts as a rollback from one full second.
TEST(OfflineResult, AbsencesAreGrantedCappedOrRefusedByTrust) {
    const struct {
        bool trusted;
        OfflineResult::Span raw;
        OfflineResult::Span granted;
        OfflineVerdict verdict;
        bool recap;
    } cases[] = {
        {true, hours{80}, hours{72}, OfflineVerdict::Capped, true},
        {true, hours{72}, hours{72}, OfflineVerdict::Normal, true},
        {true, hours{30}, hours{30}, OfflineVerdict::Normal, true},
        {false, hours{3}, hours{3}, OfflineVerdict::Normal, true},
        {false, hours{4}, hours{4}, OfflineVerdict::Normal, true},
        {false, hours{5}, hours{4}, OfflineVerdict::Untrusted, true},
        {false, hours{100}, hours{4}, OfflineVerdict::Untrusted, true},
        {true, minutes{9}, minutes{9}, OfflineVerdict::Normal, false},
        {true, minutes{10}, minutes{10}, OfflineVerdict::Normal, true},
        {true, minutes{10} - nanoseconds{1}, minutes{10} - nanoseconds{1}, OfflineVerdict::Normal, false},
        {true, hours{0}, hours{0}, OfflineVerdict::Normal, false},
        {true, -hours{2}, hours{0}, OfflineVerdict::ClockRollback, false},
        {false, -seconds{1}, hours{0}, OfflineVerdict::ClockRollback, false},
        // A quick restart under a Date header of whole seconds: no rollback.
        {true, -milliseconds{10}, hours{0}, OfflineVerdict::Normal, false},
        {true, -milliseconds{500}, hours{0}, OfflineVerdict::Normal, false},
        {false, -seconds{1} + nanoseconds{1}, hours{0}, OfflineVerdict::Normal, false},
    };
    for (const auto& c : cases) {
        // The present is built from the raw span, so the subtraction inside must give that same
        // span back, negative ones included.
        const OfflineResult result = OfflineResult::Resolve(LastSeen, LastSeen + c.raw, c.trusted);
        const auto label = ::testing::Message() << duration<double, std::ratio<3600>>(c.raw).count() << " h, "
                                                << (c.trusted ? "trusted" : "untrusted");
        EXPECT_EQ(result.Elapsed(), c.granted) << label;
        EXPECT_EQ(result.RawElapsed(), c.raw) << label;
        EXPECT_EQ(result.Verdict(), c.verdict) << label;
        EXPECT_EQ(result.ShouldShowRecap(), c.recap) << label;
    }
}

TEST(OfflineResult, CenturiesAwaySaturateInsteadOfOverflowing) {
    // From the earliest time point to 2026 is about 349 years, more than the 292 a signed 64-bit
    // nanosecond span can hold. Wrapping would turn this long absence into a negative one and so
    // into a rollback.
    const auto result = OfflineResult::Resolve(OfflineResult::TimePoint::min(), LastSeen, false);
    EXPECT_EQ(result.Verdict(), OfflineVerdict::Untrusted);
    EXPECT_EQ(result.RawElapsed(), OfflineResult::Span::max());
    // The mirror case: the last-seen stamp is far ahead, and the span must stop at its minimum and
    // stay negative.
    const auto future = OfflineResult::Resolve(OfflineResult::TimePoint::max(), OfflineResult::TimePoint::min(), true);
    EXPECT_EQ(future.Verdict(), OfflineVerdict::ClockRollback);
    EXPECT_EQ(future.RawElapsed(), OfflineResult::Span::min());
}

TEST(OfflineResult, VerdictsHaveTheirEnumeratorNames) {
    EXPECT_EQ(NameOf(OfflineVerdict::Normal), "Normal");
    EXPECT_EQ(NameOf(OfflineVerdict::Capped), "Capped");
    EXPECT_EQ(NameOf(OfflineVerdict::ClockRollback), "ClockRollback");
    EXPECT_EQ(NameOf(OfflineVerdict::Untrusted), "Untrusted");
}
