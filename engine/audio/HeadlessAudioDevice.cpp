// Silent voices that end when their clip would.
#include "engine/audio/HeadlessAudioDevice.h"

#include "engine/time/Time.h"

#include <algorithm>

namespace Engine {

AudioVoice HeadlessAudioDevice::Play(const std::shared_ptr<AudioClip>& clip, const AudioVoiceSettings& settings) {
    if (!clip || settings.pitch <= 0.0f) return 0;
    const AudioVoice id = _next++;
    _voices[id] = Voice{Time::UnscaledTime(), clip->DurationSeconds() / settings.pitch, settings.volume, settings.loop};
    // Forget voices long over, so a long session does not pile them up.
    std::erase_if(_voices, [this](const auto& entry) { return !IsPlaying(entry.first); });
    return id;
}

void HeadlessAudioDevice::Stop(AudioVoice voice) { _voices.erase(voice); }

bool HeadlessAudioDevice::IsPlaying(AudioVoice voice) const {
    const auto found = _voices.find(voice);
    if (found == _voices.end()) return false;
    const Voice& v = found->second;
    return v.loop || Time::UnscaledTime() - v.start < v.seconds;
}

void HeadlessAudioDevice::SetVolume(AudioVoice voice, float volume) {
    if (auto found = _voices.find(voice); found != _voices.end()) found->second.volume = volume;
}

void HeadlessAudioDevice::SetLoop(AudioVoice voice, bool loop) {
    if (auto found = _voices.find(voice); found != _voices.end()) found->second.loop = loop;
}

std::size_t HeadlessAudioDevice::PlayingCount() const {
    return static_cast<std::size_t>(
        std::count_if(_voices.begin(), _voices.end(), [this](const auto& entry) { return IsPlaying(entry.first); }));
}

float HeadlessAudioDevice::VolumeOf(AudioVoice voice) const {
    const auto found = _voices.find(voice);
    return found != _voices.end() && IsPlaying(voice) ? found->second.volume : 0.0f;
}

}  // namespace Engine
