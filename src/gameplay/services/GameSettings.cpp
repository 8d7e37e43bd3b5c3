// Loading and choosing the wake hour, the volumes and the text size.
#include "gameplay/services/GameSettings.h"

#include "audio/AudioService.h"

#include <algorithm>
#include <cmath>

namespace Tovrelune::Gameplay {

namespace {

// Brings each choice into its valid range, stores it and announces it through one shared signal.
// The setters return early when the valid value equals the stored one, while the loads raise the
// signal every time. Volumes pass through here and then go to the audio service: 1.7 is stored as
// 1, -0.2 as 0, and NaN or an infinity as 1.
float Volume(float value) { return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 1.0f; }

}  // namespace

std::int32_t GameSettings::Sanitised(std::int32_t hour) const {
    // With choices 6, 7 and 8, hour 7 is kept and 9 becomes 0; 0 itself need not be listed.
    return std::find(wakeHourChoices.begin(), wakeHourChoices.end(), hour) != wakeHourChoices.end() ? hour : 0;
}

void GameSettings::Load(std::int32_t wakeHour) {
    _wakeHour = Sanitised(wakeHour);
    _changed.Raise();
}

void GameSettings::SetWakeHour(std::int32_t hour) {
    const std::int32_t sanitised = Sanitised(hour);
    // Compared after the check, so asking for 9 while 0 is stored raises nothing.
    if (sanitised == _wakeHour) return;
    _wakeHour = sanitised;
    _changed.Raise();
}

void GameSettings::LoadCareReminder(bool on) {
    _careReminder = on;
    _changed.Raise();
}

void GameSettings::SetCareReminder(bool on) {
    if (_careReminder == on) return;
    _careReminder = on;
    _changed.Raise();
}

void GameSettings::Start() { ApplyVolumes(); }

void GameSettings::ApplyVolumes() const {
    // Without an audio service the values stay stored, and Start hands them over later.
    if (Audio::AudioService* audio = Audio::AudioService::Instance()) {
        audio->SetMusicVolume(_musicVolume);
        audio->SetEffectsVolume(_effectsVolume);
    }
}

void GameSettings::SetMusicVolume(float volume) {
    const float sanitised = Volume(volume);
    if (sanitised == _musicVolume) return;
    _musicVolume = sanitised;
    ApplyVolumes();
    _changed.Raise();
}

void GameSettings::SetEffectsVolume(float volume) {
    const float sanitised = Volume(volume);
    if (sanitised == _effectsVolume) return;
    _effectsVolume = sanitised;
    ApplyVolumes();
    _changed.Raise();
}

void GameSettings::SetLargerText(bool larger) {
    if (larger == _largerText) return;
    _largerText = larger;
    _changed.Raise();
}

void GameSettings::WriteTo(Foundations::Save::SaveData& save) const {
    save.wakeHour = _wakeHour;
    save.careReminder = _careReminder;
    save.musicVolume = _musicVolume;
    save.effectsVolume = _effectsVolume;
    save.largerText = _largerText;
}

void GameSettings::ReadFrom(const Foundations::Save::SaveData& save, SaveOrigin) {
    // Each of the three loads raises Changed, so a listener called by the first still reads the
    // former reminder, volumes and text size.
    Load(save.wakeHour);
    LoadCareReminder(save.careReminder);
    LoadComfort(save.musicVolume, save.effectsVolume, save.largerText);
}

void GameSettings::LoadComfort(float musicVolume, float effectsVolume, bool largerText) {
    _musicVolume = Volume(musicVolume);
    _effectsVolume = Volume(effectsVolume);
    _largerText = largerText;
    ApplyVolumes();
    _changed.Raise();
}

}  // namespace Tovrelune::Gameplay
