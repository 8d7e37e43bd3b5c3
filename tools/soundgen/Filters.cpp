// Whole-signal filters on top of Biquad and a one-pole smoother.
#include "Filters.h"

#include "Biquad.h"

#include <cmath>
#include <numbers>

namespace Tovrelune::SoundGen {
namespace {

// Runs a signal sample by sample through a filter and returns it at the same length. The fixed
// filters share Filtered and the sweeps share Swept; each call builds its own Biquad, so no filter
// memory passes between calls. Soften needs only one running value.
constexpr std::size_t SweepRetuneSamples = 32;  // retune often enough to be smooth, rarely enough to be cheap

Signal Filtered(Signal signal, Biquad::Shape shape, double hz, double q) {
    Biquad filter(shape, hz, q);
    for (float& sample : signal) sample = filter.Process(sample);
    return signal;
}

Signal Swept(Signal signal, Biquad::Shape shape, const Pitch& hz, double q) {
    Biquad filter(shape, hz(0.0), q);
    for (std::size_t i = 0; i < signal.size(); ++i) {
        // The curve is read in seconds at samples 0, 32, 64 and so on, and the tuning holds in
        // between. One Biquad serves the whole signal, so its memory carries across each retune.
        if (i % SweepRetuneSamples == 0) filter.Tune(hz(static_cast<double>(i) / SampleRate), q);
        signal[i] = filter.Process(signal[i]);
    }
    return signal;
}

}  // namespace

Signal LowPass(Signal signal, double hz, double q) {
    return Filtered(std::move(signal), Biquad::Shape::LowPass, hz, q);
}
Signal HighPass(Signal signal, double hz, double q) {
    return Filtered(std::move(signal), Biquad::Shape::HighPass, hz, q);
}
Signal BandPass(Signal signal, double hz, double q) {
    return Filtered(std::move(signal), Biquad::Shape::BandPass, hz, q);
}

Signal SweptLowPass(Signal signal, const Pitch& cutoff, double q) {
    return Swept(std::move(signal), Biquad::Shape::LowPass, cutoff, q);
}
Signal SweptBandPass(Signal signal, const Pitch& centre, double q) {
    return Swept(std::move(signal), Biquad::Shape::BandPass, centre, q);
}

Signal Soften(Signal signal, double hz) {
    // For a positive hz this lies between 0 and 1: the share of the gap to the input that state
    // closes per sample.
    const double a = 1.0 - std::exp(-2.0 * std::numbers::pi * hz / SampleRate);
    double state = 0.0;
    for (float& sample : signal) {
        state += a * (sample - state);
        sample = static_cast<float>(state);
    }
    return signal;
}

}  // namespace Tovrelune::SoundGen
