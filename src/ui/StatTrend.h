// Which way a gauge is moving, as far as the player should be told: the arrow beside its bar.
#pragma once

#include <cstdint>

namespace Tovrelune::UI {

enum class StatTrend : std::int32_t {
    Steady = 0,  // no arrow
    Rising = 1,
    Falling = 2,
};

}  // namespace Tovrelune::UI
