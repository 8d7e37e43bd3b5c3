// ISO 8601 writing and reading on the standard calendar types.
#include "core/save/UtcDateText.h"

#include <cstdint>
#include <cstdio>

namespace Tovrelune::Core::Save {

namespace {

using namespace std::chrono;
using Ticks = duration<std::int64_t, std::ratio<1, 10'000'000>>;  // 100 ns, seven fractional digits

// A small cursor over the text; every reader returns false without consuming on a mismatch.
struct Cursor {
    std::string_view text;
    std::size_t at = 0;

    bool Done() const { return at == text.size(); }
    bool Peek(char c) const { return at < text.size() && text[at] == c; }
    bool Take(char c) {
        if (!Peek(c)) return false;
        ++at;
        return true;
    }
    bool IsDigit() const { return at < text.size() && text[at] >= '0' && text[at] <= '9'; }
    // Exactly `count` digits.
    bool Digits(int count, int& value) {
        // Digits are read ahead of the cursor, which moves only once all of them are good: asking
        // for two digits of "1a" fails with `at` still on the 1 and `value` untouched.
        int result = 0;
        for (int i = 0; i < count; ++i) {
            if (at + static_cast<std::size_t>(i) >= text.size()) return false;
            const char c = text[at + static_cast<std::size_t>(i)];
            if (c < '0' || c > '9') return false;
            result = result * 10 + (c - '0');
        }
        at += static_cast<std::size_t>(count);
        value = result;
        return true;
    }
};

}  // namespace

std::string UtcDateText::Format(TimePoint utc) {
    // Rounding down rather than toward zero keeps the time of day positive before 1970: one tick
    // before the epoch gives day -1 and 23:59:59.9999999, not a negative time.
    const auto ticks = floor<Ticks>(utc);
    const auto day = floor<days>(ticks);
    const year_month_day date{day};
    const hh_mm_ss<Ticks> time{ticks - day};
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%07lldZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()), static_cast<long long>(time.subseconds().count()));
    return text;
}

// Reads strictly left to right, each part starting where the last one stopped; the instant is
// computed only after the whole text has been accepted.
std::optional<UtcDateText::TimePoint> UtcDateText::Parse(std::string_view text) {
    Cursor in{text};
    int y = 0, mo = 0, d = 0;
    if (!in.Digits(4, y) || !in.Take('-') || !in.Digits(2, mo) || !in.Take('-') || !in.Digits(2, d)) {
        return std::nullopt;
    }
    const year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    // Digits alone let through month 13 or 30 February; the calendar check stops them before any
    // arithmetic.
    if (!date.ok()) return std::nullopt;

    int h = 0, mi = 0, s = 0;
    std::int64_t fraction = 0;  // in ticks
    // Without a time part the hour, minute and second stay zero, so a bare date means midnight.
    if (in.Take('T') || in.Take(' ')) {
        if (!in.Digits(2, h) || !in.Take(':') || !in.Digits(2, mi)) return std::nullopt;
        if (in.Take(':')) {
            if (!in.Digits(2, s)) return std::nullopt;
            if (in.Take('.') || in.Take(',')) {
                // A separator must be followed by at least one digit: "09:26:53." is unreadable.
                if (!in.IsDigit()) return std::nullopt;
                // The first digit is worth a tenth of a second, 1,000,000 ticks, so ".25" gives
                // 2,000,000 + 500,000. After seven digits the scale divides down to 0: later
                // digits are still consumed but add nothing, and the sum cannot overflow.
                std::int64_t scale = 1'000'000;
                while (in.IsDigit()) {
                    fraction += (in.text[in.at] - '0') * scale;
                    scale /= 10;
                    ++in.at;
                }
            }
        }
        // Second 60 and hour 24 are refused too.
        if (h > 23 || mi > 59 || s > 59) return std::nullopt;
    }

    minutes offset{0};
    if (in.Take('Z')) {
    } else if (in.Peek('+') || in.Peek('-')) {
        const bool ahead = in.Take('+');
        if (!ahead) in.Take('-');
        int oh = 0, om = 0;
        if (!in.Digits(2, oh)) return std::nullopt;
        if (in.Take(':')) {
            // After a colon the minutes are required; without one they may be missing, but a lone
            // digit as in "+023" fails.
            if (!in.Digits(2, om)) return std::nullopt;
        } else if (in.IsDigit() && !in.Digits(2, om)) {
            return std::nullopt;
        }
        if (oh > 14 || om > 59) return std::nullopt;
        offset = hours{oh} + minutes{om};
        // The offset is subtracted below, so 11:26+02:00 becomes 09:26, while a negative offset
        // adds its hours back.
        if (!ahead) offset = -offset;
    }
    // Leftover characters make the whole text unreadable, even after a valid date.
    if (!in.Done()) return std::nullopt;

    // Years 0001..9999 in 100 ns ticks fit comfortably in 64 bits; the system clock's range is narrower.
    const Ticks sinceEpoch = sys_days{date}.time_since_epoch() + hours{h} + minutes{mi} + seconds{s} +
                             Ticks{fraction} - offset;
    // The bounds sit one tick inside the clock's range, and the clamp comes before the conversion
    // back: in a finer clock unit, a far date would overflow there.
    const Ticks earliest = duration_cast<Ticks>(TimePoint::min().time_since_epoch()) + Ticks{1};
    const Ticks latest = duration_cast<Ticks>(TimePoint::max().time_since_epoch()) - Ticks{1};
    const Ticks held = sinceEpoch < earliest ? earliest : (sinceEpoch > latest ? latest : sinceEpoch);
    return TimePoint{duration_cast<TimePoint::duration>(held)};
}

}  // namespace Tovrelune::Core::Save
