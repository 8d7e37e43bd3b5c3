// Instrument recipes: which partials ring, for how long, and how the attack is softened.
#include "Instruments.h"

#include "Adsr.h"
#include "Filters.h"
#include "Mixing.h"
#include "Noise.h"
#include "Oscillators.h"
#include "Pitch.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Tovrelune::SoundGen {
namespace {

constexpr double ChimeTopHz = 9000.0;
constexpr double NoiseTopHz = 7000.0;  // noises keep under this: present, not hissing

}  // namespace

Signal Chime(double hz, double ringSeconds) {
    // Free-bar partials (1, 2.76, 5.40); the upper ones ring shorter, so it glints and then sings.
    // Partials above ChimeTopHz are left out: a glint, never a hiss.
    std::vector<Mode> modes;
    for (const Mode& mode :
         {Mode{1.0, 1.0, ringSeconds}, Mode{2.76, 0.32, ringSeconds * 0.35}, Mode{5.40, 0.10, ringSeconds * 0.15}}) {
        if (hz * mode.ratio < ChimeTopHz) modes.push_back(mode);
    }
    return Struck(Steady(hz), modes, ringSeconds, 0.002);
}

Signal MusicBox(double hz, double ringSeconds) {
    return Struck(Steady(hz),
                  {{1.0, 1.0, ringSeconds},
                   {2.0, 0.16, ringSeconds * 0.4},
                   {3.0, 0.05, ringSeconds * 0.2},
                   {4.16, 0.03, ringSeconds * 0.08}},
                  ringSeconds, 0.003);
}

Signal Marimba(double hz, double ringSeconds) {
    // A soft mallet: 6 ms of attack keeps the strike round.
    return Struck(Steady(hz),
                  {{1.0, 1.0, ringSeconds}, {3.93, 0.16, ringSeconds * 0.15}, {9.2, 0.03, ringSeconds * 0.05}},
                  ringSeconds, 0.006);
}

Signal WoodKnock(double hz, double hollowness, std::uint32_t seed) {
    // The body: a pitched thump that drops a little as the wood stops ringing.
    Signal knock =
        Struck(Glide(hz * 1.08, hz, 0.03), {{1.0, 1.0, 0.09}, {2.31, 0.35, 0.05}, {3.96, 0.12, 0.03}}, 0.12, 0.002);
    // A hollow box adds a lower air resonance that rings a little longer.
    if (hollowness > 0.0) {
        MixInto(knock, Struck(Steady(hz * 0.62), {{1.0, 1.0, 0.16}, {1.5, 0.3, 0.08}}, 0.18, 0.003), 0.0, hollowness);
    }
    // The click of contact, band-limited so it stays soft.
    Signal contact = BandPass(LowPass(WhiteNoise(0.012, seed), NoiseTopHz), hz * 3.0, 1.2);
    Adsr{0.002, 0.0, 1.0, 0.009}.Shape(contact);
    MixInto(knock, contact, 0.0, 0.25);
    return knock;
}

Signal NoiseBurst(double seconds, double centreHz, double q, std::uint32_t seed) {
    Signal burst = BandPass(LowPass(LowPass(WhiteNoise(seconds, seed), NoiseTopHz), NoiseTopHz), centreHz, q);
    const double ring = seconds * 0.7;
    burst = Modulated(std::move(burst), [ring](double t) { return std::exp(-6.91 * t / ring); });
    Adsr{0.002, 0.0, 1.0, std::min(0.01, seconds * 0.3)}.Shape(burst);
    return burst;
}

Signal Sparkle(double seconds, int count, std::uint32_t seed) {
    // C major pentatonic from C6 up: any two sparkles agree with each other and with the game's key.
    static constexpr double Steps[] = {0, 2, 4, 7, 9, 12, 14, 16, 19};
    Noise chance(seed);
    Signal out = Silence(seconds);
    for (int i = 0; i < count; ++i) {
        const double x = (i + 0.5 * chance.Unit()) / count;  // spread out, a little uneven
        const double at = x * (seconds - 0.35);
        const double hz = Transpose(NoteHz("C6"), Steps[static_cast<int>(chance.Unit() * 8.999)]);
        const double level = (0.55 + 0.45 * chance.Unit()) * (1.0 - 0.6 * x);
        MixInto(out, Chime(hz, 0.3), at, level);
    }
    out.resize(SampleCount(seconds), 0.0f);
    return out;
}

}  // namespace Tovrelune::SoundGen
