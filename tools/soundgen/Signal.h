// The sound tool's raw material: mono float samples at the game's one sample rate.
#pragma once

#include <cstddef>
#include <vector>

namespace Tovrelune::SoundGen {

inline constexpr int SampleRate = 44100;  // Hz, every file the game ships

// Samples in the nominal range -1..1; recipes build, shape and mix these.
using Signal = std::vector<float>;

// Whole samples in a span of time, rounded to the nearest sample; 0 for negative spans.
std::size_t SampleCount(double seconds);
// A span of silence, ready to mix sounds into.
Signal Silence(double seconds);
double Seconds(const Signal& signal);

}  // namespace Tovrelune::SoundGen
