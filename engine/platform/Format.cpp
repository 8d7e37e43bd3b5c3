// Number formatting with the device's decimal separator.
#include "engine/platform/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <locale>
#include <mutex>
#include <optional>

namespace Engine {

namespace {

// Turns numbers into text for the player. Fixed formats with std::to_chars, which ignores the
// locale and writes a point, then swaps in the separator in force. That is the override in chosen,
// guarded by the mutex, or the device's separator while chosen has no value.
struct Separator {
    std::mutex mutex;
    std::optional<std::string> chosen;
};

Separator& Setting() {
    static Separator separator;
    return separator;
}

constexpr const char* FrenchComma = ",";

// "C", "C.UTF-8", "POSIX", or a mixed locale whose numbers follow one of them.
bool HasNoNumberFormat(const std::string& name) {
    const auto plain = [](std::string_view part) { return part == "C" || part == "POSIX" || part.starts_with("C."); };
    const std::size_t numeric = name.find("LC_NUMERIC=");
    if (numeric == std::string::npos) return plain(name);
    // Skips the 11 characters of "LC_NUMERIC=", so "LC_CTYPE=fr_FR.UTF-8;LC_NUMERIC=C;LC_TIME=C"
    // leaves "C" once cut at the next semicolon.
    std::string_view part = std::string_view(name).substr(numeric + 11);
    return plain(part.substr(0, part.find(';')));
}

std::string DeviceSeparator() {
    // Computed once per process, so a later change to the environment's locale is not noticed.
    static const std::string device = [] {
        try {
            return Format::SeparatorOf(std::locale(""));
        } catch (const std::exception&) {
            return std::string(FrenchComma);  // no usable locale in the environment
        }
    }();
    return device;
}

}  // namespace

std::string Format::SeparatorOf(const std::locale& locale) {
    if (HasNoNumberFormat(locale.name())) return FrenchComma;
    return std::string(1, std::use_facet<std::numpunct<char>>(locale).decimal_point());
}

std::string Format::DecimalSeparator() {
    Separator& setting = Setting();
    std::lock_guard lock(setting.mutex);
    return setting.chosen ? *setting.chosen : DeviceSeparator();
}

void Format::SetDecimalSeparator(std::string_view separator) {
    Separator& setting = Setting();
    std::lock_guard lock(setting.mutex);
    setting.chosen = std::string(separator);
}

void Format::UseDeviceDecimalSeparator() {
    Separator& setting = Setting();
    std::lock_guard lock(setting.mutex);
    setting.chosen.reset();
}

std::string Format::Fixed(double value, int decimals) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    decimals = std::clamp(decimals, 0, 15);
    // Leaves room for the longest result: a sign, 309 integer digits, the point and 15 decimals
    // make 326 characters.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    std::string text(buffer, result.ptr);
    // Drops the sign when only zeros follow: -0.04 at one decimal is "-0.0" and becomes "0.0",
    // while "-0.5" keeps its sign.
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    const std::size_t point = text.find('.');
    if (point != std::string::npos) text.replace(point, 1, DecimalSeparator());
    return text;
}

std::string Format::Integer(double value) { return std::to_string(RoundHalfToEven(value)); }

}  // namespace Engine
