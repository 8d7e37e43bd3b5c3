// What plays sounds: voices started from clips, each with its own volume, pitch and looping.
// The headless device below keeps time only; the desktop and Android backends implement this with
// OpenAL. Called on the main thread.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioVoiceSettings.h"

#include <cstdint>
#include <memory>

namespace Engine {

using AudioVoice = std::uint64_t;  // 0 is no voice

class IAudioDevice {
public:
    virtual ~IAudioDevice() = default;

    // Starts the clip at its beginning now; 0 when it cannot be played.
    virtual AudioVoice Play(const std::shared_ptr<AudioClip>& clip, const AudioVoiceSettings& settings) = 0;
    virtual void Stop(AudioVoice voice) = 0;
    // False once a voice has ended or been stopped (or was never started).
    virtual bool IsPlaying(AudioVoice voice) const = 0;
    virtual void SetVolume(AudioVoice voice, float volume) = 0;
    virtual void SetLoop(AudioVoice voice, bool loop) = 0;
    // The whole application paused or resumed (voices hold their place).
    virtual void SetPaused(bool paused) { (void)paused; }
    // Once a frame from the main loop: a device that decodes streamed clips as they play tops up
    // their queues here. A frame may be late by up to the queue's length without a gap.
    virtual void Update() {}
};

}  // namespace Engine
