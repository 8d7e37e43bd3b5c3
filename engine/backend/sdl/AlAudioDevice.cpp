// Voices of the engine's audio sources on OpenAL sources.
#include "engine/backend/sdl/AlAudioDevice.h"

#include <algorithm>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include "engine/audio/AudioClip.h"
#include "engine/backend/sdl/AlAudio.h"

namespace Engine::Sdl {

// Runs before the clip member is destroyed, so the decoder is closed while the encoded bytes it
// reads are still held.
AlAudioDevice::Stream::~Stream() {
    if (decoder != nullptr) {
        stb_vorbis_close(decoder);
    }
}

AlAudioDevice::AlAudioDevice(AlAudio& audio, int maxVoices) : _audio(audio), _maxVoices(std::max(maxVoices, 2)) {}

// Sources go before buffers, so no source still plays a buffer when it is released. The AlAudio
// must still be alive here.
AlAudioDevice::~AlAudioDevice() {
    for (auto& [id, voice] : _voices) {
        if (voice.stream) {
            _audio.ClearQueue(voice.source);
        }
        _audio.ReleaseSource(voice.source);
    }
    for (SoundSourceHandle source : _idle) {
        _audio.ReleaseSource(source);
    }
    for (const auto& [key, cached] : _clips) {
        _audio.ReleaseBuffer(cached.buffer);
    }
}

// Clips are keyed by address, and an address can be used again after a clip dies. The weak pointer
// tells the two apart: it locks to this very clip or the entry is stale. A failed creation leaves
// an empty handle in the entry, so the next call tries again.
SoundBufferHandle AlAudioDevice::BufferFor(const std::shared_ptr<AudioClip>& clip) {
    CachedClip& cached = _clips[clip.get()];
    if (cached.clip.lock() == clip && cached.buffer) {
        return cached.buffer;
    }
    _audio.ReleaseBuffer(cached.buffer);  // a clip that died and left its address to this one
    cached.clip = clip;
    cached.buffer = _audio.CreateBuffer(clip->Samples(), clip->Channels(), clip->SampleRate());
    return cached.buffer;
}

void AlAudioDevice::ReleaseForgottenClips() {
    std::erase_if(_clips, [this](const auto& entry) {
        if (!entry.second.clip.expired()) return false;
        _audio.ReleaseBuffer(entry.second.buffer);  // stops what still played it
        return true;
    });
}

// Tries the cheapest way first: an idle source, then a new one below the limit, then the oldest
// voice that does not loop. With a loop of order 1 and effects of orders 5 and 9, the effect of
// order 5 gives way. The caller must check for an empty handle.
SoundSourceHandle AlAudioDevice::FreeSource() {
    // Voices that have ended go back to the pool.
    for (auto it = _voices.begin(); it != _voices.end();) {
        // Ended voices stay in the map until this sweep, which is why IsPlaying cannot rely on
        // finding the id alone.
        if (!Sounding(it->second)) {
            Retire(it->second);
            it = _voices.erase(it);
        } else {
            ++it;
        }
    }
    if (!_idle.empty()) {
        const SoundSourceHandle source = _idle.back();
        _idle.pop_back();
        return source;
    }
    if (static_cast<int>(_voices.size()) < _maxVoices) {
        return _audio.CreateSource();
    }
    auto oldest = _voices.end();
    for (auto it = _voices.begin(); it != _voices.end(); ++it) {
        if (!it->second.loop && (oldest == _voices.end() || it->second.order < oldest->second.order)) {
            oldest = it;
        }
    }
    if (oldest == _voices.end()) {
        return {};  // every voice loops: nothing gives way
    }
    Retire(oldest->second);
    _voices.erase(oldest);
    // Retire has just put the source there, so the list is not empty.
    const SoundSourceHandle source = _idle.back();
    _idle.pop_back();
    return source;
}

bool AlAudioDevice::Sounding(const Voice& voice) const {
    if (_audio.IsPlaying(voice.source) || _audio.IsPaused(voice.source)) {
        return true;
    }
    // A stream that ran dry between two frames is still going: the next Update starts it again.
    return voice.stream && !voice.stream->drained;
}

// The caller must erase the map entry afterwards. Left in place, it would share its source with
// the next voice that takes it from the pool.
void AlAudioDevice::Retire(Voice& voice) {
    if (voice.stream) {
        _audio.ClearQueue(voice.source);
        voice.stream.reset();
    } else {
        _audio.Stop(voice.source);
    }
    _idle.push_back(voice.source);
}

// Refills the queue to StreamBuffers. Play calls it before starting the source and Update once a
// frame after that. At 44100 Hz a buffer is 11025 frames, or 22050 samples in stereo.
void AlAudioDevice::TopUp(Voice& voice) {
    Stream& stream = *voice.stream;
    _audio.Unqueue(voice.source);
    const int channels = stream.clip->Channels();
    const std::size_t frames = static_cast<std::size_t>(stream.clip->SampleRate() * StreamBufferSeconds);
    _scratch.resize(frames * static_cast<std::size_t>(channels));
    while (!stream.drained && _audio.QueuedBuffers(voice.source) < StreamBuffers) {
        std::size_t filled = 0;
        bool restarted = false;
        while (filled < frames) {
            // The decoder takes the room left as a count of shorts but returns frames per channel,
            // so filled counts frames and is multiplied by the channels for each offset.
            const int got = stb_vorbis_get_samples_short_interleaved(
                stream.decoder, channels, _scratch.data() + filled * static_cast<std::size_t>(channels),
                static_cast<int>((frames - filled) * static_cast<std::size_t>(channels)));
            if (got > 0) {
                filled += static_cast<std::size_t>(got);
                restarted = false;
                continue;
            }
            // The end: a looping voice goes on from the first sample in the same buffer, no gap.
            if (!voice.loop || restarted || stb_vorbis_seek_start(stream.decoder) == 0) {
                stream.drained = true;
                break;
            }
            restarted = true;
        }
        // The last piece may be shorter than a buffer and is still queued; nothing is queued when
        // the end fell on a buffer's edge. A refused buffer also drains the stream, since the
        // queue would not grow and the outer loop would not end.
        if (filled == 0 ||
            !_audio.Queue(voice.source,
                          std::span<const std::int16_t>(_scratch.data(), filled * static_cast<std::size_t>(channels)),
                          channels, stream.clip->SampleRate())) {
            stream.drained = true;
        }
    }
}

// Returns 0 when nothing was started; real ids begin at 1.
AudioVoice AlAudioDevice::Play(const std::shared_ptr<AudioClip>& clip, const AudioVoiceSettings& settings) {
    if (!clip || clip->FrameCount() == 0) {
        return 0;
    }
    ReleaseForgottenClips();
    if (clip->Streamed()) {
        auto stream = std::make_unique<Stream>();
        stream->clip = clip;
        int failure = 0;
        // Opened before a source is asked for, so a clip that cannot be decoded does not cost
        // another voice its place.
        stream->decoder =
            stb_vorbis_open_memory(clip->Encoded().data(), static_cast<int>(clip->Encoded().size()), &failure, nullptr);
        if (stream->decoder == nullptr) {
            return 0;
        }
        const SoundSourceHandle source = FreeSource();
        if (!source) {
            return 0;
        }
        // A pooled source may come from either kind of voice, so it starts with an empty queue.
        _audio.ClearQueue(source);
        _audio.SetGain(source, std::clamp(settings.volume, 0.0f, 1.0f));
        _audio.SetPitch(source, settings.pitch);
        const AudioVoice id = _nextVoice++;
        Voice& voice = _voices.emplace(id, Voice{source, ++_order, settings.loop, std::move(stream)}).first->second;
        TopUp(voice);
        _audio.PlayQueue(source);
        // A voice begun during a pause is started and then held, so SetPaused(false) lets it go on
        // with the others.
        if (_paused) {
            _audio.Pause(source);
        }
        return id;
    }
    const SoundBufferHandle buffer = BufferFor(clip);
    if (!buffer) {
        return 0;
    }
    const SoundSourceHandle source = FreeSource();
    if (!source) {
        return 0;
    }
    _audio.SetBuffer(source, buffer);
    _audio.SetGain(source, std::clamp(settings.volume, 0.0f, 1.0f));
    _audio.SetPitch(source, settings.pitch);
    _audio.SetLooping(source, settings.loop);
    _audio.Play(source);
    if (_paused) {
        _audio.Pause(source);
    }
    const AudioVoice id = _nextVoice++;
    _voices.emplace(id, Voice{source, ++_order, settings.loop, nullptr});
    return id;
}

void AlAudioDevice::Stop(AudioVoice voice) {
    const auto found = _voices.find(voice);
    if (found == _voices.end()) {
        return;
    }
    Retire(found->second);
    _voices.erase(found);
}

bool AlAudioDevice::IsPlaying(AudioVoice voice) const {
    const auto found = _voices.find(voice);
    return found != _voices.end() && Sounding(found->second);
}

void AlAudioDevice::SetVolume(AudioVoice voice, float volume) {
    const auto found = _voices.find(voice);
    if (found != _voices.end()) {
        _audio.SetGain(found->second.source, std::clamp(volume, 0.0f, 1.0f));
    }
}

// For a stream only the flag changes: TopUp reads it when the decoder reaches the end. Looping on
// the source itself would repeat the queued buffers instead of the clip.
void AlAudioDevice::SetLoop(AudioVoice voice, bool loop) {
    const auto found = _voices.find(voice);
    if (found != _voices.end()) {
        if (!found->second.stream) {
            _audio.SetLooping(found->second.source, loop);
        }
        found->second.loop = loop;
    }
}

void AlAudioDevice::Update() {
    for (auto& [id, voice] : _voices) {
        // A drained stream needs no more decoding and just plays out what is queued.
        if (!voice.stream || voice.stream->drained) {
            continue;
        }
        TopUp(voice);
        if (!_paused && !_audio.IsPlaying(voice.source) && !_audio.IsPaused(voice.source)) {
            _audio.PlayQueue(voice.source);  // it ran dry: on again from what is queued now
        }
    }
}

void AlAudioDevice::SetPaused(bool paused) {
    if (paused == _paused) {
        return;
    }
    _paused = paused;
    for (const auto& [id, voice] : _voices) {
        if (paused) {
            _audio.Pause(voice.source);
        } else {
            _audio.Resume(voice.source);
        }
    }
}

// Asks the sources alone, so a stream that ran dry and waits for Update is not counted, though
// Sounding still holds it as going.
int AlAudioDevice::PlayingVoices() const {
    return static_cast<int>(std::count_if(_voices.begin(), _voices.end(),
                                          [this](const auto& entry) { return _audio.IsPlaying(entry.second.source); }));
}

}  // namespace Engine::Sdl
