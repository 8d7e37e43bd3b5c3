// Audio sources: their voices on the device and the record of what they played.
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioDevice.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace Engine {

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == _clip) return;
    if (_main != 0) {
        AudioDevice::Current().Stop(_main);
        _main = 0;
    }
    _clip = std::move(clip);
}

void AudioSource::SetLoop(bool loop) {
    _loop = loop;
    if (_main != 0) AudioDevice::Current().SetLoop(_main, loop);
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    IAudioDevice& device = AudioDevice::Current();
    if (_main != 0) device.SetVolume(_main, _volume);
    for (const Shot& shot : _shots) device.SetVolume(shot.voice, _volume * shot.scale);
}

void AudioSource::SetPitch(float pitch) { _pitch = std::clamp(pitch, 0.05f, 3.0f); }

void AudioSource::Play() {
    IAudioDevice& device = AudioDevice::Current();
    if (_main != 0) device.Stop(_main);
    _main = 0;
    if (!_clip) return;
    _main = device.Play(_clip, AudioVoiceSettings{_volume, _pitch, _loop});
    Record(_clip, _volume, _loop, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) return;
    ForgetEndedShots();
    const float scale = std::clamp(volumeScale, 0.0f, 1.0f);
    const AudioVoice voice = AudioDevice::Current().Play(clip, AudioVoiceSettings{_volume * scale, _pitch, false});
    if (voice != 0) _shots.push_back(Shot{voice, scale});
    Record(clip, _volume * scale, false, true);
}

void AudioSource::Stop() {
    IAudioDevice& device = AudioDevice::Current();
    if (_main != 0) device.Stop(_main);
    _main = 0;
    for (const Shot& shot : _shots) device.Stop(shot.voice);
    _shots.clear();
}

bool AudioSource::IsPlaying() const {
    const IAudioDevice& device = AudioDevice::Current();
    if (_main != 0 && device.IsPlaying(_main)) return true;
    return std::any_of(_shots.begin(), _shots.end(), [&](const Shot& shot) { return device.IsPlaying(shot.voice); });
}

void AudioSource::OnEnable() {
    if (playOnAwake && !_playedOnAwake) {
        _playedOnAwake = true;
        Play();
    }
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Record(const std::shared_ptr<AudioClip>& clip, float volume, bool loop, bool oneShot) {
    if (_history.size() >= HistoryLimit) _history.erase(_history.begin());
    _history.push_back(AudioPlayRecord{clip, volume, _pitch, loop, oneShot, Time::UnscaledTime()});
}

void AudioSource::ForgetEndedShots() {
    const IAudioDevice& device = AudioDevice::Current();
    std::erase_if(_shots, [&](const Shot& shot) { return !device.IsPlaying(shot.voice); });
}

}  // namespace Engine
