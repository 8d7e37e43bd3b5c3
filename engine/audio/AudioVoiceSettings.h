// How a voice is started: its volume, pitch and looping.
#pragma once

namespace Engine {

struct AudioVoiceSettings {
    float volume = 1.0f;  // 0..1
    float pitch = 1.0f;   // playback rate: 2 is an octave up and twice as short
    bool loop = false;
};

}  // namespace Engine
