// Biquad coefficients (band-pass with 0 dB at its centre).
#include "Biquad.h"

#include "Signal.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Tovrelune::SoundGen {

// Turns a frequency and a q into five coefficients, then filters one sample at a time from the
// last two inputs and outputs. Tuning rewrites the coefficients alone, so Process carries on from
// the same history.
Biquad::Biquad(Shape shape, double hz, double q) : _shape(shape) { Tune(hz, q); }

void Biquad::Tune(double hz, double q) {
    // Staying under half the sample rate keeps w below pi, so sin(w) and alpha stay positive and
    // the feedback stable.
    hz = std::clamp(hz, 10.0, SampleRate * 0.45);
    q = std::max(q, 0.1);
    const double w = 2.0 * std::numbers::pi * hz / SampleRate;
    const double cosW = std::cos(w);
    const double alpha = std::sin(w) / (2.0 * q);
    double b0 = 0, b1 = 0, b2 = 0;
    switch (_shape) {
        case Shape::LowPass: b0 = (1 - cosW) / 2, b1 = 1 - cosW, b2 = (1 - cosW) / 2; break;
        case Shape::HighPass: b0 = (1 + cosW) / 2, b1 = -(1 + cosW), b2 = (1 + cosW) / 2; break;
        case Shape::BandPass: b0 = alpha, b1 = 0, b2 = -alpha; break;
    }
    const double a0 = 1 + alpha;
    _b0 = b0 / a0, _b1 = b1 / a0, _b2 = b2 / a0;
    _a1 = -2 * cosW / a0, _a2 = (1 - alpha) / a0;
}

float Biquad::Process(float sample) {
    const double x = sample;
    const double y = _b0 * x + _b1 * _x1 + _b2 * _x2 - _a1 * _y1 - _a2 * _y2;
    // Older values shift first; overwriting _x1 earlier would lose the input _x2 needs.
    _x2 = _x1, _x1 = x, _y2 = _y1, _y1 = y;
    return static_cast<float>(y);
}

}  // namespace Tovrelune::SoundGen
