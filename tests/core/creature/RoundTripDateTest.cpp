// Round-trip date text: seven fractional digits and "Z", read back to the same 100 ns tick.
#include "core/creature/RoundTripDate.h"

#include <gtest/gtest.h>

#include <string>

using namespace Tovrelune::Core::Creature;
using namespace std::chrono;

namespace {
// Adds a time of day to midnight UTC of the date. The time of day may carry single nanoseconds, so
// a test can pass a value finer than a 100 ns tick.
UtcTime At(year_month_day date, nanoseconds ofDay) { return UtcTime{sys_days{date} + ofDay}; }
}  // namespace

// The 1969 case is one nanosecond before the epoch. Rounding toward zero would give
// 1970-01-01T00:00:00.0000000Z, so the expected text requires rounding down to the earlier tick.
TEST(RoundTripDate, WritesSevenFractionalDigitsAndZ) {
    const struct {
        UtcTime time;
        const char* text;
    } cases[] = {
        {At(year{2026} / 12 / 22, hours{23} + minutes{20} + seconds{1} + nanoseconds{123456700}),
         "2026-12-22T23:20:01.1234567Z"},
        {At(year{2024} / 2 / 29, nanoseconds{0}), "2024-02-29T00:00:00.0000000Z"},
        {At(year{1969} / 12 / 31, hours{23} + minutes{59} + seconds{59} + nanoseconds{999999999}),
         "1969-12-31T23:59:59.9999999Z"},
        {At(year{2026} / 1 / 1, nanoseconds{199}), "2026-01-01T00:00:00.0000001Z"},  // finer than a tick is dropped
    };
    for (const auto& c : cases) EXPECT_EQ(FormatRoundTripDate(c.time), c.text);
}

TEST(RoundTripDate, ReadsBackEveryTick) {
    const UtcTime base = At(year{2026} / 12 / 22, hours{23} + minutes{20} + seconds{1});
    // One day is 864000000000 ticks, so the last two offsets lie 25000 days before the base, which
    // is ahead of 1970, and 3000 days after it. The small ones exercise leading zeros and a full
    // fraction.
    for (const long long ticks :
         {0LL, 1LL, 9LL, 1234567LL, 9999999LL, -1LL, -864000000000LL * 25000, 864000000000LL * 3000}) {
        // The base is a whole second and the offset whole ticks, so formatting drops nothing and
        // exact equality can be asked for.
        const UtcTime time = base + duration_cast<nanoseconds>(duration<long long, std::ratio<1, 10000000>>{ticks});
        UtcTime read{};
        ASSERT_TRUE(TryParseRoundTripDate(FormatRoundTripDate(time), read)) << FormatRoundTripDate(time);
        EXPECT_EQ(read, time) << FormatRoundTripDate(time);
    }
}

TEST(RoundTripDate, ReadsShortFractionsAndTurnsOffsetsIntoUtc) {
    const UtcTime expected = At(year{2026} / 12 / 22, hours{22} + minutes{20} + seconds{1} + milliseconds{500});
    // An offset is subtracted to reach UTC: 23:20:01.5 at +01:00 and 21:50:01.5 at -00:30 both
    // give 22:20:01.5. Text with no suffix is taken as UTC already.
    const char* texts[] = {"2026-12-22T22:20:01.5Z", "2026-12-22T23:20:01.5000000+01:00", "2026-12-22T21:50:01.5-00:30",
                           "2026-12-22T22:20:01.5"};
    for (const char* text : texts) {
        UtcTime read{};
        ASSERT_TRUE(TryParseRoundTripDate(text, read)) << text;
        EXPECT_EQ(read, expected) << text;
    }
}

TEST(RoundTripDate, RefusesMalformedOrUnholdableText) {
    const char* texts[] = {"",
                           "2026-12-22",
                           "2026-12-22 23:20:01Z",
                           "2026-13-01T00:00:00Z",
                           "2026-02-29T00:00:00Z",
                           "2026-12-22T24:00:00Z",
                           "2026-12-22T23:20:60Z",
                           "2026-12-22T23:20:01.Z",
                           "2026-12-22T23:20:01.12345678Z",
                           "2026-12-22T23:20:01Zjunk",
                           "2026-12-22T23:20:01+1:00",
                           "0001-01-01T00:00:00.0000000Z"};  // before the clock's range
    for (const char* text : texts) {
        // A recognisable starting value shows that a refused text leaves the output untouched,
        // even when its first fields were valid.
        UtcTime read{seconds{42}};
        EXPECT_FALSE(TryParseRoundTripDate(text, read)) << text;
        EXPECT_EQ(read, UtcTime{seconds{42}}) << text;
    }
}
