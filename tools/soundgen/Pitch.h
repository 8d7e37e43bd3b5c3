// Pitches that move over time, so one tone can glide, yawn or wobble; and note names to hertz.
#pragma once

#include <functional>
#include <string_view>

namespace Tovrelune::SoundGen {

// Frequency in hertz as a function of seconds since the tone began.
using Pitch = std::function<double(double seconds)>;

Pitch Steady(double hz);
// Slides from one frequency to another over `seconds` (evenly in musical steps), then holds.
Pitch Glide(double fromHz, double toHz, double seconds);
// Follows several glides in a row: {hz, seconds to reach the next point}, the last point holds.
struct PitchPoint {
    double hz;
    double seconds;
};
Pitch Path(std::initializer_list<PitchPoint> points);
// Swings around another pitch by up to `depthSemitones`, `rateHz` times a second.
Pitch Wobble(Pitch centre, double depthSemitones, double rateHz);

// Equal-tempered frequency of a note named like "C5", "F#4" or "Bb3" (A4 = 440 Hz).
// Throws std::invalid_argument for a name that is not a note: scores are ours, a typo is a bug.
double NoteHz(std::string_view name);
// Shifts a frequency by a number of semitones.
double Transpose(double hz, double semitones);

}  // namespace Tovrelune::SoundGen
