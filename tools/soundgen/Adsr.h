// The classic note envelope: attack, decay to a sustain level, hold, release to silence.
#pragma once

#include "Signal.h"

namespace Tovrelune::SoundGen {

struct Adsr {
    double attackSeconds = 0.01;  // never shorter than 2 ms, so no note starts with a click
    double decaySeconds = 0.1;
    double sustainLevel = 0.7;    // 0..1
    double releaseSeconds = 0.1;  // ends exactly at zero on the signal's last sample

    // Multiplies the signal by the envelope, treating the whole signal as one note: the release
    // takes the last releaseSeconds; a note too short for every stage shortens them in proportion.
    void Shape(Signal& signal) const;
    // The envelope's level `seconds` into a note of `noteSeconds`.
    double LevelAt(double seconds, double noteSeconds) const;
};

}  // namespace Tovrelune::SoundGen
