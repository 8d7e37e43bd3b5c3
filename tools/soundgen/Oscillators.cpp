// Additive oscillators with a running phase, so gliding pitches stay smooth.
#include "Oscillators.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Tovrelune::SoundGen {
namespace {

constexpr double TwoPi = 2.0 * std::numbers::pi;
constexpr double MinimumAttackSeconds = 0.002;
constexpr double EndFadeSeconds = 0.010;

// Harmonic n's weight in each wave (0 for harmonics the wave lacks).
double HarmonicWeight(Wave wave, int n) {
    switch (wave) {
        case Wave::Sine: return n == 1 ? 1.0 : 0.0;
        case Wave::Triangle: return n % 2 == 1 ? ((n / 2) % 2 == 0 ? 1.0 : -1.0) / (n * n) : 0.0;
        case Wave::SoftSaw: return 1.0 / (n * std::sqrt(static_cast<double>(n)));  // gentler than 1/n
    }
    return 0.0;
}

double RaisedCosine(double x) { return 0.5 - 0.5 * std::cos(std::numbers::pi * std::clamp(x, 0.0, 1.0)); }

// Harmonics fade out over the last quarter below the brightness limit, so a gliding tone never
// gains or loses one with a click.
double BrightnessFade(double harmonicHz, double brightHz) {
    return RaisedCosine((brightHz - harmonicHz) / (0.25 * brightHz));
}

}  // namespace

Signal Tone(Wave wave, const Pitch& pitch, double seconds, double brightHz) {
    Signal out(SampleCount(seconds));
    const int maxHarmonics = wave == Wave::Sine ? 1 : 24;
    double phase = 0.0;  // in cycles
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double hz = pitch(static_cast<double>(i) / SampleRate);
        double value = 0.0;
        for (int n = 1; n <= maxHarmonics && n * hz < brightHz; ++n) {
            const double weight = HarmonicWeight(wave, n);
            if (weight != 0.0) value += weight * BrightnessFade(n * hz, brightHz) * std::sin(TwoPi * n * phase);
        }
        out[i] = static_cast<float>(value);
        phase += hz / SampleRate;
        phase -= std::floor(phase);
    }
    return out;
}

Signal Struck(const Pitch& pitch, const std::vector<Mode>& modes, double seconds, double attackSeconds) {
    Signal out(SampleCount(seconds));
    const double attack = std::max(attackSeconds, MinimumAttackSeconds);
    const double fadeStart = seconds - EndFadeSeconds;
    std::vector<double> phases(modes.size(), 0.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        const double hz = pitch(t);
        double value = 0.0;
        for (std::size_t m = 0; m < modes.size(); ++m) {
            const double modeHz = hz * modes[m].ratio;
            if (modeHz < SampleRate * 0.45) {
                // -60 dB after ringSeconds: e^(-6.91) = 0.001.
                value += modes[m].gain * std::exp(-6.91 * t / modes[m].ringSeconds) * std::sin(TwoPi * phases[m]);
            }
            phases[m] += modeHz / SampleRate;
            phases[m] -= std::floor(phases[m]);
        }
        const double envelope = RaisedCosine(t / attack) * (1.0 - RaisedCosine((t - fadeStart) / EndFadeSeconds));
        out[i] = static_cast<float>(value * envelope);
    }
    return out;
}

}  // namespace Tovrelune::SoundGen
