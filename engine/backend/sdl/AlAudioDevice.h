// The engine's audio device on OpenAL Soft: every AudioSource of the scene (the music's loop, the
// effects' overlapping one-shots) plays through it once installed with AudioDevice::Install. Each
// voice is an AL source taken from a small pool; clips become AL buffers the first time they play
// and are let go when nobody holds the clip any more. Main thread only.
//
// Install it only when the sound device opened (AlAudio::Available()): without one the headless
// device stays, which keeps the same voice timings in silence, so the game behaves the same.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/IAudioDevice.h"
#include "engine/backend/sdl/BackendHandle.h"

namespace Engine::Sdl {

class AlAudio;

class AlAudioDevice final : public IAudioDevice {
public:
    // audio must outlive the device. maxVoices: how many voices may sound at once (at least 2);
    // past it the oldest voice that does not loop gives way (the music is never cut for an effect).
    explicit AlAudioDevice(AlAudio& audio, int maxVoices = 24);
    ~AlAudioDevice() override;
    AlAudioDevice(const AlAudioDevice&) = delete;
    AlAudioDevice& operator=(const AlAudioDevice&) = delete;

    AudioVoice Play(const std::shared_ptr<AudioClip>& clip, const AudioVoiceSettings& settings) override;
    void Stop(AudioVoice voice) override;
    bool IsPlaying(AudioVoice voice) const override;
    void SetVolume(AudioVoice voice, float volume) override;
    void SetLoop(AudioVoice voice, bool loop) override;
    void SetPaused(bool paused) override;

    int PlayingVoices() const;
    std::size_t BufferCount() const { return _clips.size(); }

private:
    struct Voice {
        SoundSourceHandle source;
        std::uint64_t order = 0;  // when it started, for giving way
        bool loop = false;
    };
    struct CachedClip {
        std::weak_ptr<AudioClip> clip;
        SoundBufferHandle buffer;
    };

    SoundBufferHandle BufferFor(const std::shared_ptr<AudioClip>& clip);
    SoundSourceHandle FreeSource();
    void ReleaseForgottenClips();

    AlAudio& _audio;
    int _maxVoices;
    std::unordered_map<AudioVoice, Voice> _voices;
    std::vector<SoundSourceHandle> _idle;
    std::unordered_map<const AudioClip*, CachedClip> _clips;
    AudioVoice _nextVoice = 1;
    std::uint64_t _order = 0;
    bool _paused = false;
};

}  // namespace Engine::Sdl
