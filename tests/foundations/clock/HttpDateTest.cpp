// The Date header reader: the three HTTP forms, and nothing a garbled header could slip through.
#include "foundations/clock/HttpDate.h"

#include <gtest/gtest.h>

using namespace Tovrelune::Foundations::Clock;
using namespace std::chrono;

// Checks that a Date header is read strictly into a UTC time point, or refused with an empty
// result instead of a guess. The same kind of text then goes to a second question: whether a
// refusal came from a sound date that lies beyond what a time point holds.
TEST(HttpDate, ReadsTheThreeHttpForms) {
    const HttpDate::TimePoint expected = sys_days{year{1994} / 11 / 6} + hours{8} + minutes{49} + seconds{37};
    for (const char* text : {"Sun, 06 Nov 1994 08:49:37 GMT", "Sunday, 06-Nov-94 08:49:37 GMT",
                             "Sun Nov  6 08:49:37 1994", "  Sun, 06 Nov 1994 08:49:37 UTC\r\n"}) {
        EXPECT_EQ(HttpDate::Parse(text), expected) << text;
    }
    // A leap second has no time point of its own, so 23:59:60 reads as 23:59:59.
    EXPECT_EQ(HttpDate::Parse("Tue, 22 Dec 2026 23:59:60 GMT"),
              sys_days{year{2026} / 12 / 22} + hours{23} + minutes{59} + seconds{59});
    // A two-digit year needs a century: 94 above becomes 1994, while 04 becomes 2004.
    EXPECT_EQ(HttpDate::Parse("Thursday, 01-Jan-04 00:00:00 GMT"), sys_days{year{2004} / 1 / 1});
}

TEST(HttpDate, RefusesGarbledHeaders) {
    for (const char* text :
         {"", "garbage", "Sun, 06 Nov 1994", "Mon, 06 Nov 1994 08:49:37 GMT" /* wrong weekday */,
          "Sun, 31 Nov 1994 08:49:37 GMT", "Sun, 06 Nov 1994 24:00:00 GMT", "Sun, 06 Nov 1994 08:49:37 CET",
          "Sun, 06 Nov 1994 08:49:37 +0100", "dim., 06 nov. 1994 08:49:37 GMT",
          "Sun, 06 Nov 1994 08:49:37 GMT trailing", "1994-11-06T08:49:37Z", "Sun, 06 Nov 94 08:49:37 GMT"}) {
        EXPECT_EQ(HttpDate::Parse(text), std::nullopt) << '"' << text << '"';
    }
}

TEST(HttpDate, YearsATimePointCannotHoldAreRefusedRatherThanWrapped) {
    // A signed 64-bit count of nanoseconds since 1970 ends in April 2262, so the last day of 2261
    // still fits and June 2262 does not.
    EXPECT_EQ(HttpDate::Parse("Tue, 31 Dec 2261 23:59:59 GMT"),
              sys_days{year{2261} / 12 / 31} + hours{23} + minutes{59} + seconds{59});
    for (const char* text :
         {"Mon, 01 Jan 2300 00:00:00 GMT", "Sun, 01 Jun 2262 00:00:00 GMT", "Tue, 01 Jun 1677 00:00:00 GMT",
          "Fri, 31 Dec 9999 23:59:59 GMT", "Fri Dec 31 23:59:59 9999"}) {
        EXPECT_EQ(HttpDate::Parse(text), std::nullopt) << text;
        EXPECT_TRUE(HttpDate::IsOutOfRange(text)) << text;
    }
    // Out of range is reserved for dates that are otherwise sound: 1 January 2300 is a Monday, so
    // the Tuesday text is merely garbled, as is the CET one.
    for (const char* text : {"Tue, 31 Dec 2261 23:59:59 GMT", "Mon, 01 Jan 2300 00:00:00 CET",
                             "Tue, 01 Jan 2300 00:00:00 GMT", "mardi 22 decembre, vers 10 h", ""}) {
        EXPECT_FALSE(HttpDate::IsOutOfRange(text)) << text;
    }
}
