// Sample counts and silence.
#include "Signal.h"

#include <cmath>

namespace Tovrelune::SoundGen {

// Converts between seconds and samples at the fixed rate. The negated test sends NaN to 0 along
// with zero and negative spans.
std::size_t SampleCount(double seconds) {
    if (!(seconds > 0.0)) return 0;
    return static_cast<std::size_t>(std::llround(seconds * SampleRate));
}

Signal Silence(double seconds) { return Signal(SampleCount(seconds), 0.0f); }

double Seconds(const Signal& signal) { return static_cast<double>(signal.size()) / SampleRate; }

}  // namespace Tovrelune::SoundGen
