// Rounding and comparison rules that the game's displays and records share.
#pragma once

#include <cmath>
#include <limits>

namespace Base {

// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
inline int RoundHalfToEven(double value) { return static_cast<int>(std::nearbyint(value)); }
inline int RoundHalfToEven(float value) { return static_cast<int>(std::nearbyint(value)); }

// True when a and b differ by less than a millionth of the larger magnitude, or by less than
// eight times the smallest positive float when both are near zero.
inline bool WithinFloatTolerance(float a, float b) {
    const float difference = std::fabs(a - b);
    const float larger = std::fmax(std::fabs(a), std::fabs(b));
    return difference < larger * 1e-6f || difference < std::numeric_limits<float>::denorm_min() * 8.0f;
}

}  // namespace Base
