// Voices of the engine's audio sources on OpenAL sources.
#include "engine/backend/sdl/AlAudioDevice.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/backend/sdl/AlAudio.h"

namespace Engine::Sdl {

AlAudioDevice::AlAudioDevice(AlAudio& audio, int maxVoices) : _audio(audio), _maxVoices(std::max(maxVoices, 2)) {}

AlAudioDevice::~AlAudioDevice() {
    for (const auto& [id, voice] : _voices) {
        _audio.ReleaseSource(voice.source);
    }
    for (SoundSourceHandle source : _idle) {
        _audio.ReleaseSource(source);
    }
    for (const auto& [key, cached] : _clips) {
        _audio.ReleaseBuffer(cached.buffer);
    }
}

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

SoundSourceHandle AlAudioDevice::FreeSource() {
    // Voices that have ended go back to the pool.
    for (auto it = _voices.begin(); it != _voices.end();) {
        if (!_audio.IsPlaying(it->second.source) && !_audio.IsPaused(it->second.source)) {
            _idle.push_back(it->second.source);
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
    const SoundSourceHandle source = oldest->second.source;
    _audio.Stop(source);
    _voices.erase(oldest);
    return source;
}

AudioVoice AlAudioDevice::Play(const std::shared_ptr<AudioClip>& clip, const AudioVoiceSettings& settings) {
    if (!clip || clip->FrameCount() == 0) {
        return 0;
    }
    ReleaseForgottenClips();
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
    _voices.emplace(id, Voice{source, ++_order, settings.loop});
    return id;
}

void AlAudioDevice::Stop(AudioVoice voice) {
    const auto found = _voices.find(voice);
    if (found == _voices.end()) {
        return;
    }
    _audio.Stop(found->second.source);
    _idle.push_back(found->second.source);
    _voices.erase(found);
}

bool AlAudioDevice::IsPlaying(AudioVoice voice) const {
    const auto found = _voices.find(voice);
    return found != _voices.end() && (_audio.IsPlaying(found->second.source) || _audio.IsPaused(found->second.source));
}

void AlAudioDevice::SetVolume(AudioVoice voice, float volume) {
    const auto found = _voices.find(voice);
    if (found != _voices.end()) {
        _audio.SetGain(found->second.source, std::clamp(volume, 0.0f, 1.0f));
    }
}

void AlAudioDevice::SetLoop(AudioVoice voice, bool loop) {
    const auto found = _voices.find(voice);
    if (found != _voices.end()) {
        _audio.SetLooping(found->second.source, loop);
        found->second.loop = loop;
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

int AlAudioDevice::PlayingVoices() const {
    return static_cast<int>(std::count_if(_voices.begin(), _voices.end(), [this](const auto& entry) {
        return _audio.IsPlaying(entry.second.source);
    }));
}

}  // namespace Engine::Sdl
