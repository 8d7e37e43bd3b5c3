// Envelope stages with raised-cosine curves: smooth at both ends of every stage.
#include "Adsr.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Tovrelune::SoundGen {
namespace {

constexpr double MinimumAttackSeconds = 0.002;

double RaisedCosine(double x) { return 0.5 - 0.5 * std::cos(std::numbers::pi * std::clamp(x, 0.0, 1.0)); }

}  // namespace

double Adsr::LevelAt(double seconds, double noteSeconds) const {
    double attack = std::max(attackSeconds, MinimumAttackSeconds);
    double decay = std::max(decaySeconds, 0.0);
    double release = std::max(releaseSeconds, MinimumAttackSeconds);
    const double stages = attack + decay + release;
    if (stages > noteSeconds) {
        const double shrink = noteSeconds / stages;
        attack *= shrink, decay *= shrink, release *= shrink;
    }
    const double sustain = std::clamp(sustainLevel, 0.0, 1.0);
    const auto held = [&](double t) {
        if (t < attack) return RaisedCosine(t / attack);
        if (t < attack + decay) return 1.0 - (1.0 - sustain) * RaisedCosine((t - attack) / decay);
        return sustain;
    };
    const double releaseStart = noteSeconds - release;
    if (seconds <= releaseStart) return held(seconds);
    // Release from wherever the note had got to, down to zero at the note's end.
    return held(releaseStart) * (1.0 - RaisedCosine((seconds - releaseStart) / release));
}

void Adsr::Shape(Signal& signal) const {
    if (signal.empty()) return;
    // The last sample sits at the note's end, so the release lands on zero there.
    const double noteSeconds = static_cast<double>(signal.size() - 1) / SampleRate;
    for (std::size_t i = 0; i < signal.size(); ++i) {
        signal[i] = static_cast<float>(signal[i] * LevelAt(static_cast<double>(i) / SampleRate, noteSeconds));
    }
}

}  // namespace Tovrelune::SoundGen
