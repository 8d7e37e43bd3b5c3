// The round-trip date text of the save file: seven fractional digits and Z out; lenient ISO 8601 in.
#include "core/save/UtcDateText.h"

#include <gtest/gtest.h>

using namespace Tovrelune::Core::Save;
using namespace std::chrono;

namespace {
// Builds UTC instants from calendar parts, against which the tests compare what UtcDateText writes
// and reads. Format works in steps of 100 nanoseconds, and Parse returns an optional that is empty
// for text it refuses. Dates that are valid but too far away are clamped and not refused.
UtcDateText::TimePoint At(int y, unsigned m, unsigned d, int h = 0, int mi = 0, int s = 0) {
    return sys_days{year{y} / month{m} / day{d}} + hours{h} + minutes{mi} + seconds{s};
}
}  // namespace

TEST(UtcDateText, WritesSevenFractionalDigitsAndZ) {
    EXPECT_EQ(UtcDateText::Format(At(2026, 3, 14, 9, 26, 53) + nanoseconds{589'793'238}),
              "2026-03-14T09:26:53.5897932Z");
    EXPECT_EQ(UtcDateText::Format(At(2024, 2, 29)), "2024-02-29T00:00:00.0000000Z");
    // This instant lies 0.75 seconds before 1970. Seconds have to be rounded down, not towards
    // zero, to give 59 with a fraction of .25.
    EXPECT_EQ(UtcDateText::Format(At(1969, 12, 31, 23, 59, 59) + milliseconds{250}), "1969-12-31T23:59:59.2500000Z");
}

TEST(UtcDateText, RoundTripsToTheHundredNanoseconds) {
    // The nanoseconds are a multiple of 100, so seven digits hold them exactly and the round trip
    // can be compared for equality.
    const auto instant = At(2031, 7, 4, 18, 5, 0) + nanoseconds{123'456'700};
    EXPECT_EQ(UtcDateText::Parse(UtcDateText::Format(instant)), instant);
}

TEST(UtcDateText, ReadsOtherIso8601FormsAdjustedToUtc) {
    // Digits past the seventh are cut, not rounded: .123456789 gives 123,456,700 ns. An offset is
    // subtracted to reach UTC, so 12:00 at -0530 becomes 17:30, and 00:30 at +01 falls on the
    // previous day.
    const struct {
        const char* text;
        UtcDateText::TimePoint expected;
    } cases[] = {
        {"2026-05-01T12:00:00Z", At(2026, 5, 1, 12)},
        {"2026-05-01T12:00:00.5Z", At(2026, 5, 1, 12) + milliseconds{500}},
        {"2026-05-01T12:00:00.123456789Z", At(2026, 5, 1, 12) + nanoseconds{123'456'700}},
        {"2026-05-01T12:00:00", At(2026, 5, 1, 12)},  // no zone: taken as UTC
        {"2026-05-01 12:00", At(2026, 5, 1, 12)},
        {"2026-05-01", At(2026, 5, 1)},
        {"2026-05-01T12:00:00+02:00", At(2026, 5, 1, 10)},
        {"2026-05-01T12:00:00-0530", At(2026, 5, 1, 17, 30)},
        {"2026-05-01T00:30:00+01", At(2026, 4, 30, 23, 30)},
    };
    for (const auto& c : cases) EXPECT_EQ(UtcDateText::Parse(c.text), c.expected) << c.text;
}

TEST(UtcDateText, RefusesUnreadableText) {
    // The fields are checked against the calendar and the clock, so 30 February and hour 24 fail.
    // The whole text must also be used up: a leading space or trailing letters are enough for a
    // refusal.
    for (const char* text : {"", " ", "hier", "2026-13-01T00:00:00Z", "2026-02-30T00:00:00Z", "2026-05-01T24:00:00Z",
                             "2026-05-01T12:60:00Z", "2026-05-01T12:00:00.Z", "2026-05-01T12:00:00Zjunk",
                             " 2026-05-01T12:00:00Z", "2026-5-1", "2026-05-01T12", "2026-05-01T12:00:00+25:00"}) {
        EXPECT_EQ(UtcDateText::Parse(text), std::nullopt) << '"' << text << '"';
    }
}

TEST(UtcDateText, DatesBeyondTheClockRangeAreHeldAtItsEnds) {
    const auto earliest = UtcDateText::Parse("0001-01-01T00:00:00.0000000Z");
    const auto latest = UtcDateText::Parse("9999-12-31T23:59:59.9999999Z");
    ASSERT_TRUE(earliest && latest);
    // A signed 64-bit count of nanoseconds from 1970 reaches from about 1677 to 2262, so the
    // limits 1700 and 2250 sit just inside. An overflow that wrapped round would break these
    // comparisons.
    EXPECT_LT(*earliest, At(1700, 1, 1));
    EXPECT_GT(*latest, At(2250, 1, 1));
    EXPECT_LT(*earliest, *latest);
}
