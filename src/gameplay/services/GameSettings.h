// The player's settings, chosen in the options: the hour the creature wakes up (among a few; 0
// means the balance configuration's wake hour applies), whether a phone reminds the player before
// a need turns critical, the music and effects volumes, which the audio service follows, and
// whether the interface's text is drawn larger.
#pragma once

#include "gameplay/services/ISavedPart.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <cstdint>
#include <vector>

namespace Tovrelune::Gameplay {

class GameSettings : public Engine::Component, public ISavedPart {
public:
    // Editor-set: the wake hours the options offer.
    std::vector<std::int32_t> wakeHourChoices{6, 7, 8};

    Engine::Event<> Changed{_changed};

    // The chosen hour, or 0: the balance's wake hour applies.
    std::int32_t WakeHour() const { return _wakeHour; }
    const std::vector<std::int32_t>& WakeHourChoices() const { return wakeHourChoices; }

    // Stores the hour when it is one of the choices, else 0; always raises Changed. Read from the
    // save at start (0 on a reset).
    void Load(std::int32_t wakeHour);
    // The options panel's choice: an hour that is not offered becomes 0 (the balance's hour).
    // Raises Changed only when the stored hour actually changes.
    void SetWakeHour(std::int32_t hour);

    // On by default; kept in the save.
    bool CareReminder() const noexcept { return _careReminder; }
    void LoadCareReminder(bool on);
    // Raises Changed only when the choice changes.
    void SetCareReminder(bool on);
    // 0..1 each; the audio service, when one lives, is given them at once.
    float MusicVolume() const { return _musicVolume; }
    float EffectsVolume() const { return _effectsVolume; }
    bool LargerText() const { return _largerText; }
    // Clamped to 0..1 (a value that is not a number counts as full volume); each raises Changed
    // only when the stored value changes.
    void SetMusicVolume(float volume);
    void SetEffectsVolume(float volume);
    void SetLargerText(bool larger);
    // The saved comfort settings, at start; raises Changed.
    void LoadComfort(float musicVolume, float effectsVolume, bool largerText);

    // wakeHour, careReminder and the comfort settings.
    void WriteTo(Foundations::Save::SaveData& save) const override;
    void ReadFrom(const Foundations::Save::SaveData& save, SaveOrigin origin) override;

    // Hands the volumes to the audio service that lives by then.
    void Start() override;

private:
    std::int32_t Sanitised(std::int32_t hour) const;
    void ApplyVolumes() const;

    std::int32_t _wakeHour = 0;
    bool _careReminder = true;
    float _musicVolume = 1.0f;
    float _effectsVolume = 1.0f;
    bool _largerText = false;

    Engine::Signal<> _changed;
};

}  // namespace Tovrelune::Gameplay
