// Sampling of procedural tracks and clips.
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
// Works out wave values from the time alone and keeps no state; callers turn play time into clip
// time with LocalTime before asking for the envelope and the track samples.
constexpr float Pi = 3.14159265358979323846f;
}

glm::vec3 AnimationTrack::Sample(float time, float clipLength) const {
    const float length = clipLength > 0.0f ? clipLength : 1.0f;
    const float x = 2.0f * Pi * (cycles * time / length + phase);
    float w = std::sin(x);
    switch (wave) {
        case AnimationWave::Sine: break;
        case AnimationWave::HalfSine: w = std::max(w, 0.0f); break;
        case AnimationWave::Bounce: w = std::fabs(w); break;
        // The power narrows the peak: a sine of 0.9 leaves about 0.08. Clamping comes first
        // because an even power would turn the negative half into a second peak.
        case AnimationWave::Pulse: w = std::pow(std::max(w, 0.0f), 24.0f); break;
    }
    return offset + amplitude * w;
}

float AnimationClip::EnvelopeAt(float time) const {
    if (envelope == AnimationEnvelope::None || length <= 0.0f) return 1.0f;
    return std::sin(Pi * std::clamp(time / length, 0.0f, 1.0f));
}

float AnimationClip::LocalTime(float time) const {
    if (length <= 0.0f) return 0.0f;
    if (loop) {
        // fmod keeps the sign, so -0.25 in a one-second clip becomes 0.75 on the next line.
        const float wrapped = std::fmod(time, length);
        return wrapped < 0.0f ? wrapped + length : wrapped;
    }
    return std::clamp(time, 0.0f, length);
}

}  // namespace Engine
