// A strict reader for HTTP dates: a garbled header must never become a trusted time.
#include "foundations/clock/HttpDate.h"

#include <array>

namespace Tovrelune::Foundations::Clock {

namespace {

using namespace std::chrono;

constexpr std::array<std::string_view, 7> ShortDays{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 7> LongDays{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                   "Thursday", "Friday", "Saturday"};
constexpr std::array<std::string_view, 12> Months{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

struct Cursor {
    std::string_view text;
    std::size_t at = 0;

    bool Done() const { return at == text.size(); }
    bool Take(std::string_view word) {
        if (text.substr(at, word.size()) != word) return false;
        at += word.size();
        return true;
    }
    bool TakeChar(char c) { return Take(std::string_view(&c, 1)); }
    // Between min and max digits, as many as there are.
    bool Number(int minDigits, int maxDigits, int& value) {
        int count = 0, result = 0;
        while (count < maxDigits && at < text.size() && text[at] >= '0' && text[at] <= '9') {
            result = result * 10 + (text[at] - '0');
            ++at;
            ++count;
        }
        if (count < minDigits) return false;
        value = result;
        return true;
    }
    template <std::size_t N>
    bool OneOf(const std::array<std::string_view, N>& names, int& index) {
        for (std::size_t i = 0; i < N; ++i) {
            if (Take(names[i])) {
                index = static_cast<int>(i);
                return true;
            }
        }
        return false;
    }
    bool Time(int& h, int& m, int& s) {
        return Number(2, 2, h) && TakeChar(':') && Number(2, 2, m) && TakeChar(':') && Number(2, 2, s);
    }
    bool Zone() { return Take("GMT") || Take("UTC"); }
};

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n')) {
        text.remove_suffix(1);
    }
    return text;
}

// A date read in full: its instant, or only the news that a time point cannot hold its year.
struct Reading {
    std::optional<HttpDate::TimePoint> instant;
    bool outOfRange = false;
};

Reading Assemble(int weekdayIndex, int y, int monthIndex, int d, int h, int mi, int s) {
    const year_month_day date{year{y}, month{static_cast<unsigned>(monthIndex + 1)}, day{static_cast<unsigned>(d)}};
    if (!date.ok() || h > 23 || mi > 59 || s > 60) return {};
    const sys_days dayPoint{date};
    if (weekday{dayPoint}.c_encoding() != static_cast<unsigned>(weekdayIndex)) return {};
    // A time point counts nanoseconds, which hold only the years 1678..2261: any other year would
    // wrap around into a made-up date.
    if (y < 1678 || y > 2261) return {std::nullopt, true};
    // A leap second reads as the last second of its minute.
    if (s == 60) s = 59;
    return {HttpDate::TimePoint{dayPoint} + hours{h} + minutes{mi} + seconds{s}};
}

Reading Read(std::string_view text) {
    const std::string_view trimmed = Trim(text);
    int wd = 0, y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;

    // Preferred form: "Sun, 06 Nov 1994 08:49:37 GMT".
    {
        Cursor in{trimmed};
        if (in.OneOf(ShortDays, wd) && in.Take(", ") && in.Number(1, 2, d) && in.TakeChar(' ') &&
            in.OneOf(Months, mo) && in.TakeChar(' ') && in.Number(4, 4, y) && in.TakeChar(' ') && in.Time(h, mi, s) &&
            in.TakeChar(' ') && in.Zone() && in.Done()) {
            return Assemble(wd, y, mo, d, h, mi, s);
        }
    }
    // Obsolete form: "Sunday, 06-Nov-94 08:49:37 GMT".
    {
        Cursor in{trimmed};
        if (in.OneOf(LongDays, wd) && in.Take(", ") && in.Number(2, 2, d) && in.TakeChar('-') && in.OneOf(Months, mo) &&
            in.TakeChar('-') && in.Number(2, 2, y) && in.TakeChar(' ') && in.Time(h, mi, s) && in.TakeChar(' ') &&
            in.Zone() && in.Done()) {
            // Two-digit years: 70..99 are the 1900s, 00..69 the 2000s.
            y += y >= 70 ? 1900 : 2000;
            return Assemble(wd, y, mo, d, h, mi, s);
        }
    }
    // asctime form: "Sun Nov  6 08:49:37 1994" (a single-digit day is padded with a space).
    {
        Cursor in{trimmed};
        const auto dayOfMonth = [&in, &d] { return in.Take(" ") ? in.Number(1, 1, d) : in.Number(2, 2, d); };
        if (in.OneOf(ShortDays, wd) && in.TakeChar(' ') && in.OneOf(Months, mo) && in.TakeChar(' ') && dayOfMonth() &&
            in.TakeChar(' ') && in.Time(h, mi, s) && in.TakeChar(' ') && in.Number(4, 4, y) && in.Done()) {
            return Assemble(wd, y, mo, d, h, mi, s);
        }
    }
    return {};
}

}  // namespace

std::optional<HttpDate::TimePoint> HttpDate::Parse(std::string_view text) { return Read(text).instant; }

bool HttpDate::IsOutOfRange(std::string_view text) { return Read(text).outOfRange; }

}  // namespace Tovrelune::Foundations::Clock
