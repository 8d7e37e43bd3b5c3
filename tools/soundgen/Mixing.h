// Putting sounds together and making them ready to ship: mix, scale, measure, finish.
#pragma once

#include "Signal.h"

#include <functional>

namespace Tovrelune::SoundGen {

// Adds `sound` into `into` starting `atSeconds` in, times `gain`; `into` grows when the sound runs past its end.
void MixInto(Signal& into, const Signal& sound, double atSeconds, double gain = 1.0);
// Adds `sound` into a loop starting at `atSample`; whatever runs past the end wraps to the start.
void MixIntoLoop(Signal& loop, const Signal& sound, std::size_t atSample, double gain = 1.0);
// Multiplies each sample by a level that follows time (tremolo, swells, purrs).
Signal Modulated(Signal signal, const std::function<double(double seconds)>& level);
Signal Scaled(Signal signal, double gain);

double Peak(const Signal& signal);
double Rms(const Signal& signal);
double DecibelsToGain(double decibels);

// Ready to ship as an effect: no DC, a short fade at each end so it starts and stops at zero,
// and scaled so its loudest sample sits at `peakDecibels` (below -1 dBFS).
void FinishEffect(Signal& signal, double peakDecibels);
// Ready to ship as a loop: no DC and scaled to `peakDecibels`, with its ends left as they are,
// since the end flows into the start.
void FinishLoop(Signal& signal, double peakDecibels);

}  // namespace Tovrelune::SoundGen
