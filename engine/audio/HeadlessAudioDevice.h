// A device without sound: voices last as long as their clip would at their pitch, measured in
// the frame clock's unscaled time, so tests can ask what is still playing.
#pragma once

#include "engine/audio/IAudioDevice.h"

#include <unordered_map>

namespace Engine {

class HeadlessAudioDevice final : public IAudioDevice {
public:
    AudioVoice Play(const std::shared_ptr<AudioClip>& clip, const AudioVoiceSettings& settings) override;
    void Stop(AudioVoice voice) override;
    bool IsPlaying(AudioVoice voice) const override;
    void SetVolume(AudioVoice voice, float volume) override;
    void SetLoop(AudioVoice voice, bool loop) override;

    // Voices still playing now.
    std::size_t PlayingCount() const;
    // The volume a playing voice has now (0 when it is not playing).
    float VolumeOf(AudioVoice voice) const;

private:
    struct Voice {
        double start;
        double seconds;  // at its pitch
        float volume;
        bool loop;
    };
    std::unordered_map<AudioVoice, Voice> _voices;
    AudioVoice _next = 1;
};

}  // namespace Engine
