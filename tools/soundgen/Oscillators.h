// Tone sources: sustained waves for voices and pads, struck partials for bells, bars and wood.
#pragma once

#include "Pitch.h"
#include "Signal.h"

#include <vector>

namespace Tovrelune::SoundGen {

// Sustained wave shapes. Triangle and SoftSaw are summed from harmonics that stop below `brightHz`,
// so no tone ever reaches the harsh top of the spectrum or aliases.
enum class Wave { Sine = 0, Triangle = 1, SoftSaw = 2 };

// A tone of `seconds` that follows `pitch`; full scale, no envelope (shape it with an Adsr).
Signal Tone(Wave wave, const Pitch& pitch, double seconds, double brightHz = 6000.0);

// One vibrating mode of a struck object: its frequency as a multiple of the pitch, its loudness,
// and how long it rings before it has faded by 60 dB.
struct Mode {
    double ratio;
    double gain;
    double ringSeconds;
};

// A struck sound (bell, bar, wooden block): each mode starts together after a soft attack of
// `attackSeconds` (2 ms at least) and dies away at its own rate; the last 10 ms fade to zero.
Signal Struck(const Pitch& pitch, const std::vector<Mode>& modes, double seconds, double attackSeconds = 0.003);

}  // namespace Tovrelune::SoundGen
