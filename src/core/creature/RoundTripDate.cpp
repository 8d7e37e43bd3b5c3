// Writing and reading round-trip date text with the standard calendar, without a date library.
#include "core/creature/RoundTripDate.h"

#include <cstdint>
#include <limits>

namespace Tovrelune::Core::Creature {

namespace {

using namespace std::chrono;
using Ticks = duration<std::int64_t, std::ratio<1, 10'000'000>>;  // 100 ns

// Converts between clock times and fixed-layout ISO text, counting in 100 ns ticks. Formatting
// floors the time to ticks, splits off the day and pads each field through AppendDigits, which
// negates in unsigned arithmetic so that the lowest value cannot overflow. Parsing reads the date
// and time by position with ReadDigits and Expect, then the optional fraction and zone. The
// calendar and clock range are checked before the caller's time is assigned, so a failed parse
// leaves it alone.
void AppendDigits(std::string& text, long long value, int width) {
    char digits[24];
    int count = 0;
    const bool negative = value < 0;
    unsigned long long magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (negative) text += '-';
    for (int i = count; i < width; ++i) text += '0';
    while (count > 0) text += digits[--count];
}

// Reads exactly `width` digits at `at`; false on anything else.
bool ReadDigits(std::string_view text, std::size_t at, std::size_t width, int& value) {
    if (at + width > text.size()) return false;
    // The target is overwritten before all the digits are checked, so its value means nothing
    // after a false result.
    value = 0;
    for (std::size_t i = at; i < at + width; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

// A position past the end gives false, which lets the parser probe for optional parts when the
// text is already used up.
bool Expect(std::string_view text, std::size_t at, char c) { return at < text.size() && text[at] == c; }

}  // namespace

std::string FormatRoundTripDate(UtcTime time) {
    // Floor matters for times before 1970, where the count is negative and truncation would move
    // forward. One nanosecond before the epoch becomes 1969-12-31T23:59:59.9999999.
    const auto ticks = floor<Ticks>(time.time_since_epoch());
    // Flooring to the day as well keeps the remainder between zero and one day, so no clock field
    // is negative.
    const auto day = floor<days>(ticks);
    const year_month_day date{sys_days{day}};
    const Ticks ofDay = ticks - day;
    const auto clock = hh_mm_ss<Ticks>{ofDay};

    std::string text;
    text.reserve(28);
    AppendDigits(text, static_cast<int>(date.year()), 4);
    text += '-';
    AppendDigits(text, static_cast<unsigned>(date.month()), 2);
    text += '-';
    AppendDigits(text, static_cast<unsigned>(date.day()), 2);
    text += 'T';
    AppendDigits(text, clock.hours().count(), 2);
    text += ':';
    AppendDigits(text, clock.minutes().count(), 2);
    text += ':';
    AppendDigits(text, clock.seconds().count(), 2);
    text += '.';
    // The subseconds are counted in ticks, so the padding to seven places is needed for their
    // value: 5 ticks are "0000005".
    AppendDigits(text, clock.subseconds().count(), 7);
    text += 'Z';
    return text;
}

bool TryParseRoundTripDate(std::string_view text, UtcTime& time) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (!ReadDigits(text, 0, 4, y) || !Expect(text, 4, '-') || !ReadDigits(text, 5, 2, mo) || !Expect(text, 7, '-') ||
        !ReadDigits(text, 8, 2, d) || !Expect(text, 10, 'T') || !ReadDigits(text, 11, 2, h) || !Expect(text, 13, ':') ||
        !ReadDigits(text, 14, 2, mi) || !Expect(text, 16, ':') || !ReadDigits(text, 17, 2, s)) {
        return false;
    }
    std::size_t at = 19;

    std::int64_t fraction = 0;  // in 100 ns ticks
    if (Expect(text, at, '.')) {
        ++at;
        int digits = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            // An eighth digit refuses the text instead of being dropped.
            if (++digits > 7) return false;
            fraction = fraction * 10 + (text[at] - '0');
            ++at;
        }
        if (digits == 0) return false;
        // Scales a short fraction up to ticks: ".5" has one digit, so 5 is multiplied by ten six
        // times, giving 5,000,000 ticks or half a second.
        for (int i = digits; i < 7; ++i) fraction *= 10;
    }

    int offsetMinutes = 0;
    if (Expect(text, at, 'Z')) {
        ++at;
    } else if (Expect(text, at, '+') || Expect(text, at, '-')) {
        const int sign = text[at] == '+' ? 1 : -1;
        int oh = 0, om = 0;
        if (!ReadDigits(text, at + 1, 2, oh) || !Expect(text, at + 3, ':') || !ReadDigits(text, at + 4, 2, om))
            return false;
        if (oh > 14 || om > 59) return false;
        // The sign covers the minutes too, so "-05:30" is -330. The offset is subtracted later:
        // 10:00 at +02:00 becomes 08:00 UTC.
        offsetMinutes = sign * (oh * 60 + om);
        at += 6;
    }
    // Leftover characters, such as a space after the zone, refuse the whole text.
    if (at != text.size()) return false;

    const year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    // The date must be validated before it is converted to sys_days, which would turn 30 February
    // into a day in March. A leap second written as 60 is refused.
    if (y < 1 || !date.ok() || h > 23 || mi > 59 || s > 59) return false;

    const Ticks sinceEpoch = sys_days{date}.time_since_epoch() + hours{h} + minutes{mi} + seconds{s} -
                             minutes{offsetMinutes} + Ticks{fraction};
    // The system clock counts nanoseconds in 64 bits: about 292 years either side of 1970.
    constexpr std::int64_t limit = std::numeric_limits<UtcTime::rep>::max() / 100;
    // The range is tested while still in ticks, because the cast to nanoseconds multiplies by 100
    // and could overflow. A date in 2300 is refused here.
    if (sinceEpoch.count() > limit || sinceEpoch.count() < -limit) return false;
    time = UtcTime{duration_cast<UtcTime::duration>(sinceEpoch)};
    return true;
}

}  // namespace Tovrelune::Core::Creature
