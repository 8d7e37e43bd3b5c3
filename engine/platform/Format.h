// Numbers as the player reads them: the device's decimal separator ("5,5 Mo" on a French phone)
// behind one setting that tests can fix, and halves rounded to the even neighbour.
#pragma once

#include "base/Numbers.h"

#include <locale>
#include <string>
#include <string_view>

namespace Engine {

class Format {
public:
    Format() = delete;

    // The separator in use: the device's (read once from the system locale), or the one set.
    static std::string DecimalSeparator();
    static void SetDecimalSeparator(std::string_view separator);
    static void UseDeviceDecimalSeparator();
    // The separator a locale gives the player's numbers: its own, except that the C and POSIX
    // locales (a device with no number format of its own) give the French comma, the game's language.
    static std::string SeparatorOf(const std::locale& locale);

    // `decimals` digits after the separator (0..15), like "F1": Fixed(5.25, 1) -> "5,2" with a
    // comma. Exact ties go to the even digit; a result that rounds to zero has no minus sign.
    // "NaN", "Infinity" and "-Infinity" for the special values.
    static std::string Fixed(double value, int decimals);
    // The nearest integer, halves to even, in plain decimal digits.
    static std::string Integer(double value);

    static int RoundHalfToEven(double value) { return Base::RoundHalfToEven(value); }
    static int RoundHalfToEven(float value) { return Base::RoundHalfToEven(value); }
};

}  // namespace Engine
