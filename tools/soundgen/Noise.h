// White noise from a fixed seed: the same seed gives the same noise on every machine and compiler.
#pragma once

#include "Signal.h"

#include <cstdint>

namespace Tovrelune::SoundGen {

// A small xorshift generator; the standard distributions are left out because their output
// differs between library versions, and our files must not.
class Noise {
public:
    explicit Noise(std::uint32_t seed);

    // Uniform in -1..1.
    float Next();
    // Uniform in 0..1.
    double Unit();

private:
    std::uint32_t _state;
};

Signal WhiteNoise(double seconds, std::uint32_t seed);

}  // namespace Tovrelune::SoundGen
