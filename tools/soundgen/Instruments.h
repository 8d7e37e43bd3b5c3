// The few instruments the game's sounds are played on, built from the oscillators, noise and filters.
#pragma once

#include "Signal.h"

#include <cstdint>

namespace Tovrelune::SoundGen {

// A small bright metal bar (glockenspiel-like partials): coins, sparkles, shop.
Signal Chime(double hz, double ringSeconds);
// A music-box tine: nearly pure, with a faint octave that fades first.
Signal MusicBox(double hz, double ringSeconds);
// A soft-mallet marimba bar: round fundamental, a short woody overtone.
Signal Marimba(double hz, double ringSeconds);
// A wooden block or a knock on furniture: a very short pitched thump with a faint click.
// `hollowness` 0..1 adds the body resonance of a hollow box.
Signal WoodKnock(double hz, double hollowness, std::uint32_t seed);
// Band-passed noise with a quick attack and a fast decay: crunches, cracks, breaths.
Signal NoiseBurst(double seconds, double centreHz, double q, std::uint32_t seed);
// High chimes on a pentatonic scale scattered over `seconds`, thinning out: the game's twinkle.
Signal Sparkle(double seconds, int count, std::uint32_t seed);

}  // namespace Tovrelune::SoundGen
