// Comb and all-pass echoes.
#include "Reverb.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Tovrelune::SoundGen {
namespace {

// Delays in samples at 44.1 kHz, mutually prime so the echoes do not pile up into a pitch.
constexpr std::size_t CombDelays[] = {1116, 1277, 1422, 1557};
constexpr std::size_t AllPassDelays[] = {556, 341};
constexpr float AllPassGain = 0.5f;
constexpr float CombOutputGain = 0.25f;

}  // namespace

Reverb::Reverb(const Room& room)
    : _feedback(static_cast<float>(std::clamp(room.feedback, 0.0, 0.95))),
      _damping(static_cast<float>(std::clamp(room.damping, 0.0, 1.0))) {
    for (std::size_t delay : CombDelays) _combs.push_back({std::vector<float>(delay, 0.0f)});
    for (std::size_t delay : AllPassDelays) _allPasses.push_back({std::vector<float>(delay, 0.0f)});
}

float Reverb::Process(float dry) {
    float sum = 0.0f;
    for (Comb& comb : _combs) {
        const float delayed = comb.buffer[comb.index];
        comb.lowPassed = delayed * (1.0f - _damping) + comb.lowPassed * _damping;
        comb.buffer[comb.index] = dry + comb.lowPassed * _feedback;
        comb.index = (comb.index + 1) % comb.buffer.size();
        sum += delayed;
    }
    float out = sum * CombOutputGain;
    for (AllPass& pass : _allPasses) {
        const float delayed = pass.buffer[pass.index];
        pass.buffer[pass.index] = out + delayed * AllPassGain;
        pass.index = (pass.index + 1) % pass.buffer.size();
        out = delayed - out * AllPassGain;
    }
    return out;
}

Signal WithRoom(Signal dry, const Room& room) {
    const std::size_t dryLength = dry.size();
    const std::size_t tail = SampleCount(room.tailSeconds);
    dry.resize(dryLength + tail, 0.0f);
    Reverb reverb(room);
    for (float& sample : dry) sample += static_cast<float>(room.wet) * reverb.Process(sample);
    // Let the last echoes die on a smooth curve rather than be cut.
    for (std::size_t i = 0; i < tail; ++i) {
        const double x = static_cast<double>(i + 1) / static_cast<double>(tail);
        dry[dryLength + i] *= static_cast<float>(0.5 + 0.5 * std::cos(std::numbers::pi * x));
    }
    return dry;
}

Signal WithRoomLooped(Signal loop, const Room& room) {
    // A first pass fills the room with the loop's end; the second pass is what a listener hears
    // from the second repeat on. Loops are long against the room's ring, so two passes suffice.
    Reverb reverb(room);
    for (float sample : loop) reverb.Process(sample);
    for (float& sample : loop) sample += static_cast<float>(room.wet) * reverb.Process(sample);
    return loop;
}

}  // namespace Tovrelune::SoundGen
