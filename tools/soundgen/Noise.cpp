// Xorshift32 noise.
#include "Noise.h"

namespace Tovrelune::SoundGen {

// Turns a seed into a repeatable run of draws; Next goes through Unit, so both advance one state
// and the order of calls matters.
Noise::Noise(std::uint32_t seed) : _state(seed * 2654435761u + 0x9E3779B9u) {
    if (_state == 0) _state = 0x6D2B79F5u;  // xorshift never leaves zero
    for (int i = 0; i < 8; ++i) Next();     // spread nearby seeds apart
}

double Noise::Unit() {
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    // The state is never zero, so the result stays above 0, but it can be exactly 1.0.
    return static_cast<double>(_state) / 4294967295.0;
}

float Noise::Next() { return static_cast<float>(Unit() * 2.0 - 1.0); }

Signal WhiteNoise(double seconds, std::uint32_t seed) {
    Noise noise(seed);
    Signal out(SampleCount(seconds));
    for (float& sample : out) sample = noise.Next();
    return out;
}

}  // namespace Tovrelune::SoundGen
