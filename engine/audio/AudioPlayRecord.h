// One sound an audio source played, as tests read it back.
#pragma once

#include "engine/audio/AudioClip.h"

#include <memory>

namespace Engine {

struct AudioPlayRecord {
    std::shared_ptr<AudioClip> clip;
    float volume;  // as played: the source's volume, times the one-shot's scale
    float pitch;
    bool loop;
    bool oneShot;
    double time;  // unscaled seconds since start-up
};

}  // namespace Engine
