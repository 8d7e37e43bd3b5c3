// Seeded standard engine behind the game's random source.
#include "base/RandomSource.h"

#include <chrono>

namespace Base {

namespace {
// Keeps one optional override for the whole process: SharedRandom returns it when set, and
// otherwise an engine built on the first call that reaches it. The pointer is neither owned nor
// locked here.
IRandomSource* installedSource = nullptr;
}

DefaultRandomSource::DefaultRandomSource()
    : _engine(std::random_device{}() ^
              static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())) {}

DefaultRandomSource::DefaultRandomSource(std::uint64_t seed) : _engine(seed) {}

int DefaultRandomSource::Index(int count) {
    if (count <= 1) return 0;
    return std::uniform_int_distribution<int>(0, count - 1)(_engine);
}

float DefaultRandomSource::Range(float min, float max) {
    // Written as a negation so that a NaN bound also returns min instead of reaching the
    // distribution.
    if (!(max > min)) return min;
    // uniform_real_distribution is half-open; nextafter makes the upper end reachable.
    const float value = std::uniform_real_distribution<float>(min, std::nextafter(max, max + 1.0f))(_engine);
    return value > max ? max : value;
}

IRandomSource& SharedRandom() {
    static DefaultRandomSource defaultSource;
    return installedSource != nullptr ? *installedSource : defaultSource;
}

void SetSharedRandom(IRandomSource* source) { installedSource = source; }

}  // namespace Base
