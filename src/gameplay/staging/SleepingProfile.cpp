// Slicing a sleeping model's reach by height.
#include "gameplay/staging/SleepingProfile.h"

#include <algorithm>

namespace Tovrelune::Gameplay {

std::size_t SleepingProfile::SliceOf(float height) const noexcept {
    const float size = bounds.Size().y;
    if (!(size > 0.0f)) return 0;
    const float share = (height - bounds.Min().y) / size;
    return std::min(static_cast<std::size_t>(std::max(share, 0.0f) * static_cast<float>(Slices)), Slices - 1);
}

bool SleepingProfile::ReachBelow(float height, float& low, float& high) const noexcept {
    if (empty) return false;
    const float size = bounds.Size().y / static_cast<float>(Slices);
    bool any = false;
    for (std::size_t i = 0; i < Slices; ++i) {
        const glm::vec2 slice = slices[i];
        // A slice that starts below the height counts whole: the reach is never underestimated.
        if (slice.x > slice.y || bounds.Min().y + size * static_cast<float>(i) >= height) continue;
        low = any ? std::min(low, slice.x) : slice.x;
        high = any ? std::max(high, slice.y) : slice.y;
        any = true;
    }
    return any;
}

}  // namespace Tovrelune::Gameplay
