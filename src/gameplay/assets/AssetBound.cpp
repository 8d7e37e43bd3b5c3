// How a bound reads in an error message.
#include "gameplay/assets/AssetBound.h"

#include <cmath>
#include <cstdio>

namespace Tovrelune::Gameplay {

namespace {

// %g keeps six significant digits and drops trailing zeros: 100.0 reads "100" and 1234567 reads
// "1.23457e+06".
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace

// An infinite side counts as open and is left out, so AtLeast(0) gives ">= 0".
std::string AssetBound::Describe() const {
    const bool hasMin = !std::isinf(min);
    const bool hasMax = !std::isinf(max);
    if (hasMin && hasMax) return Number(min) + ".." + Number(max);
    if (hasMin) return ">= " + Number(min);
    if (hasMax) return "<= " + Number(max);
    return {};
}

}  // namespace Tovrelune::Gameplay
