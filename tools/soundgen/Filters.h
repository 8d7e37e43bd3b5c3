// Filters over whole signals, so recipes read as "this noise, band-passed around 2 kHz".
#pragma once

#include "Pitch.h"
#include "Signal.h"

namespace Tovrelune::SoundGen {

inline constexpr double ButterworthQ = 0.7071;

Signal LowPass(Signal signal, double hz, double q = ButterworthQ);
Signal HighPass(Signal signal, double hz, double q = ButterworthQ);
Signal BandPass(Signal signal, double hz, double q);
// The cutoff or centre follows a pitch curve (swooshes, opening pads, moving vowels).
Signal SweptLowPass(Signal signal, const Pitch& cutoff, double q = ButterworthQ);
Signal SweptBandPass(Signal signal, const Pitch& centre, double q);
// A gentle one-pole low-pass (6 dB per octave): takes the edge off without colouring.
Signal Soften(Signal signal, double hz);

}  // namespace Tovrelune::SoundGen
