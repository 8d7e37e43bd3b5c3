// Sound through OpenAL Soft: buffers made from 16-bit PCM, sources with gain, pitch and looping, and a
// small pool of voices so one-shot effects overlap instead of cutting each other off. Without a sound
// device (a CI machine, a muted phone) every call still succeeds and nothing is heard; one warning
// says so. All calls on the main thread; one instance per process.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/backend/sdl/BackendHandle.h"

namespace Engine::Sdl {

class AlAudio {
public:
    struct Settings {
        std::string deviceName;  // empty: the system's default output
        int oneShotVoices = 8;   // how many one-shots may sound at once (at least 1)
    };

    // Never null: without a device the instance is silent (Available() is false).
    static std::unique_ptr<AlAudio> Open(const Settings& settings);
    ~AlAudio();
    AlAudio(const AlAudio&) = delete;
    AlAudio& operator=(const AlAudio&) = delete;

    bool Available() const { return _device != nullptr; }
    const std::string& DeviceName() const { return _deviceName; }

    // samples: interleaved 16-bit PCM, one or two channels. An empty handle with a reason when the
    // channel count, the rate or the data is wrong.
    SoundBufferHandle CreateBuffer(std::span<const std::int16_t> samples, int channels, int sampleRate,
                                   std::string* error = nullptr);
    void ReleaseBuffer(SoundBufferHandle buffer);  // stops the sources that play it

    // A source plays one buffer at a time, not positioned in space (the game's sound is flat).
    SoundSourceHandle CreateSource();
    void ReleaseSource(SoundSourceHandle source);
    void SetBuffer(SoundSourceHandle source, SoundBufferHandle buffer);  // stops the source first
    void SetGain(SoundSourceHandle source, float gain);                  // 0 silent .. 1 as recorded (higher amplifies)
    void SetPitch(SoundSourceHandle source, float pitch);                // playback speed, > 0
    void SetLooping(SoundSourceHandle source, bool looping);
    void Play(SoundSourceHandle source);  // from the start
    void Stop(SoundSourceHandle source);
    bool IsPlaying(SoundSourceHandle source) const;  // false when silent
    // Holds a playing source where it is, and lets a held one go on from there (the game paused).
    void Pause(SoundSourceHandle source);
    void Resume(SoundSourceHandle source);
    bool IsPaused(SoundSourceHandle source) const;  // false when silent

    // Streaming: a source fed by a queue of short buffers instead of one whole buffer. Queue appends
    // samples (same checks as CreateBuffer; false when refused); Unqueue takes back the buffers already
    // heard and says how many; ClearQueue stops the source and empties its queue. A queued source
    // never loops by itself: the caller feeds it the start again. PlayQueue (re)starts a stopped
    // queue where it is, e.g. after it ran dry.
    bool Queue(SoundSourceHandle source, std::span<const std::int16_t> samples, int channels, int sampleRate);
    int Unqueue(SoundSourceHandle source);
    int QueuedBuffers(SoundSourceHandle source) const;
    void ClearQueue(SoundSourceHandle source);
    void PlayQueue(SoundSourceHandle source);

    // Plays a buffer once on a free voice of the pool; when every voice is busy the one that started
    // first gives way.
    void PlayOneShot(SoundBufferHandle buffer, float gain = 1.0f, float pitch = 1.0f);
    int PlayingOneShots() const;
    void SetMasterGain(float gain);

private:
    AlAudio() = default;
    std::uint32_t BufferName(SoundBufferHandle buffer) const;
    std::uint32_t SourceName(SoundSourceHandle source) const;
    void CheckErrors(const char* what) const;

    void* _device = nullptr;   // ALCdevice
    void* _context = nullptr;  // ALCcontext
    std::string _deviceName;
    std::unordered_map<std::uint32_t, std::uint32_t> _buffers;  // handle id -> AL name (0 when silent)
    std::unordered_map<std::uint32_t, std::uint32_t> _sources;
    std::unordered_map<std::uint32_t, std::uint32_t> _sourceBuffers;  // source id -> buffer id
    std::uint32_t _nextId = 1;
    std::vector<std::uint32_t> _voices;           // AL names of the one-shot pool
    std::vector<std::uint64_t> _voiceStartOrder;  // when each voice last started
    std::uint64_t _startCounter = 0;
    std::vector<std::uint32_t> _spareQueueBuffers;  // AL names heard and ready to be filled again
    std::vector<std::uint32_t> _queueBuffers;       // every AL name made for queues
};

}  // namespace Engine::Sdl
