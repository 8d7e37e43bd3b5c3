// A small room around a sound (a few damped echoes), so effects and music do not sound like bare test tones.
#pragma once

#include "Signal.h"

#include <vector>

namespace Tovrelune::SoundGen {

struct Room {
    double feedback = 0.76;    // 0..0.95: how long the room rings
    double damping = 0.4;      // 0..1: how fast its echoes lose their highs
    double wet = 0.18;         // level of the room against the dry sound
    double tailSeconds = 0.6;  // how much the sound grows so the echo can die away
};

// Four damped combs into two all-passes: the well-known small-room recipe, mono.
class Reverb {
public:
    explicit Reverb(const Room& room);
    // The room's answer to one more dry sample (the echo only, not the dry sound).
    float Process(float dry);

private:
    struct Comb {
        std::vector<float> buffer;
        std::size_t index = 0;
        float lowPassed = 0.0f;
    };
    struct AllPass {
        std::vector<float> buffer;
        std::size_t index = 0;
    };
    float _feedback;
    float _damping;
    std::vector<Comb> _combs;
    std::vector<AllPass> _allPasses;
};

// The sound with its echo, tailSeconds longer; the tail fades to silence on the last sample.
Signal WithRoom(Signal dry, const Room& room);
// For a loop: the echo of the end carries into the start, as it will when the loop repeats,
// and the length stays the same.
Signal WithRoomLooped(Signal loop, const Room& room);

}  // namespace Tovrelune::SoundGen
