// Pitch curves and note names.
#include "Pitch.h"

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

namespace Tovrelune::SoundGen {

// Builds pitches as functions of time that tone generators can call at each moment, and turns note
// names into hertz. Glide is a two-point Path, while Wobble wraps another pitch and bends its
// result through Transpose. The returned functions own copies of their inputs and keep no running
// state, so they can be called for times in any order.
Pitch Steady(double hz) {
    return [hz](double) { return hz; };
}

Pitch Glide(double fromHz, double toHz, double seconds) { return Path({{fromHz, seconds}, {toHz, 0.0}}); }

// A point's seconds is the time to the next point, so the last point's value is never read. A
// point with 0 seconds is a jump, since no t from 0 up is below it.
Pitch Path(std::initializer_list<PitchPoint> points) {
    std::vector<PitchPoint> path(points);
    if (path.empty()) throw std::invalid_argument("a pitch path needs at least one point");
    return [path](double t) {
        for (std::size_t i = 0; i + 1 < path.size(); ++i) {
            if (t < path[i].seconds) {
                // Glide in log frequency so the slide sounds even to the ear, eased at both ends.
                const double x = t / path[i].seconds;
                // For 440 to 880 Hz, halfway gives eased 0.5 and 440 * 2^0.5, about 622 Hz.
                const double eased = 0.5 - 0.5 * std::cos(std::numbers::pi * x);
                return path[i].hz * std::pow(path[i + 1].hz / path[i].hz, eased);
            }
            // From here t counts from the next point.
            t -= path[i].seconds;
        }
        return path.back().hz;
    };
}

Pitch Wobble(Pitch centre, double depthSemitones, double rateHz) {
    return [centre = std::move(centre), depthSemitones, rateHz](double t) {
        return Transpose(centre(t), depthSemitones * std::sin(2.0 * std::numbers::pi * rateHz * t));
    };
}

double Transpose(double hz, double semitones) { return hz * std::pow(2.0, semitones / 12.0); }

double NoteHz(std::string_view name) {
    static constexpr int stepsFromC[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    const auto fail = [name] { throw std::invalid_argument("not a note name: \"" + std::string(name) + "\""); };
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') fail();
    int semitone = stepsFromC[name[0] - 'A'];
    std::size_t i = 1;
    if (name[i] == '#') semitone += 1, ++i;
    else if (name[i] == 'b') semitone -= 1, ++i;
    // The length test comes first, so "C#" fails before name[2] is read.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') fail();
    const int octave = name[i] - '0';
    // C4 is 60 and A4 is 69. "Cb4" gives 59, the same as B3.
    const int midi = 12 * (octave + 1) + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

}  // namespace Tovrelune::SoundGen
