// The range a number read from an asset must lie in, inclusive at both ends.
#pragma once

#include <limits>
#include <string>

namespace Tovrelune::Gameplay {

struct AssetBound {
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();

    static constexpr AssetBound Any() { return {}; }
    static constexpr AssetBound AtLeast(double minimum) { return {minimum, std::numeric_limits<double>::infinity()}; }
    static constexpr AssetBound Between(double minimum, double maximum) { return {minimum, maximum}; }

    constexpr bool Contains(double value) const { return value >= min && value <= max; }
    // "0..100", ">= 0", or empty when anything goes.
    std::string Describe() const;
};

}  // namespace Tovrelune::Gameplay
