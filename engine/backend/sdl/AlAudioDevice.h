// The engine's audio device on OpenAL Soft: every AudioSource of the scene (the music's loop, the
// effects' overlapping one-shots) plays through it once installed with AudioDevice::Install. Each
// voice is an AL source taken from a small pool; clips become AL buffers the first time they play
// and are let go when nobody holds the clip any more. Main thread only.
//
// A streamed clip (AudioClip::Streamed(), the music) never becomes one buffer: its voice decodes it
// into a queue of StreamBuffers buffers of StreamBufferSeconds each, topped up by Update() once a
// frame, and starts the decoder again at the end when it loops, so the seam is as continuous as the
// file. Such a voice holds its clip until it ends. A frame later than the queue's length (a second)
// leaves a gap, and the voice goes on at the next Update.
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

struct stb_vorbis;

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
    void Update() override;

    static constexpr int StreamBuffers = 4;
    static constexpr double StreamBufferSeconds = 0.25;

    int PlayingVoices() const;
    std::size_t BufferCount() const { return _clips.size(); }

private:
    struct Stream {
        std::shared_ptr<AudioClip> clip;  // owns the bytes the decoder reads
        stb_vorbis* decoder = nullptr;
        bool drained = false;  // the decoder gave its last sample and the voice does not loop
        Stream() = default;
        Stream(const Stream&) = delete;
        Stream& operator=(const Stream&) = delete;
        ~Stream();
    };
    struct Voice {
        SoundSourceHandle source;
        std::uint64_t order = 0;  // when it started, for giving way
        bool loop = false;
        std::unique_ptr<Stream> stream;
    };
    struct CachedClip {
        std::weak_ptr<AudioClip> clip;
        SoundBufferHandle buffer;
    };

    SoundBufferHandle BufferFor(const std::shared_ptr<AudioClip>& clip);
    SoundSourceHandle FreeSource();
    void ReleaseForgottenClips();
    bool Sounding(const Voice& voice) const;
    void Retire(Voice& voice);  // stops it and gives its source back to the pool
    void TopUp(Voice& voice);
    std::vector<std::int16_t> _scratch;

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
